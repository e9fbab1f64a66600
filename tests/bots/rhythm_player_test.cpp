/*
 * Drives level 2 once per pattern and compares the keys the player returns on each frame with
 * those expected for its phase. The keys are only compared, not passed to the truck, so the level
 * runs on without them.
 */
#include <gtest/gtest.h>

#include "GameLayerFixture.h"
#include "bots/RhythmPlayer.h"
#include "data/GameRandom.h"

namespace {

using RhythmPlayerTest = GameLayerFixture;

// The nudge, then nothing until the goods are in, then the beat to the frame with the tilt
// key held throughout; a beat without a pause never lets go.
TEST_F(RhythmPlayerTest, NudgesWaitsForTheGoodsThenKeepsItsBeat) {
    struct Case {
        RhythmPlayer::Pattern pattern;
        // Press and pause lengths in frames, the pattern's seconds at 60 frames a second: 0.3 and
        // 0.2 give 18 and 12.
        int on;
        int off;
    };
    const Case cases[] = {
        {{1.0f, 0.5f, RhythmPlayer::Tilt::up}, 60, 30},
        {{0.3f, 0.2f, RhythmPlayer::Tilt::none}, 18, 12},
        {{1.0f, 0.0f, RhythmPlayer::Tilt::down}, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        // Each case needs a fresh level, so the fixture is rebuilt inside the one test.
        TearDown();
        SetUp();
        gameRandom::seed(7);
        mainSceneLayer* layer = startLevel(2);
        stepFrames(1);
        RhythmPlayer player(c.pattern);
        int beats = 0;
        for (int frame = 0; frame < 1800; ++frame) {
            const DriveKeys keys = player.update(layer->snapshot());
            const long long beat = player.beatFrame();
            ASSERT_FALSE(keys.left);
            if (frame < RhythmPlayer::nudgeFrames) {
                ASSERT_EQ(keys, (DriveKeys{true, false, false, false})) << frame;
            } else if (beat < 0) {
                ASSERT_EQ(keys, DriveKeys()) << frame;
            } else {
                if (beat == 0) {
                    EXPECT_GT(layer->session.goods.count, 0)
                        << "the beat begins once the goods are in";
                }
                // With 18 on and 12 off, beats 0 to 17 press, 18 to 29 release and 30 presses
                // again.
                const bool right = c.off == 0 || beat % (c.on + c.off) < c.on;
                ASSERT_EQ(keys.right, right) << frame;
                ASSERT_EQ(keys.up, c.pattern.tilt == RhythmPlayer::Tilt::up);
                ASSERT_EQ(keys.down, c.pattern.tilt == RhythmPlayer::Tilt::down);
                ++beats;
            }
            stepFrames(1);
        }
        // Without this count, a beat that never started would pass unnoticed.
        EXPECT_GT(beats, 2 * (c.on + c.off)) << "the loading should be over well within 30 s";
    }
}

}  // namespace
