#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/ReplayFile.h"
#include "engine/Log.h"
#include "scene/AttemptRecorder.h"

// A replay with a tilt beyond what a replay may hold could never be played back; a host that
// sent one must not have it replace the kept last or best run.
TEST(AttemptRecorder, AnAttemptWithATiltOutOfRangeIsNotKept) {
    struct Case {
        double tilt;
        bool kept;
    };
    const Case cases[] = {{2, true},
                          {-2, true},
                          {2.5, false},
                          {-1e38, false},
                          {std::numeric_limits<double>::quiet_NaN(), false}};
    engine::setLogEcho(false);
    for (const Case& c : cases) {
        AttemptRecorder recorder;
        ReplayStart start;
        start.level = 1;
        start.widthPoints = 568;
        start.heightPoints = 320;
        recorder.begin(start, 90);
        for (int frame = 0; frame < 3; ++frame) {
            recorder.frameStarted(1.0 / 60, 0);
            recorder.tilt(frame == 1 ? c.tilt : 0.1);
            recorder.frameEnded(GhostPose(), 0, 0);
        }
        Replay replay;
        EXPECT_EQ(recorder.end(ReplayOutcome(), 1, replay), c.kept) << c.tilt;
        if (c.kept) {
            std::vector<unsigned char> bytes;
            encodeReplay(replay, bytes);
            EXPECT_EQ(decodeReplay(bytes.data(), bytes.size()).error, "") << c.tilt;
        }
    }
    EXPECT_TRUE(engine::logContains("attempt with a tilt beyond 2 g not kept as a replay"));
}
