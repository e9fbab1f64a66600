/*
 * Checks two particle effects, a fire burst and a star burst, first by their settings and then
 * over time. The first test builds both effects and compares them with one table, without a scene.
 * The second adds a star burst to a running scene, where stepped frames let it emit, and restarts
 * it with resetSystem to see the old particles go and the same node emit again.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scene/littleExplosion.h"
#include "scene/particleFlower.h"

using engine::Color4F;
using engine::Point;

namespace {

using ParticleEffectsTest = engine_test::EngineFixture;

TEST_F(ParticleEffectsTest, BurstsCarryTheirSettings) {
    struct Expected {
        const char* texture;
        float duration, life, emissionRate, endSize, radialAccel;
        Point position;
        Color4F startColor;
    };
    littleExplosion* fire = littleExplosion::create(50);
    particleFlower* stars = particleFlower::create(15);
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(stars, nullptr);
    const struct {
        engine::ParticleSystemQuad* system;
        Expected expected;
    } cases[] = {
        {fire, {"fire.png", 0.2f, 0.592f, 50 / 0.592f, 0, 0, {240, 0}, {1.0f, 0.46f, 0, 1}}},
        {stars, {"stars.png", 0.5f, 1.0f, 15, 15, -60, {240, 160}, {0.5f, 0.5f, 0.5f, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.texture);
        const Expected& e = c.expected;
        ASSERT_NE(c.system->getTexture(), nullptr);
        EXPECT_EQ(c.system->getTexture()->name(), e.texture);
        EXPECT_FLOAT_EQ(c.system->duration, e.duration);
        EXPECT_FLOAT_EQ(c.system->life, e.life);
        // The rate is the particle total divided by the life: 50 / 0.592 is about 84.5 a second,
        // while 15 / 1.0 stays 15.
        EXPECT_FLOAT_EQ(c.system->emissionRate, e.emissionRate);
        EXPECT_FLOAT_EQ(c.system->endSize, e.endSize);
        EXPECT_FLOAT_EQ(c.system->radialAccel, e.radialAccel);
        EXPECT_EQ(c.system->getPosition(), e.position);
        EXPECT_EQ(c.system->startColor, e.startColor);
        EXPECT_EQ(c.system->endColor, Color4F({0, 0, 0, 0}));
        EXPECT_EQ(c.system->endColorVar, Color4F({0, 0, 0, 0}));
        EXPECT_TRUE(c.system->blendAdditive);
        EXPECT_FALSE(c.system->autoRemoveOnFinish);
    }
}

TEST_F(ParticleEffectsTest, RestartedFlowerIsOneBurstStartingAgain) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::sharedDirector()->runWithScene(scene);
    particleFlower* stars = particleFlower::create(15);
    scene->addChild(stars, -10);
    stepFrames(30);
    EXPECT_GT(stars->getParticleCount(), 0);

    stars->resetSystem();
    stepFrames(1);
    // This second reset comes one frame into the new burst, so a restart must also work while the
    // effect is still emitting.
    stars->resetSystem();
    EXPECT_EQ(stars->getParticleCount(), 0);
    // Twenty frames are a third of a second, inside the 0.5 s of emission, so at 15 a second about
    // five particles are out.
    stepFrames(20);
    EXPECT_GT(stars->getParticleCount(), 0);
    EXPECT_EQ(engine_test::collectNodes<particleFlower>(scene).size(), 1u);
    // One burst emits for its 0.5 s and then stays in the scene, idle.
    stepFrames(120);
    EXPECT_FALSE(stars->isActive());
    EXPECT_EQ(stars->getParent(), scene);
}

}  // namespace
