/*
 * Checks the splitting of frame time into whole physics steps, with the unused time carried over
 * in the caller's accumulator and a long stall cut to one step.
 */
#include <gtest/gtest.h>

#include "scene/StepAccumulator.h"

namespace {

struct StepCase {
    const char* name;
    double before;
    double dt;
    int steps;
    double after;
};

class TakeFixedStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TakeFixedStepsTest, StepsWholeStepsAndKeepsTheRest) {
    const StepCase& c = GetParam();
    double accumulator = c.before;
    // In the first case 0.01 + 0.05 = 0.06 s holds three steps of about 0.0167 s and leaves 0.01,
    // while 0.2 s is nearly twelve steps and counts as a stall.
    EXPECT_EQ(takeFixedSteps(accumulator, c.dt), c.steps);
    EXPECT_NEAR(accumulator, c.after, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TakeFixedStepsTest,
    ::testing::Values(StepCase{"RemainderPlusThreeSteps", 0.01, 0.05, 3, 0.01},
                      StepCase{"StallStepsOnceAndDropsTheRest", 0, 0.2, 1, 0},
                      StepCase{"FiveStepsAreNotAStall", 0, 5 * fixedPhysicsStep, 5, 0},
                      StepCase{"ShortFrameWaits", 0, 0.01, 0, 0.01},
                      StepCase{"DoubleSixtiethIsAHairShort", 0, 1.0 / 60, 0, 1.0 / 60}),
    [](const auto& tc) { return tc.param.name; });

TEST(FixedStepTest, IsTheSinglePrecisionSixtieth) {
    EXPECT_EQ(fixedPhysicsStep, static_cast<double>(1.0f / 60.0f));
    // Widened to double, the single-precision value is slightly above 1.0 / 60, so a frame of that
    // length does not yet fill a step.
    EXPECT_NE(fixedPhysicsStep, 1.0 / 60);
}

TEST(FixedStepTest, StallLeavesExactlyOneStep) {
    double accumulator = 0;
    // A stall resets the backlog to one step exactly, so nothing of it survives the frame.
    takeFixedSteps(accumulator, 0.2);
    EXPECT_EQ(accumulator, 0.0);
}

}  // namespace
