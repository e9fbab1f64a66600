/*
 * Drives ParticleSystemQuad by hand, without a Director: a test sets the public fields, calls
 * update() with fixed time steps and looks at the particle count, the particle array or the quads
 * drawn. The later tests write property list files into a temporary asset folder and load them
 * through create(), which must either fill the fields or return null and log why. Expected counts
 * are rate times time, cut to whole particles and to the array size.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "PngImage.h"
#include "RecordingRenderer.h"
#include "TempAssetFolder.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"

using engine::ParticleSystemQuad;
using engine::Point;

namespace {

constexpr float kFrame = 1.0f / 60;

void run(ParticleSystemQuad& system, float seconds) {
    // Rounded, not truncated: 0.6 divided by a float 1/60 can come out just under 36, and
    // truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i)
        system.update(kFrame);
}

/// A burst like the reward flower: 15 particles, 15 per second for half a second.
ParticleSystemQuad* makeBurst() {
    auto* system = new ParticleSystemQuad();
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // has to return a pointer.
    EXPECT_TRUE(system->initWithTotalParticles(15));
    system->autorelease();
    // Half a second at 15 per second is 7.5, so a burst emits 7 particles and leaves the other
    // slots unused.
    system->duration = 0.5f;
    system->life = 1.0f;
    system->emissionRate = 15;
    system->speed = 80;
    return system;
}

TEST(ParticleSystemTest, ResetRestartsTheSameParticles) {
    TempAssetFolder assets;
    ParticleSystemQuad* system = makeBurst();
    const ParticleSystemQuad::Particle* storage = system->particles();
    run(*system, 0.6f);
    EXPECT_FALSE(system->isActive()) << "stops emitting after its duration";
    // With a life of 1 s none has died after 0.6 s, so the count equals the number emitted.
    EXPECT_EQ(system->getParticleCount(), 7);

    system->resetSystem();
    system->resetSystem();  // twice in quick succession: still one burst from the start
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    run(*system, 0.2f);
    // 0.2 * 15 = 3: emission starts from zero again, with nothing carried over from the first
    // burst or doubled by the second reset.
    EXPECT_EQ(system->getParticleCount(), 3);
    EXPECT_EQ(system->particles(), storage) << "no second allocation";
    EXPECT_EQ(system->getTotalParticles(), 15);
}

TEST(ParticleSystemTest, EmitsRateTimesTime) {
    struct Case {
        int total;
        float rate;
        float duration;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {100, 10, -1, 1.0f, 10},            // forever: rate × time
        {50, 50 / 0.592f, 0.2f, 1.0f, 16},  // the wreck burst: rate × duration (16.9)
        {20, 100, -1, 1.0f, 20},            // never more than the array holds
        {100, 30, 2.0f, 1.5f, 45},
    };
    TempAssetFolder assets;
    for (const Case& c : cases) {
        auto* system = new ParticleSystemQuad();
        ASSERT_TRUE(system->initWithTotalParticles(c.total));
        system->autorelease();
        // Longer than the longest run, so no particle dies and the count is the number emitted.
        system->life = 10;
        system->emissionRate = c.rate;
        system->duration = c.duration;
        run(*system, c.seconds);
        EXPECT_EQ(system->getParticleCount(), c.expected) << c.rate << "/s for " << c.seconds;
    }
}

TEST(ParticleSystemTest, LeavesTheGamesRandomSequenceAlone) {
    TempAssetFolder assets;
    // The generator is seeded twice: once to learn its first value, then again so that the system
    // runs between the seed and that same first value.
    srand48(7);
    const long expected = lrand48();
    srand48(7);
    ParticleSystemQuad* system = makeBurst();
    // The spread in angle and position gives the system a use for random numbers; without it the
    // test could pass with none being needed.
    system->angleVar = 360;
    system->posVar = Point(50, 40);
    run(*system, 0.5f);
    ASSERT_GT(system->getParticleCount(), 0);
    EXPECT_EQ(lrand48(), expected);
}

TEST(ParticleSystemTest, ColourAndSizeRunFromStartToEnd) {
    TempAssetFolder assets;
    auto* system = new ParticleSystemQuad();
    ASSERT_TRUE(system->initWithTotalParticles(2));
    system->autorelease();
    system->life = 1;
    system->emissionRate = 1000;  // both particles on the first frame
    system->startColor = {1, 0, 0, 1};
    system->endColor = {0, 0, 1, 0};
    system->startSize = 10;
    system->endSize = 30;
    // One step both emits the particles and ages them by the full 0.5 s, half their life, so red
    // goes from 1 to 0.5 and size from 10 to 10 + 0.5 * 20 = 20.
    system->update(0.5f);
    const ParticleSystemQuad::Particle& p = system->particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(p.size, 20, 1e-3);

    system->resetSystem();
    system->endSize = -1;
    system->update(0.5f);
    EXPECT_NEAR(system->particles()[0].size, 10, 1e-4) << "end size -1 keeps the start size";
}

TEST(ParticleSystemTest, ParticlesStayBehindWhenTheSystemMoves) {
    TempAssetFolder assets;
    auto* system = new ParticleSystemQuad();
    ASSERT_TRUE(system->initWithTotalParticles(1));
    system->autorelease();
    system->life = 5;
    system->emissionRate = 100;
    system->startSize = 4;
    system->setPosition(10, 20);
    system->update(kFrame);
    ASSERT_EQ(system->getParticleCount(), 1);

    system->setPosition(110, 20);
    RecordingRenderer renderer;
    // Called directly, with no parent transform, so the recorded corners are in the system's own
    // space. Corners 0 and 3 are opposite, which makes their average the centre of the quad.
    system->draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const RecordingRenderer::Quad& quad = renderer.quads[0];
    // Emitted at (10, 20) in the parent; the system now stands 100 points to the right.
    EXPECT_NEAR((quad.corners[0].x + quad.corners[3].x) / 2, -100, 1e-3);
    EXPECT_NEAR((quad.corners[0].y + quad.corners[3].y) / 2, 0, 1e-3);
    EXPECT_NEAR(quad.corners[3].x - quad.corners[0].x, 4, 1e-3);
}

TEST(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked) {
    TempAssetFolder assets;
    engine::Node* parent = engine::Node::create();
    ParticleSystemQuad* system = makeBurst();
    system->life = 0.1f;
    system->autoRemoveOnFinish = true;
    parent->addChild(system);
    // Emission ends at 0.5 s and the last particle dies about 0.1 s later, so 0.7 s is enough. The
    // loop keeps updating the system after the parent has let go of it, which works because the
    // autorelease pool still holds it.
    run(*system, 0.7f);
    EXPECT_TRUE(parent->getChildren().empty());
}

/// Particle description files in a temp asset folder, with the texture they name.
class ParticleFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const unsigned char white[4] = {255, 255, 255, 255};
        std::string error;
        // A 1 x 1 white picture under the name the descriptions use, so a file meant to fail for
        // another reason does not fail for want of a texture.
        ASSERT_TRUE(engine::PngImage::write(assets_.path("dot.png"), white, 1, 1, false, error));
    }
    static std::string plist(const std::string& entries) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>" +
               entries + "</dict></plist>";
    }
    TempAssetFolder assets_;
};

TEST_F(ParticleFileTest, ReadsTheSettings) {
    assets_.write("dirty.plist",
                  plist("<key>maxParticles</key><real>30</real>"
                        "<key>duration</key><real>0.3</real>"
                        "<key>gravityx</key><real>0</real><key>gravityy</key><real>-200</real>"
                        "<key>speed</key><real>120</real><key>angle</key><integer>135</integer>"
                        "<key>particleLifespan</key><real>0.6</real>"
                        "<key>startParticleSize</key><real>12</real>"
                        "<key>finishParticleSize</key><real>-1</real>"
                        "<key>startColorRed</key><real>0.4</real>"
                        "<key>finishColorAlpha</key><real>0</real>"
                        "<key>blendFuncSource</key><integer>770</integer>"
                        "<key>blendFuncDestination</key><integer>1</integer>"
                        "<key>emitterType</key><integer>0</integer>"
                        "<key>textureFileName</key><string>dot.png</string>"));
    ParticleSystemQuad* system = ParticleSystemQuad::create("dirty.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 30);
    EXPECT_FLOAT_EQ(system->duration, 0.3f);
    EXPECT_EQ(system->gravity, Point(0, -200));
    EXPECT_FLOAT_EQ(system->angle, 135);
    EXPECT_FLOAT_EQ(system->endSize, -1);
    EXPECT_FLOAT_EQ(system->startColor.r, 0.4f);
    EXPECT_FLOAT_EQ(system->endColor.a, 0);
    EXPECT_TRUE(system->blendAdditive);
    // 30 particles living 0.6 s each need 50 per second to replace those that die.
    EXPECT_FLOAT_EQ(system->emissionRate, 30 / 0.6f) << "no rate in the file: keep it full";
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->name(), "dot.png");
}

TEST_F(ParticleFileTest, BrokenFilesGiveNullAndSayWhy) {
    const std::string texture = "<key>textureFileName</key><string>dot.png</string>";
    struct Case {
        const char* file;
        std::string contents;
    };
    // The cut case stops inside the textureFileName entry, after a complete count. A count of nan
    // compares false with both ends of a range, so a check that looks just for too small or too
    // large does not catch it.
    const Case cases[] = {
        {"notxml.plist", "maxParticles = 30"},
        {"cut.plist", plist("<key>maxParticles</key><real>30</real>" + texture).substr(0, 230)},
        {"nodict.plist", "<plist version=\"1.0\"><array/></plist>"},
        {"negative.plist", plist("<key>maxParticles</key><real>-5</real>" + texture)},
        {"absurd.plist", plist("<key>maxParticles</key><real>1e30</real>" + texture)},
        {"nan.plist", plist("<key>maxParticles</key><real>nan</real>" + texture)},
        {"nocount.plist", plist(texture)},
        {"notexture.plist", plist("<key>maxParticles</key><real>30</real>")},
        {"lostpicture.plist", plist("<key>maxParticles</key><real>30</real>"
                                    "<key>textureFileName</key><string>gone.png</string>")},
        {"absent.plist", ""},  // not written
    };
    for (const Case& c : cases) {
        if (!c.contents.empty())
            assets_.write(c.file, c.contents);
        // Cleared for each file, so a line found below belongs to this case.
        engine::clearLog();
        EXPECT_EQ(ParticleSystemQuad::create(c.file), nullptr) << c.file;
        const std::string prefix = std::string("can not load particle file ") + c.file + ": ";
        bool named = false;
        // rfind from position 0 can match only at the start of the line, which makes this a prefix
        // test.
        for (const std::string& line : engine::logLines())
            named |= line.rfind(prefix, 0) == 0;
        EXPECT_TRUE(named) << c.file;
    }
}

}  // namespace
