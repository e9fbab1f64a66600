#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "bots/KeyboardBot.h"
#include "data/GameRandom.h"
#include "host/runner/KeyboardControls.h"

namespace {

class KeyboardBotTest : public GameLayerFixture {
  protected:
    struct Run {
        std::vector<KeyboardBot::Keys> keys;  ///< of every frame
        std::vector<int> reactions;           ///< the bot's reaction at every frame
    };

    /// Plays level 2 for `frames` frames with `hand`; at frame `jolt` (if any), after the keys
    /// of that frame, the chassis is tipped nose up.
    Run play(int frames, int jolt, const KeyboardBot::Hand& hand = KeyboardBot::expert()) {
        gameRandom::seed(7);
        stepAccumulator = 0;
        mainSceneLayer* layer = startLevel(2);
        stepFrames(1);
        KeyboardBot bot(hand);
        KeyboardControls controls;
        Run run;
        std::vector<KeyboardBot::Keys>& keys = run.keys;
        for (int frame = 0; frame < frames; ++frame) {
            const KeyboardBot::Keys now = bot.update(layer->snapshot());
            run.reactions.push_back(bot.reaction());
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
        return run;
    }

    /// Starts the fixture afresh, for a second play in one test.
    void again() {
        TearDown();
        SetUp();
    }
};

int changesBetween(const KeyboardBot::Keys& a, const KeyboardBot::Keys& b) {
    return (a.right != b.right) + (a.left != b.left) + (a.up != b.up) + (a.down != b.down);
}

// What the bot does depends on the picture of nine frames before: a jolt it could only know of
// from the world changes nothing for nine frames, then it answers with Down.
TEST_F(KeyboardBotTest, ActsOnThePictureOfNineFramesBefore) {
    constexpr int jolt = 1500;  // well into the drive, after the loading
    const std::vector<KeyboardBot::Keys> calm = play(jolt + 30, -1).keys;
    again();
    const std::vector<KeyboardBot::Keys> jolted = play(jolt + 30, jolt).keys;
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

// An average hand reacts in 200-300 ms, drawn anew as it presses: the same for a seed, other
// for another, and never from the game's random numbers (the cargo stays the seed's).
TEST_F(KeyboardBotTest, AverageReactionsSpreadOver200To300MsAndRepeatForASeed) {
    constexpr int frames = 2400;
    const Run first = play(frames, -1, KeyboardBot::average(3));
    again();
    const Run second = play(frames, -1, KeyboardBot::average(3));
    again();
    const Run other = play(frames, -1, KeyboardBot::average(4));
    const auto [least, most] = std::minmax_element(first.reactions.begin(), first.reactions.end());
    EXPECT_EQ(*least, 12);
    EXPECT_EQ(*most, 18);
    EXPECT_EQ(first.keys, second.keys);
    EXPECT_EQ(first.reactions, second.reactions);
    EXPECT_NE(first.reactions, other.reactions);
}

// Whatever the road asks, no hand changes more keys in any second than it may.
TEST_F(KeyboardBotTest, NoHandChangesMoreKeysASecondThanItMay) {
    const KeyboardBot::Hand hands[] = {KeyboardBot::expert(), KeyboardBot::average(5)};
    for (const KeyboardBot::Hand& hand : hands) {
        SCOPED_TRACE(hand.maxChangesPerSecond);
        again();
        const Run run = play(3600, 1500, hand);
        std::vector<int> changes(run.keys.size(), 0);
        for (size_t i = 1; i < run.keys.size(); ++i)
            changes[i] = changesBetween(run.keys[i - 1], run.keys[i]);
        int busiest = 0;
        for (size_t i = 0; i + 60 <= changes.size(); ++i)
            busiest = std::max(busiest,
                               std::accumulate(changes.begin() + i, changes.begin() + i + 60, 0));
        EXPECT_LE(busiest, hand.maxChangesPerSecond);
        EXPECT_GE(busiest, hand.maxChangesPerSecond - 2) << "the road should keep the hand busy";
    }
}

}  // namespace
