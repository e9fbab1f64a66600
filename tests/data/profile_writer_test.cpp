// Saves leave the game thread: a frame never waits on storage, the saves of one frame become
// one write, the newest state wins, and the temporary files are the writer's own.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "GameDataFixture.h"
#include "engine/Director.h"

namespace fs = std::filesystem;

namespace {

/// Storage whose sync blocks until the test lets it go, as a slow card does for 50 ms or
/// more. A watchdog lets it go after ten seconds so that a frame stuck behind it fails the
/// test instead of hanging it.
class BlockingStorage {
  public:
    BlockingStorage() {
        current = this;
        engine::FileUtils::setSyncFunction(&BlockingStorage::sync);
        watchdog_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; })) {
                watchdogFired = true;
                released_ = true;
                changed_.notify_all();
            }
        });
    }
    ~BlockingStorage() {
        release();
        watchdog_.join();
        engine::FileUtils::setSyncFunction(nullptr);
        current = nullptr;
    }

    /// Waits (ten seconds at most) until the writer is held in a sync; true if it is.
    bool awaitBlocked() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return blocked_ > 0; });
    }
    int syncsBlocked() {
        std::lock_guard<std::mutex> lock(mutex_);
        return blocked_;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    std::atomic<bool> watchdogFired{false};
    std::atomic<int> syncs{0};

  private:
    static int sync(int fd) {
        BlockingStorage& self = *current;
        ++self.syncs;
        std::unique_lock<std::mutex> lock(self.mutex_);
        ++self.blocked_;
        self.changed_.notify_all();
        self.changed_.wait(lock, [&self] { return self.released_; });
        return ::fsync(fd);
    }

    static inline BlockingStorage* current = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    int blocked_ = 0;
    bool released_ = false;
    std::thread watchdog_;
};

void frame() {
    engine::Director::sharedDirector()->mainLoop(1.0 / 60);
}

int linesEqualTo(const std::string& text) {
    int count = 0;
    for (const std::string& line : engine::logLines())
        count += line == text;
    return count;
}

}  // namespace

TEST_F(GameDataTest, FramesGoOnWhileTheWriterWaitsOnStorage) {
    GameState* state = GameState::sharedGameState();
    BlockingStorage storage;
    state->incCoins(1);
    frame();
    ASSERT_TRUE(storage.awaitBlocked());

    // Coins picked up while the first save is stuck in its sync: every frame returns.
    for (int i = 0; i < 5; ++i) {
        state->incCoins(10);
        state->incCoins(10);
        frame();
    }
    EXPECT_FALSE(storage.watchdogFired) << "a frame waited on storage";
    EXPECT_EQ(storage.syncsBlocked(), 1);

    // The five frames' saves wait as one: only the newest state is written after the first.
    storage.release();
    GameState::flushSaves();
    EXPECT_EQ(fileInts().at(180), 201);
    EXPECT_EQ(linesEqualTo("write data done"), 2);
    EXPECT_EQ(storage.syncs, 4) << "two writes, each syncing the file and the folder";
    EXPECT_EQ(profileInts(*relaunch()).at(180), 201);
}

// The headless host's log repeats whatever the storage's speed: no frame waits for its save,
// and each frame's line stands in that frame's place once the write is done.
TEST_F(GameDataTest, EveryFrameThatSavesHasItsLineInItsPlace) {
    GameState::setSaveLineForEveryFrame(true);
    GameState* state = GameState::sharedGameState();
    BlockingStorage storage;
    state->incCoins(1);
    frame();
    ASSERT_TRUE(storage.awaitBlocked());
    engine::log("frame 1 ended");
    state->incCoins(2);
    frame();
    engine::log("frame 2 ended");
    frame();
    engine::log("frame 3 ended");
    EXPECT_EQ(linesEqualTo("write data done"), 0) << "no line before its write is done";
    storage.release();
    GameState::flushSaves();
    GameState::setSaveLineForEveryFrame(false);
    EXPECT_FALSE(storage.watchdogFired) << "a frame waited on storage";

    std::vector<std::string> lines;
    for (const std::string& line : engine::logLines()) {
        if (line == "write data done" || line.find(" ended") != std::string::npos)
            lines.push_back(line);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"write data done", "frame 1 ended", "write data done",
                                        "frame 2 ended", "frame 3 ended"}));
    EXPECT_EQ(fileInts().at(180), 103);
}

TEST_F(GameDataTest, SavesOfOneFrameAreOneWriteMadeAtItsEnd) {
    GameState* state = GameState::sharedGameState();
    state->setScore(2, 65535);
    state->incCoins(5);
    state->buyProduct(3);
    EXPECT_FALSE(fs::exists(profileFile())) << "nothing is written inside the frame";
    frame();
    GameState::flushSaves();
    EXPECT_EQ(linesEqualTo("write data done"), 1);
    GameState* reread = relaunch();
    EXPECT_EQ(reread->getScore(2), 65535);
    EXPECT_EQ(reread->getCoins(), 105);
    EXPECT_TRUE(reread->havingProduct(3));
}

// The fixed "profiledata.tmp" of earlier versions followed a planted symlink and was shared
// (and truncated) by two copies of the game on one folder.
TEST_F(GameDataTest, TemporaryFilesAreTheWritersOwn) {
    const std::string victim = dataDir() + "victim";
    {
        FILE* file = std::fopen(victim.c_str(), "wb");
        std::fputs("keep me", file);
        std::fclose(file);
    }
    fs::create_symlink(victim, profileFile() + ".tmp");
    GameState* state = GameState::sharedGameState();

    // Another copy of the game saves while this one's temporary file waits for its sync.
    static std::atomic<bool> otherCopySaved;
    static std::string path;
    otherCopySaved = false;
    path = profileFile();
    engine::FileUtils::setSyncFunction([](int fd) {
        if (!otherCopySaved.exchange(true)) {
            const std::vector<unsigned char> other(profile::fileBytes, 0x11);
            EXPECT_TRUE(engine::FileUtils::writeFileAtomically(path, other.data(), other.size()));
        }
        return ::fsync(fd);
    });
    state->setCoins(321);
    EXPECT_EQ(fileBytes().size(), 724u);
    EXPECT_EQ(fileInts().at(180), 321) << "this copy's save, renamed last, whole";
    EXPECT_TRUE(otherCopySaved);

    std::vector<unsigned char> kept;
    ASSERT_TRUE(engine::FileUtils::shared().readFile(victim, kept));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{"profiledata.tmp"})
        << "the planted link is left to the start-up clean-up";
}

// Temporary files a kill mid-write left, of the profile and of the replays, go at start-up
// once older than a minute; nothing else in the data folder does.
TEST_F(GameDataTest, StartUpRemovesOnlyStaleTemporaryFiles) {
    fs::create_directory(dataDir() + "replays");
    auto make = [this](const std::string& name, int ageSeconds) {
        std::string path = dataDir() + name;
        std::fclose(std::fopen(path.c_str(), "wb"));
        const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds);
        fs::last_write_time(path, when);
    };
    make("profiledata.tmp", 3600);        // the name earlier versions used
    make("profiledata.tmp.Ab3xZ9", 120);  // left by a killed save
    make("profiledata.tmp.Qw7rT2", 0);    // maybe another copy's save in progress
    make("profiledata.tmp.toolong1", 3600);
    make("profiledata.tmpx", 3600);
    make("other.tmp.Ab3xZ9", 3600);
    make("replays/last.tmp.Zk31pQ", 61);
    make("replays/level07.best.tmp.aaaaaa", 3600);
    make("replays/level07.best.tmp.bbbbbb", 30);
    make("replays/last.tmp", 3600);  // no writer of replays ever made this name
    make("replays/notes.txt", 3600);
    fs::create_directory(dataDir() + "profiledata.tmp.Dir123");
    fs::last_write_time(dataDir() + "profiledata.tmp.Dir123",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    GameState::sharedGameState();

    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir()))
        left.push_back(fs::relative(entry.path(), dataDir()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"lock", "profiledata.tmp.Dir123", "profiledata.tmp.Qw7rT2",
                                        "profiledata.tmp.toolong1", "profiledata.tmpx", "replays",
                                        "replays/last.tmp", "replays/level07.best.tmp.bbbbbb",
                                        "replays/notes.txt"}));
}
