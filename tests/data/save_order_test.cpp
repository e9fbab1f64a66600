// The profile comes first: a result's replay is written only once the profile holding that
// result is on storage, and never into the room the profile's next save needs.
#include <errno.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "GameDataFixture.h"
#include "data/SaveWriter.h"

namespace fs = std::filesystem;

namespace {

const std::vector<unsigned char> replayBytes(5000, 0x5a);

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

/// Storage that is full for the profile's temporary file only.
int profileSyncFails(int fd) {
    if (pathOf(fd).find("profiledata.tmp.") != std::string::npos) {
        errno = ENOSPC;
        return -1;
    }
    return ::fsync(fd);
}

std::uint64_t freeBytesGiven = 0;

bool givenFreeSpace(const char*, std::uint64_t& freeBytes, std::uint64_t& blockBytes) {
    freeBytes = freeBytesGiven;
    blockBytes = 4096;
    return true;
}

class SaveOrderTest : public GameDataTest {
  protected:
    void TearDown() override {
        SaveWriter::setFreeSpaceFunction(nullptr);
        GameDataTest::TearDown();
    }
    std::string replayPath() const { return dataDir() + "replays/level01.best"; }
    /// A passed level as the game scene saves it: the score into the profile, then the replay,
    /// both in one frame.
    void passLevelOne() {
        GameState* state = GameState::sharedGameState();
        state->setScore(1, 321);
        state->saveReplay(replayPath(), replayBytes);
        GameState::commitSaves();
        GameState::flushSaves();
    }
};

}  // namespace

TEST_F(SaveOrderTest, AReplayWhoseProfileWasNotSavedIsNotWritten) {
    engine::FileUtils::setSyncFunction(&profileSyncFails);
    passLevelOne();
    EXPECT_FALSE(fs::exists(replayPath()));
    EXPECT_TRUE(
        engine::logContains("replay " + replayPath() + " not written: the profile was not saved"));
    EXPECT_TRUE(logStartsWith("can not create file " + profileFile()));

    // Storage back: the next pass writes both.
    engine::FileUtils::setSyncFunction(nullptr);
    passLevelOne();
    EXPECT_TRUE(fs::exists(replayPath()));
    EXPECT_EQ(relaunch()->getScore(1), 321);
}

TEST_F(SaveOrderTest, AReplayLeavesRoomForTheProfile) {
    SaveWriter::setFreeSpaceFunction(&givenFreeSpace);
    // The replay's two blocks and four profiles of one block each are needed.
    const struct {
        std::uint64_t freeBytes;
        bool replayWritten;
    } cases[] = {{2 * 4096, false}, {5 * 4096, false}, {6 * 4096, true}, {1u << 30, true}};
    for (const auto& c : cases) {
        freeBytesGiven = c.freeBytes;
        fs::remove(replayPath());
        engine::clearLog();
        passLevelOne();
        EXPECT_EQ(fs::exists(replayPath()), c.replayWritten) << c.freeBytes;
        EXPECT_EQ(engine::logContains("replay " + replayPath() +
                                      " not written: " + std::to_string(c.freeBytes) +
                                      " bytes free, kept for the profile"),
                  !c.replayWritten)
            << c.freeBytes;
        EXPECT_TRUE(engine::logContains("write data done")) << c.freeBytes;
    }
}

TEST_F(SaveOrderTest, AReplayLineStandsWhereItsFrameAskedForIt) {
    SaveWriter::setFreeSpaceFunction(&givenFreeSpace);
    freeBytesGiven = 4096;
    GameState* state = GameState::sharedGameState();
    state->setScore(1, 321);
    state->saveReplay(replayPath(), replayBytes);
    GameState::commitSaves();
    engine::log("next frame");
    GameState::flushSaves();
    const std::vector<std::string>& lines = engine::logLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "write data done");
    EXPECT_EQ(lines[lines.size() - 2],
              "replay " + replayPath() + " not written: 4096 bytes free, kept for the profile");
    EXPECT_EQ(lines.back(), "next frame");
}
