// A level's session built from its data and driven frame by frame, with no director, node or
// renderer anywhere.

#include <cstdlib>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "levels/LevelData.h"
#include "levels/LevelLayer.h"
#include "scene/BodyId.h"
#include "scene/LevelSession.h"
#include "scene/ObjectTags.h"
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

    /// The truck of type 0 with 34-point wheels above hill point 1, a quarter of the window in,
    /// as the game layer places it; 150 points long, as its picture is.
    void buildTruck() {
        TruckBuild truck;
        truck.position = engine::Point(kWindow.width * 0.25f, session.hillVertices[1].y + 80);
        truck.wheelDiameter = 34;
        session.createTruck(truck, 150);
    }

    /// Steps frames with `held` until an event of `kind` comes, at most `frames` of them.
    const SessionEvent* stepUntil(SessionEventKind kind, const SessionInput& held, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            last_ = session.step(held, kFrame, frame);
            for (const SessionEvent& event : last_.events) {
                if (event.kind == kind)
                    return &event;
            }
        }
        return nullptr;
    }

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

  private:
    SessionStep last_;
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
    b2Body* crate = session.createGoodsBody(1, at, 0.5f, engine::Size(16, 12));
    b2Body* ball = session.createGoodsBody(3, at, 0, engine::Size(16, 16));
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(crate->GetType(), b2_dynamicBody);
    EXPECT_EQ(crate->GetFixtureList()->GetShape()->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(crate->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetShape()->m_radius, 8 / ptmRatio);
    EXPECT_EQ(session.goods.count, 2);
    EXPECT_EQ(session.goodsLeft, 2);
    EXPECT_EQ(session.goods.items[1].position, at);
    EXPECT_EQ(session.createGoodsBody(0, at, 0, engine::Size(16, 16)), nullptr);
    EXPECT_EQ(session.createGoodsBody(21, at, 0, engine::Size(16, 16)), nullptr);
    EXPECT_EQ(session.goods.count, 2);
}

TEST_F(LevelSessionTest, TheTrucksBodiesAreTheSessionsAndTellTheRulesWhatTheyAre) {
    build(1);
    buildTruck();
    const TruckBodies& parts = session.truck.parts;
    ASSERT_NE(parts.chassis, nullptr);
    ASSERT_NE(parts.leftWheel, nullptr);
    ASSERT_NE(parts.rightWheel, nullptr);
    EXPECT_EQ(session.world->GetJointCount(), 2);
    EXPECT_EQ(bodyIdOf(parts.chassis).kind, BodyKind::chassis);
    EXPECT_EQ(bodyIdOf(parts.leftWheel).kind, BodyKind::leftWheel);
    EXPECT_EQ(bodyIdOf(parts.rightWheel).kind, BodyKind::rightWheel);
    EXPECT_FLOAT_EQ(parts.leftWheel->GetFixtureList()->GetShape()->m_radius, 17 / ptmRatio);
    EXPECT_EQ(session.truck.position, toPoints(parts.chassis->GetPosition()));

    // Held right, the throttle drives the motors.
    session.step({false, true}, kFrame, 0);
    EXPECT_FLOAT_EQ(parts.motorSpeed(), session.motorSpeed);
    EXPECT_LT(parts.motorSpeed(), 0);
}

TEST_F(LevelSessionTest, AGoodsItemOnTheGroundIsDroppedAndACoinInTheWayIsPicked) {
    build(1);
    buildTruck();
    // An item behind the truck falls onto the hill; a 10-coin reward waits on the way ahead.
    const engine::Point start = session.truck.position;
    session.createGoodsBody(2, engine::Point(start.x - 100, start.y), 0, engine::Size(16, 16));
    session.createRewardBody(engine::Point(start.x + 400, session.hillVertices[1].y + 40), 16,
                             true);

    const SessionEvent* dropped = stepUntil(SessionEventKind::goodsDropped, {}, 120);
    ASSERT_NE(dropped, nullptr) << "the item never reached the ground";
    EXPECT_EQ(dropped->goods, 0);
    EXPECT_TRUE(session.goods.items[0].lost);
    EXPECT_EQ(session.goodsLeft, 0);

    const SessionEvent* picked = stepUntil(SessionEventKind::rewardPicked, {false, true}, 600);
    ASSERT_NE(picked, nullptr) << "the truck never reached the coin";
    EXPECT_EQ(picked->coins, 10);
    EXPECT_EQ(picked->reward, 0);
    EXPECT_EQ(session.tally.coinsFromRewards, 10);
    EXPECT_FALSE(session.levelEnded);

    ASSERT_EQ(session.levelEventCount(), 2);
    EXPECT_EQ(session.levelEvents()[0].kind, LevelEventKind::goodsDropped);
    EXPECT_EQ(session.levelEvents()[0].tag, 2 + goodsTagBase);
    EXPECT_EQ(session.levelEvents()[1].kind, LevelEventKind::rewardPicked);
    EXPECT_EQ(session.levelEvents()[1].tag, bigRewardTag);
}

TEST_F(LevelSessionTest, APressKicksATruckAtRestRevsAMovingOneAndBrakesAgainstTheMotors) {
    build(1);
    buildTruck();
    b2Body* chassis = session.truck.parts.chassis;
    auto cuesOf = [](const SessionPress& press) {
        return std::vector<PressCue>(press.begin(), press.end());
    };

    // In the air at the start: the kick, but no dirt.
    EXPECT_EQ(cuesOf(session.press(false)), std::vector<PressCue>{PressCue::accelerate});
    EXPECT_TRUE(session.input.right);
    EXPECT_NEAR(chassis->GetLinearVelocity().x, session.truck.parts.fullMass() / chassis->GetMass(),
                1e-3);

    // Driving right, a finger on the left half revs on the right one and brakes.
    session.motorSpeed = -5;
    EXPECT_EQ(cuesOf(session.press(true)),
              (std::vector<PressCue>{PressCue::engine, PressCue::brake}));
    EXPECT_TRUE(session.input.left);

    session.input = {};
    session.truck.parts.wreck();
    EXPECT_TRUE(cuesOf(session.press(false)).empty()) << "a wreck is held, never kicked";
    EXPECT_TRUE(session.input.right);

    session.input = {};
    session.levelEnded = true;
    EXPECT_TRUE(cuesOf(session.press(false)).empty());
    EXPECT_FALSE(session.input.right) << "an ended level takes no press";
}

TEST_F(LevelSessionTest, ATruckPastVerticalOrBelowTheLevelIsWreckedOnceAndFailsTheAttempt) {
    struct Case {
        const char* what;
        float angle;
        float y;  ///< points
        bool wrecked;
    };
    const Case cases[] = {
        {"upright", 0, 300, false},
        {"exactly vertical", b2_pi / 2, 300, false},
        {"vertical the other way", -b2_pi / 2, 300, false},
        {"just past vertical", b2_pi / 2 + 1e-3f, 300, true},
        {"on its back", -2, 300, true},
        {"rolled a full turn", 2 * b2_pi, 300, true},
        {"fell out of the level", 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSession attempt(kWindow);
        build(attempt, 1);
        TruckBuild truck;
        truck.position = engine::Point(200, 300);
        truck.wheelDiameter = 34;
        attempt.createTruck(truck, 150);
        attempt.truck.parts.chassis->SetTransform(toMetres(engine::Point(200, c.y)), c.angle);
        // No time passes: the test after the steps sees the truck where it was put.
        const SessionStep put = attempt.step({}, 0, 1);
        EXPECT_EQ(put.events.count, c.wrecked ? 1 : 0);
        EXPECT_EQ(attempt.truck.parts.wrecked(), c.wrecked);
        if (!c.wrecked)
            continue;
        EXPECT_EQ(put.events.items[0].kind, SessionEventKind::truckWrecked);
        EXPECT_EQ(attempt.world->GetJointCount(), 0);
        const SessionStep next = attempt.step({}, kFrame, 2);
        ASSERT_EQ(next.events.count, 1) << "wrecked once, failed once";
        EXPECT_EQ(next.events.items[0].kind, SessionEventKind::failed);
        EXPECT_EQ(next.events.items[0].reason, FailReason::truckWrecked);
    }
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
