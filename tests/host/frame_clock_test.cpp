#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/desktop/FrameClock.h"

namespace {

struct Pace {
    const char* what;
    double seconds;  // the display's frame time
    double jitter;   // each frame's swap off by up to this, either way
    int frames;
    double oneSixtiethShare;  // at least this many of the steps come out as exactly 1/60 s
};

// The real time of frame `i`: the nominal frame time, off by a pattern of jitter that sums to
// about nothing over a few frames, as a swap's lateness does.
double realFrame(const Pace& pace, int i) {
    static const double pattern[] = {0.9, -0.4, -0.7, 0.2, 1.0, -1.0, 0.3, -0.3};
    return pace.seconds + pace.jitter * pattern[i % 8];
}

}  // namespace

TEST(FrameClockTest, StepsStayOnTheGridAndKeepToTheRealClock) {
    const std::vector<Pace> paces = {
        {"60 Hz, steady", 1.0 / 60, 0, 600, 1.0},
        {"60 Hz, a swap off by up to 0.8 ms", 1.0 / 60, 0.0008, 600, 1.0},
        {"60 Hz, a frame limiter off by up to 2 ms", 1.0 / 60, 0.002, 600, 1.0},
        {"30 Hz", 1.0 / 30, 0.0005, 300, 0.0},
        {"144 Hz", 1.0 / 144, 0.0002, 1440, 0.0},
        {"59.94 Hz", 1.0 / 59.94, 0.0003, 3000, 0.99},
    };
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.what);
        FrameClock clock;
        double real = 0;
        double game = 0;
        int oneSixtieth = 0;
        for (int i = 0; i < pace.frames; ++i) {
            const double frame = realFrame(pace, i);
            const double step = clock.step(frame);
            real += frame;
            game += step;
            const double grid = step * FrameClock::kStepsPerSecond;
            ASSERT_NEAR(grid, std::round(grid), 1e-9);
            ASSERT_LE(std::fabs(game - real), FrameClock::kSlack + 1e-9);
            oneSixtieth += step == 1.0 / 60 ? 1 : 0;
        }
        EXPECT_GE(oneSixtieth, pace.oneSixtiethShare * pace.frames);
    }
}

TEST(FrameClockTest, AClockThatRunsBackwardsOrStandsGivesNoStep) {
    FrameClock clock;
    EXPECT_EQ(clock.step(-0.5), 0.0);
    EXPECT_EQ(clock.step(0), 0.0);
    // Two frames a grid step apart between them come out as one step in the second.
    EXPECT_EQ(clock.step(0.0007), 0.0);
    EXPECT_EQ(clock.step(0.0007), 1.0 / FrameClock::kStepsPerSecond);
}
