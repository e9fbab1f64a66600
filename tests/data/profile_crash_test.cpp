#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>
#include <random>

#include "GameDataFixture.h"
#include "UnderEmulation.h"

namespace {

// Save number `i` writes i + k into integer k, so any mix of two saves is visible.
void fillFromSaveNumber(GameState& state, int32_t i) {
    for (int k = 0; k < profile::levelCount; ++k)
        state.scores[k] = i + k;
    for (int k = 0; k < profile::productCount; ++k)
        state.ownedProducts[k] = i + 50 + k;
    state.activeWheel = i + 178;
    state.activeTruck = i + 179;
    state.coins = i + 180;
}

// One save per frame, handed to the writer thread as the frame loop does, so the kill can
// land anywhere in the writer's temporary file, sync and rename.
[[noreturn]] void saveForever(GameState& state, int32_t first) {
    for (int32_t i = first;; ++i) {
        fillFromSaveNumber(state, i);
        state.save();
        GameState::commitSaves();
    }
}

}  // namespace

// A process killed at any moment while saving must leave the last complete profile, never a
// truncated or mixed one.
TEST_F(GameDataTest, KilledWhileSavingLeavesOneWholeProfile) {
    constexpr int kills = 200;
    constexpr int roundShift = 20;  // save numbers of round r start at r << 20
    GameState* state = GameState::sharedGameState();
    std::mt19937 random(20240601);
    // Under an emulator the child translates the save's code anew before it first saves.
    const int slowdown = underEmulation() ? 10 : 1;
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000 * slowdown);

    int32_t lastSeen = -1;
    int roundsThatSaved = 0;
    for (int round = 1; round <= kills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveForever(*state, round << roundShift);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        std::vector<int32_t> ints = fileInts();
        if (ints.empty() && lastSeen < 0)
            continue;  // killed before the very first save
        ASSERT_EQ(fileBytes().size(), 724u) << "round " << round;
        for (int k = 0; k < profile::fileIntCount; ++k) {
            ASSERT_EQ(ints[k], ints[0] + k) << "round " << round << ", integer " << k;
        }
        ASSERT_GE(ints[0], lastSeen) << "round " << round;
        ASSERT_LE(ints[0] >> roundShift, round);
        if (ints[0] >> roundShift == round)
            ++roundsThatSaved;
        lastSeen = ints[0];
    }
    // Without any completed save the test would prove nothing.
    EXPECT_GT(roundsThatSaved, 0);
    RecordProperty("rounds_that_saved", roundsThatSaved);

    std::vector<int32_t> expected(profile::fileIntCount);
    std::iota(expected.begin(), expected.end(), lastSeen);
    EXPECT_EQ(profileInts(*relaunch()), expected);
}
