#include <gtest/gtest.h>

#include <vector>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "bots/KeyboardBot.h"
#include "data/GameRandom.h"
#include "host/runner/KeyboardControls.h"

namespace {

class KeyboardBotTest : public GameLayerFixture {
  protected:
    /// Plays level 2 for `frames` frames and returns the keys of every frame; at frame
    /// `jolt` (if any), after the keys of that frame, the chassis is tipped nose up.
    std::vector<KeyboardBot::Keys> play(int frames, int jolt) {
        gameRandom::seed(7);
        stepAccumulator = 0;
        mainSceneLayer* layer = startLevel(2);
        stepFrames(1);
        KeyboardBot bot;
        KeyboardControls controls;
        std::vector<KeyboardBot::Keys> keys;
        for (int frame = 0; frame < frames; ++frame) {
            const KeyboardBot::Keys now = bot.update(*layer);
            controls.set(DriveKey::right, now.right);
            controls.set(DriveKey::left, now.left);
            controls.set(DriveKey::up, now.up);
            controls.set(DriveKey::down, now.down);
            controls.advance(1.0 / 60);
            keys.push_back(now);
            if (frame == jolt) {
                b2Body* chassis = layer->truck->body;
                chassis->SetTransform(chassis->GetPosition(), chassis->GetAngle() + 0.6f);
            }
            stepFrames(1);
        }
        controls.releaseAll();
        return keys;
    }
};

// What the bot does depends on the picture of nine frames before: a jolt it could only know of
// from the world changes nothing for nine frames, then it answers with Down.
TEST_F(KeyboardBotTest, ActsOnThePictureOfNineFramesBefore) {
    constexpr int jolt = 1500;  // well into the drive, after the loading
    const std::vector<KeyboardBot::Keys> calm = play(jolt + 30, -1);
    TearDown();
    SetUp();
    const std::vector<KeyboardBot::Keys> jolted = play(jolt + 30, jolt);
    ASSERT_TRUE(calm[jolt].right || calm[jolt].left || calm[jolt - 30].right)
        << "the truck should be on its way by then";
    // The jolt is drawn by frame `jolt`'s step and first seen by the next look.
    for (int frame = 0; frame <= jolt + 9; ++frame)
        ASSERT_EQ(calm[frame], jolted[frame]) << "frame " << frame;
    bool lowered = false;
    for (int frame = jolt + 10; frame < jolt + 20; ++frame)
        lowered = lowered || jolted[frame].down;
    EXPECT_TRUE(lowered) << "the bot should tip the nose back down once it sees it";
}

}  // namespace
