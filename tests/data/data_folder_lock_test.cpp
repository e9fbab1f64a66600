// Two copies of the game on one data folder: the second plays on and saves nothing, so the
// first copy's saves are never overwritten.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "GameDataFixture.h"
#include "data/ReplayStore.h"

namespace {

/// Another process holding the data folder (it made its profile) until `release`.
class OtherCopy {
  public:
    explicit OtherCopy(const std::string& folder) {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            // A fork copies no thread, and no writer runs here before the profile is made.
            engine::FileUtils::shared().setWritablePath(folder);
            GameState::resetForTests();
            const bool owns = GameState::sharedGameState()->ownsDataFolder();
            char byte = owns ? 1 : 0;
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(done[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        char byte = 0;
        owns_ = ::read(ready[0], &byte, 1) == 1 && byte == 1;
        ::close(ready[0]);
        done_ = done[1];
    }
    ~OtherCopy() { release(); }
    bool owns() const { return owns_; }
    void release() {
        if (child_ <= 0)
            return;
        ::close(done_);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    int done_ = -1;
    bool owns_ = false;
};

Replay passedAttempt() {
    Replay replay;
    replay.start.gameVersion = "test";
    replay.start.level = 2;
    replay.start.widthPoints = 568;
    replay.start.heightPoints = 320;
    replay.outcome.score = 200;
    return replay;
}

}  // namespace

TEST_F(GameDataTest, ASecondCopyOnTheFolderPlaysWithoutSaving) {
    writeProfile(std::vector<int32_t>(profile::fileIntCount, 1));
    const std::vector<unsigned char> before = fileBytes();
    OtherCopy first(dataDir());
    ASSERT_TRUE(first.owns());

    GameState* state = GameState::sharedGameState();
    EXPECT_FALSE(state->ownsDataFolder());
    EXPECT_TRUE(engine::logContains("another copy of the game is using " + dataDir() +
                                    "; playing on without saving"));
    EXPECT_EQ(state->getCoins(), 1) << "it plays on the profile as it is";
    state->incCoins(50);
    state->buyProduct(20);
    ReplayStore::resetForTests();
    EXPECT_FALSE(ReplayStore::shared().keep(passedAttempt(), true));
    GameState::commitSaves();
    GameState::flushSaves();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(ReplayStore::lastPath()));
    EXPECT_FALSE(logStartsWith("write data done"));
    ReplayStore::resetForTests();

    // Once the other copy has gone, the folder is the next one's.
    first.release();
    EXPECT_TRUE(relaunch()->ownsDataFolder());
}
