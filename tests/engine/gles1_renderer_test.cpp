// The phone's OpenGL ES 1.1 renderer is the desktop renderer's source built again, so the
// two must draw the same frame to the pixel, or near enough for rounding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "PngImage.h"
#include "TempAssetFolder.h"
#include "UnderEmulation.h"
#include "engine/GLRendererFactory.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using engine::Color4B;
using engine::Node;
using engine::OffscreenGLContext;
using engine::Renderer;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
/// Per channel; both draw on the same rasteriser, so only rounding may differ.
constexpr int kTolerance = 2;
/// The fade over the whole frame, as a fade transition draws it midway.
constexpr Color4B kFade{0, 0, 0, 90};

using Pixels = std::vector<unsigned char>;

/// 8 × 8 in four colours, so a flip moves them: red, green above blue, white.
Texture2D* quadrantTexture() {
    const unsigned char quadrant[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    Pixels rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const unsigned char* colour = quadrant[(y / 4) * 2 + x / 4];
            rgba.insert(rgba.end(), colour, colour + 4);
        }
    }
    return Texture2D::createWithPixels(std::move(rgba), 8, 8, "quadrants");
}

/// Draws as the terrain and the truck's rope do: its own textured triangles in decal mode
/// without colours, then lines smooth and plain.
class CustomDrawNode : public Node {
  public:
    explicit CustomDrawNode(Texture2D* texture) : texture_(texture) {}
    void draw(Renderer& renderer) override {
        static const float vertices[] = {0, 0, 40, 0, 0, 30, 40, 0, 40, 30, 0, 30};
        static const float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
        renderer.bindTexture(texture_);
        renderer.setColorArrayEnabled(false);
        renderer.setTexEnv(engine::TexEnv::Decal);
        renderer.drawTriangles(vertices, texCoords, 6);
        renderer.setTexEnv(engine::TexEnv::Modulate);
        renderer.setColorArrayEnabled(true);
        static const float rope[] = {0, 40, 30, 55, 60, 42, 90, 60};
        renderer.drawLineStrip(rope, 4, {230, 200, 40, 160}, 2, true);
        static const float mark[] = {0, 70, 90, 70};
        renderer.drawLineStrip(mark, 2, {40, 220, 250, 255}, 3, false);
    }

  private:
    Texture2D* texture_;
};

class FadeNode : public Node {
  public:
    void draw(Renderer& renderer) override { renderer.fillWindow(kFade); }
};

/// One desktop GL and one ES 1.1 context for the suite, and a scene using everything the
/// game's screens draw with.
class GLES1RendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        desktop_ = OffscreenGLContext::create(kWidth, kHeight);
        gles_ = OffscreenGLContext::create(kWidth, kHeight, OffscreenGLContext::Api::openGLES1);
    }
    static void TearDownTestSuite() {
        gles_.reset();
        desktop_.reset();
    }

    void SetUp() override {
        if (!gles_)
            GTEST_SKIP() << "no OpenGL ES 1.1 context on this machine (EGL surfaceless "
                            "platform): the ES renderer was not checked";
        ASSERT_TRUE(assets_.copyIn(MORVALEN_TEST_FONT, "font.ttf"));
        root_ = Node::create();
        quadrants_ = quadrantTexture();

        Sprite* flipped = add(Sprite::createWithTexture(quadrants_), 20, 20);
        flipped->setScale(4);
        flipped->setFlipX(true);
        Sprite* tinted = add(Sprite::createWithTexture(quadrants_), 60, 20);
        tinted->setScale(4);
        tinted->setFlipY(true);
        tinted->setColor({255, 160, 60});
        tinted->setOpacity(140);
        // A picture through the cache lies on an atlas page; an additive copy lights it up.
        Texture2D* glowPicture = picture("glow.png");
        ASSERT_NE(glowPicture, nullptr);
        Sprite* glow = add(Sprite::createWithTexture(glowPicture), 120, 20);
        glow->setScale(6);
        Sprite* added = add(Sprite::createWithTexture(glowPicture), 128, 28);
        added->setScale(6);
        added->setAdditive(true);
        auto* custom = new CustomDrawNode(quadrants_);
        add(custom, 60, 45);
        custom->release();
        engine::Label* label = engine::Label::create("Morvalen 42", "font.ttf", 18);
        ASSERT_NE(label, nullptr);
        add(label, 80, 105)->setColor({250, 240, 120});
        auto* fade = new FadeNode;
        root_->addChild(fade, 10);
        fade->release();
    }

    template <typename T>
    T* add(T* node, float x, float y) {
        node->setPosition(x, y);
        root_->addChild(node);
        return node;
    }

    /// A 4 × 4 PNG in the asset folder, loaded through the texture cache.
    Texture2D* picture(const char* file) {
        Pixels rgba;
        for (int i = 0; i < 16; ++i)
            rgba.insert(rgba.end(), {90, 60, 200, 200});
        std::string error;
        EXPECT_TRUE(engine::PngImage::write(assets_.path(file), rgba.data(), 4, 4, false, error));
        return engine::TextureCache::sharedTextureCache()->addImage(file);
    }

    /// One frame of the scene, as the screenshot file holds it (top row first).
    Pixels frame(Renderer& renderer) {
        renderer.beginFrame(Size(kWidth, kHeight), Size(kWidth, kHeight));
        root_->visit(renderer);
        renderer.endFrame();
        return capturedFrame(renderer, assets_.path("frame.png"), kWidth, kHeight);
    }

    /// A frame from a renderer made for it in `context` and destroyed there again, as the
    /// renderer deletes its textures in the context that is current.
    Pixels frameIn(OffscreenGLContext& context, std::unique_ptr<Renderer> (*make)()) {
        EXPECT_TRUE(context.makeCurrent());
        std::unique_ptr<Renderer> renderer = make();
        Pixels pixels = frame(*renderer);
        renderer.reset();
        return pixels;
    }

    static inline std::unique_ptr<OffscreenGLContext> desktop_;
    static inline std::unique_ptr<OffscreenGLContext> gles_;
    TempAssetFolder assets_;
    Node* root_ = nullptr;
    Texture2D* quadrants_ = nullptr;
};

/// How far two frames lie apart: the largest channel difference and where it is.
struct Difference {
    int largest = 0;
    int x = 0;
    int y = 0;
    int pixels = 0;
};

Difference compare(const Pixels& a, const Pixels& b) {
    Difference difference;
    for (size_t i = 0; i < std::min(a.size(), b.size()); i += 4) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int(a[i + c]) - int(b[i + c])));
        difference.pixels += largest > 0;
        if (largest > difference.largest) {
            difference.largest = largest;
            difference.x = int(i / 4) % kWidth;
            difference.y = kHeight - 1 - int(i / 4) / kWidth;
        }
    }
    return difference;
}

::testing::AssertionResult sameFrame(const Pixels& expected, const Pixels& actual) {
    if (expected.empty() || expected.size() != actual.size())
        return ::testing::AssertionFailure() << "no frame to compare";
    const Difference d = compare(expected, actual);
    if (d.largest <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.pixels << " pixels differ, by up to " << d.largest
                                         << " at (" << d.x << ", " << d.y << ") from bottom-left";
}

/// The RGB at (x, y) in window pixels, origin bottom-left as GL draws.
Pixels pixelAt(const Pixels& rgba, int x, int y) {
    const size_t at = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

/// `colour` under the fade.
Pixels faded(Pixels colour) {
    for (unsigned char& c : colour)
        c = static_cast<unsigned char>(c * (255 - kFade.a) / 255);
    return colour;
}

::testing::AssertionResult near(const Pixels& expected, const Pixels& actual) {
    for (size_t c = 0; c < 3; ++c) {
        if (std::abs(int(expected[c]) - int(actual[c])) > kTolerance)
            return ::testing::AssertionFailure()
                   << "got " << int(actual[0]) << "," << int(actual[1]) << "," << int(actual[2])
                   << ", wanted " << int(expected[0]) << "," << int(expected[1]) << ","
                   << int(expected[2]);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GLES1RendererTest, DrawsTheSceneAsTheDesktopRendererDoes) {
    if (emulatedLlvmpipeSamplesWrong())
        GTEST_SKIP() << "llvmpipe samples wrong under qemu-arm";
    const Pixels es = frameIn(*gles_, &engine::createGLES1Renderer);
    ASSERT_FALSE(es.empty());
    // The frame shows the scene: the flipped sprite's quadrants swapped, under the fade.
    EXPECT_TRUE(near(faded({0, 255, 0}), pixelAt(es, 10, 25))) << "green top-left";
    EXPECT_TRUE(near(faded({255, 0, 0}), pixelAt(es, 25, 25))) << "red top-right";
    EXPECT_TRUE(near(faded({255, 255, 255}), pixelAt(es, 10, 10))) << "white bottom-left";
    EXPECT_TRUE(near(faded({0, 0, 0}), pixelAt(es, 150, 60))) << "the background";

    if (!desktop_)
        GTEST_SKIP() << "offscreen desktop GL unavailable: nothing to compare the ES frame with";
    EXPECT_TRUE(sameFrame(frameIn(*desktop_, &engine::createGLRenderer), es));
}

TEST_F(GLES1RendererTest, DrawsAgainInANewContext) {
    ASSERT_TRUE(gles_->makeCurrent());
    std::unique_ptr<Renderer> renderer = engine::createGLES1Renderer();
    const Pixels before = frame(*renderer);
    ASSERT_FALSE(quadrants_->needsUpload());

    ASSERT_TRUE(gles_->recreate(renderer.get()));
    EXPECT_TRUE(quadrants_->needsUpload()) << "the old context's names are gone";
    EXPECT_TRUE(sameFrame(before, frame(*renderer)));
    EXPECT_TRUE(sameFrame(before, frame(*renderer))) << "and stays so once uploaded";
    renderer.reset();
}

}  // namespace
