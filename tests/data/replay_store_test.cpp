#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "GameDataFixture.h"
#include "UnderEmulation.h"
#include "data/ReplayStore.h"

namespace {

Replay attempt(int level, int score, int secondsLeft, std::uint32_t digest = 77) {
    Replay replay;
    replay.start.gameVersion = "test";
    replay.start.level = level;
    replay.start.levelDigest = digest;
    replay.start.widthPoints = 568;
    replay.start.heightPoints = 320;
    replay.outcome.score = score;
    replay.outcome.secondsLeft = secondsLeft;
    return replay;
}

/// The outcome kept in `path` once the writes are done; score -1 when it can not be read.
ReplayOutcome keptOutcome(const std::string& path) {
    ReplayStore::flushShared();
    const ReplayRead read = readReplayFile(path);
    ReplayOutcome outcome;
    outcome.score = read.ok() ? read.replay.outcome.score : -1;
    outcome.secondsLeft = read.ok() ? read.replay.outcome.secondsLeft : -1;
    return outcome;
}

class ReplayStoreTest : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ReplayStore::resetForTests();
    }
    void TearDown() override {
        ReplayStore::resetForTests();
        GameDataTest::TearDown();
    }
};

}  // namespace

TEST_F(ReplayStoreTest, BestIsReplacedOnlyByABetterPassedAttempt) {
    ReplayStore& store = ReplayStore::shared();
    struct Step {
        int score, secondsLeft;
        bool passed;
        int keptScore, keptSecondsLeft;  // the best afterwards
    };
    const Step steps[] = {
        {150, 20, true, 150, 20},  // the first pass is kept
        {140, 40, true, 150, 20},  // lower score, more time: not better
        {150, 19, true, 150, 20},  // same score, less time
        {150, 25, true, 150, 25},  // same score, more time
        {300, 0, false, 150, 25},  // a failed attempt never becomes the best
        {151, 1, true, 151, 1},
    };
    for (const Step& step : steps) {
        store.keep(attempt(3, step.score, step.secondsLeft), step.passed);
        const ReplayOutcome best = keptOutcome(ReplayStore::bestPath(3));
        EXPECT_EQ(best.score, step.keptScore) << step.score;
        EXPECT_EQ(best.secondsLeft, step.keptSecondsLeft) << step.score;
        // The last attempt is kept whatever it was.
        EXPECT_EQ(keptOutcome(ReplayStore::lastPath()).score, step.score);
    }
    EXPECT_EQ(ReplayStore::bestPath(3), dataDir() + "replays/level03.best");
}

TEST_F(ReplayStoreTest, TheKeptBestIsReadFromTheFolderAndFollowsTheLevelData) {
    ReplayStore::shared().keep(attempt(12, 200, 30), true);
    ReplayStore::flushShared();
    ReplayStore::resetForTests();
    // A new process finds it, but only for the level data it was made on.
    ReplayStore& store = ReplayStore::shared();
    ASSERT_NE(store.best(12, 77), nullptr);
    EXPECT_EQ(store.best(12, 77)->outcome.score, 200);
    EXPECT_EQ(store.best(12, 78), nullptr);
    // On changed data any pass replaces it.
    store.keep(attempt(12, 10, 0, 78), true);
    EXPECT_EQ(keptOutcome(ReplayStore::bestPath(12)).score, 10);
}

// Only the level in play keeps its best in memory; one played before is read back from the
// folder, its write done first however recent.
TEST_F(ReplayStoreTest, ABestIsFoundAgainAfterAnotherLevel) {
    ReplayStore& store = ReplayStore::shared();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        store.keep(attempt(12, 200 + round, 30), true);
        EXPECT_EQ(store.best(13, 77), nullptr);
        const Replay* best = store.best(12, 77);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->outcome.score, 200 + round);
    }
}

TEST_F(ReplayStoreTest, ADamagedBestIsReplacedAndWatchingKeepsNothing) {
    engine::FileUtils::createFolders(dataDir() + "replays/");
    std::ofstream(ReplayStore::bestPath(5)) << "MVRP and then nonsense";
    ReplayStore& store = ReplayStore::shared();
    EXPECT_EQ(store.best(5, 77), nullptr);
    EXPECT_TRUE(engine::logContains("replay " + ReplayStore::bestPath(5) +
                                    " not used: replay format version 24864, this game reads "
                                    "versions 2 and 3"));

    store.setWatching(true);
    EXPECT_FALSE(store.keep(attempt(5, 100, 10), true));
    ReplayStore::flushShared();
    EXPECT_FALSE(std::filesystem::exists(ReplayStore::lastPath()));

    store.setWatching(false);
    EXPECT_TRUE(store.keep(attempt(5, 100, 10), true));
    EXPECT_EQ(keptOutcome(ReplayStore::bestPath(5)).score, 100);
}

// A process killed at any moment while keeping bests must leave a whole best behind, never a
// cut or mixed one.
TEST_F(ReplayStoreTest, KilledWhileWritingLeavesAWholeBest) {
    constexpr int kills = 60;
    std::mt19937 random(151);
    // Under an emulator the child translates the store's code anew before it first writes.
    const int slowdown = underEmulation() ? 10 : 1;
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000 * slowdown);
    // The store and its thread live only in the children: a fork copies no thread.
    int roundsWithABest = 0;
    for (int round = 0; round < kills; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplayStore& store = ReplayStore::shared();
            for (int score = (round + 1) << 20;; ++score) {
                store.keep(attempt(9, score, 0), true);
                ReplayStore::flushShared();
            }
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const ReplayRead read = readReplayFile(ReplayStore::bestPath(9));
        if (read.missing)
            continue;
        ASSERT_TRUE(read.ok()) << round << ": " << read.error;
        ++roundsWithABest;
    }
    EXPECT_GT(roundsWithABest, kills / 2);
}
