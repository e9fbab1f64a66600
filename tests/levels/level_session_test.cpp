// A level's session built from its data and driven frame by frame, with no director, node or
// renderer anywhere.

#include <cstdlib>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "levels/LevelData.h"
#include "levels/LevelLayer.h"
#include "scene/LevelSession.h"
#include "scene/StepAccumulator.h"
#include "scene/WorldScale.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const engine::Size kWindow(568, 320);

/// Level `number`'s session in a 568 × 320 point window, built in the game layer's order
/// (without the truck, the sprites and the modules).
class LevelSessionTest : public ::testing::Test {
  protected:
    static void build(LevelSession& s, int number) {
        stepAccumulator = 0;
        srand48(7);
        s.level = number;
        s.stretchX = 2.0f;
        s.stretchY = 1.5f;
        s.hillVertexCount = 1;
        s.initWorld();
        s.createGround();
        handOverGround(*levelData(number), s);
        s.stretchHillVertices(s.stretchX, s.stretchY);
        s.insertSideHillVertices();
        s.createWall();
        s.createModuleBody();
        s.resetBox2DBodyWhole();
        s.clock = 60;  // a minute to go, or the first frame would end the attempt
    }
    void build(int number) { build(session, number); }

    /// A 1 m box dropped `height` points above the hill's start.
    static b2Body* dropBox(LevelSession& s, float height) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toMetres(s.hillVertices[1] + engine::Point(0, height));
        b2Body* body = s.world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&box, 1.0f);
        return body;
    }

    LevelSession session{kWindow};
};

TEST_F(LevelSessionTest, BuildsTheHillLineAndQueuesTheCargoFromTheData) {
    build(1);
    // As the game's report gives level 1 (8 items, the destination at x 10020).
    EXPECT_FLOAT_EQ(session.destinationX, 10020);
    EXPECT_EQ(session.hillVertices[0].x, 0);
    EXPECT_EQ(session.hillVertices[session.hillVertexCount - 1].x, session.destinationX);
    EXPECT_EQ(session.pendingGoodsCount, levelData(1)->cargo);
    for (int i = 0; i < session.pendingGoodsCount; ++i) {
        // The first band of levels draws from the first five goods types.
        EXPECT_GE(session.pendingGoods[i], 1);
        EXPECT_LE(session.pendingGoods[i], 5);
    }
    ASSERT_NE(session.bodies.hill, nullptr);
    EXPECT_NE(session.bodies.hill->GetFixtureList(), nullptr);
    ASSERT_NE(session.bodies.wall, nullptr);
}

TEST_F(LevelSessionTest, StepsTheWorldAtTheFixedRateAndEaseTheThrottleIn) {
    build(16);
    b2Body* box = dropBox(session, 100);
    const float startY = box->GetPosition().y;

    SessionStep step = session.step({false, true}, kFrame, 0);
    EXPECT_EQ(step.physicsSteps, 1);
    EXPECT_FLOAT_EQ(session.motorSpeed, -0.25f * 0.98f);
    // A frame twice as long takes two steps; a stalled one no more than the cap allows.
    EXPECT_EQ(session.step({}, 2 * kFrame, 0).physicsSteps, 2);
    EXPECT_LT(box->GetPosition().y, startY) << "the box falls";

    // Held right, the throttle settles where the decay eats each step: 0.245 / 0.02 rad/s.
    for (int i = 0; i < 600; ++i)
        session.step({false, true}, kFrame, 0);
    EXPECT_NEAR(session.motorSpeed, -12.25f, 1e-3f);
    // Let go, it decays towards rest.
    const float held = session.motorSpeed;
    session.step({}, kFrame, 0);
    EXPECT_FLOAT_EQ(session.motorSpeed, held * 0.98f);
}

TEST_F(LevelSessionTest, TheSameInputStepsToTheSameFingerprintUntilItIsFrozen) {
    auto run = [](int frames) {
        LevelSession attempt(kWindow);
        build(attempt, 16);
        dropBox(attempt, 100);
        for (int i = 0; i < frames; ++i)
            attempt.step({}, kFrame, 0);
        return attempt.physicsFingerprint.value();
    };
    const std::uint64_t once = run(90);
    EXPECT_EQ(run(90), once);
    EXPECT_NE(run(91), once);

    build(16);
    dropBox(session, 100);
    session.freezeFingerprint();
    const std::uint64_t frozen = session.physicsFingerprint.value();
    session.step({}, kFrame, 0);
    EXPECT_EQ(session.physicsFingerprint.value(), frozen);
}

TEST_F(LevelSessionTest, TheClockStopsWithTheLevelAndTheQueueGivesTheLastItemFirst) {
    build(1);
    session.clock = 3;
    session.tickClock();
    EXPECT_EQ(session.clock, 2);
    session.levelEnded = true;
    session.tickClock();
    EXPECT_EQ(session.clock, 2);

    session.pendingGoodsCount = 0;
    for (int type = 1; type <= sceneLimits::pendingGoods + 2; ++type)
        session.addGoods(type);
    EXPECT_EQ(session.pendingGoodsCount, sceneLimits::pendingGoods) << "a full queue takes no more";
    EXPECT_EQ(session.takePendingGoods(), sceneLimits::pendingGoods);
    while (session.pendingGoodsCount > 0)
        session.takePendingGoods();
    EXPECT_EQ(session.takePendingGoods(), 0);
}

TEST_F(LevelSessionTest, TheClockRunningOutFailsTheAttemptOnceAndStepsNothingThatFrame) {
    build(1);
    session.clock = 1;
    session.input.right = true;
    EXPECT_EQ(session.step(session.input, kFrame, 10).events.count, 0);
    session.tickClock();
    const SessionStep end = session.step(session.input, kFrame, 11);
    EXPECT_TRUE(end.endedNow);
    EXPECT_EQ(end.physicsSteps, 0);
    ASSERT_EQ(end.events.count, 2);
    EXPECT_EQ(end.events.items[0].kind, SessionEventKind::timeUp);
    EXPECT_EQ(end.events.items[1].kind, SessionEventKind::failed);
    EXPECT_EQ(end.events.items[1].reason, FailReason::otherFailure);
    EXPECT_TRUE(session.levelEnded);
    EXPECT_FALSE(session.input.right) << "the finger held at the end is let go";

    // The ended attempt coasts on: the world steps, and nothing is decided again.
    const SessionStep after = session.step(session.input, kFrame, 12);
    EXPECT_EQ(after.events.count, 0);
    EXPECT_EQ(after.physicsSteps, 1);
    EXPECT_FALSE(after.endedNow);
}

TEST_F(LevelSessionTest, GoodsBodiesTakeTheirTypesShapeAndJoinTheGoods) {
    build(1);
    const engine::Point at(300, 900);
    b2Body* crate = session.createGoodsBody(1, at, 0.5f, engine::Size(16, 12), nullptr);
    b2Body* ball = session.createGoodsBody(3, at, 0, engine::Size(16, 16), nullptr);
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(crate->GetType(), b2_dynamicBody);
    EXPECT_EQ(crate->GetFixtureList()->GetShape()->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(crate->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetShape()->m_radius, 8 / ptmRatio);
    EXPECT_EQ(session.goods.count, 2);
    EXPECT_EQ(session.goodsLeft, 2);
    EXPECT_EQ(session.goods.items[1].position, at);
    EXPECT_EQ(session.createGoodsBody(0, at, 0, engine::Size(16, 16), nullptr), nullptr);
    EXPECT_EQ(session.createGoodsBody(21, at, 0, engine::Size(16, 16), nullptr), nullptr);
    EXPECT_EQ(session.goods.count, 2);
}

TEST_F(LevelSessionTest, KeepsTheFirstEventsAndCountsTheRest) {
    for (int i = 0; i < sceneLimits::levelEvents + 5; ++i)
        session.noteEvent(LevelEventKind::rewardPicked, i, 7, 5, engine::Point(float(i), 0));
    EXPECT_EQ(session.levelEventsCounted(), sceneLimits::levelEvents + 5);
    ASSERT_EQ(session.levelEventCount(), sceneLimits::levelEvents);
    EXPECT_EQ(session.levelEvents()[sceneLimits::levelEvents - 1].frame,
              sceneLimits::levelEvents - 1);
}

}  // namespace
