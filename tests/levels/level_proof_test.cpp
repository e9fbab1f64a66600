// Every level can be passed: the autopilot, with a fresh profile's truck and no time card,
// delivers enough cargo within the clock and without a wreck, and does so the same way on
// every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <box2d/box2d.h>

#include "AutopilotRun.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "scene/WorldScale.h"

namespace {

class LevelProof : public AutopilotRunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelProof, AutopilotPassesTheLevel) {
    const int level = GetParam();
    const LevelParam param = GameManager::sharedGameManager()->getLevelParam(level);
    const AutopilotOutcome run = drive(level);
    const std::string where = "level " + std::to_string(level) + ": truck at x " +
                              std::to_string(run.truckX) + ", y " + std::to_string(run.truckY) +
                              " of " + std::to_string(run.destinationX) + ", " +
                              std::to_string(run.secondsLeft) + " s left, " +
                              std::to_string(run.inZone) + " goods in the zone";
    ASSERT_TRUE(run.ended) << where;
    EXPECT_FALSE(run.wrecked) << where;
    EXPECT_TRUE(run.arrived) << where;
    EXPECT_GE(run.inZone, param.requiredGoods) << where;
    EXPECT_EQ(run.levelResult, level == 50 ? 2 : 0) << where;
    EXPECT_GE(run.delivered, param.requiredGoods) << where;
    EXPECT_GT(run.secondsLeft, 0) << where;
    GameState* state = GameState::sharedGameState();
    EXPECT_EQ(state->getScore(level), run.levelScore) << where;
    if (level < 50) {
        EXPECT_EQ(state->getScore(level + 1), profile::unscored) << where;
    }
    RecordProperty("secondsLeft", run.secondsLeft);
    RecordProperty("delivered", run.delivered);
    RecordProperty("stars", GameManager::sharedGameManager()->getStarsCount(run.levelScore));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelProof, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "level" + std::to_string(param.param);
                         });

class LevelProofRepeat : public AutopilotRunFixture {};

// A second run of a level, from the same fresh start, gives the same input and the same end.
TEST_F(LevelProofRepeat, RunsAreRepeatable) {
    for (int level : {1, 16, 50}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const AutopilotOutcome first = drive(level);
        TearDown();
        SetUp();
        const AutopilotOutcome second = drive(level);
        EXPECT_EQ(first.endFrame, second.endFrame);
        EXPECT_EQ(first.secondsLeft, second.secondsLeft);
        EXPECT_EQ(first.delivered, second.delivered);
        EXPECT_EQ(first.levelScore, second.levelScore);
        EXPECT_EQ(first.truckX, second.truckX);
        EXPECT_EQ(first.truckY, second.truckY);
        TearDown();
        SetUp();
    }
}

class AutopilotDriving : public AutopilotRunFixture {};

// A step up is met slowly, so that its jolt leaves the cargo in the bed, while the open road
// is driven at speed.
TEST_F(AutopilotDriving, AStepUpIsMetSlowly) {
    constexpr float stepX = 2669.7f;  // the face of level 19's first step, level points
    float atStep = 0;
    float fastest = 0;
    drive(19, [&](const mainSceneLayer& layer) {
        const b2Body* wheel = layer.session.truck.parts.rightWheel;
        const float x = wheel->GetPosition().x * ptmRatio;
        const float speed = wheel->GetLinearVelocity().x;
        fastest = std::max(fastest, speed);
        // The wheel's rim meets the face about a radius before its centre would.
        if (x > stepX - 30 && x < stepX - 12)
            atStep = std::max(atStep, speed);
    });
    EXPECT_GT(atStep, 0.5f) << "the front wheel should reach the step";
    EXPECT_LT(atStep, 3.5f);  // taken for a mere hollow, about 4 m/s
    EXPECT_GT(fastest, 5.0f);
}

}  // namespace
