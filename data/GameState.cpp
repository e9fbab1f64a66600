/*
 * Holds the player profile as plain integers in memory and copies it to a file through a
 * `SaveWriter`. The first `sharedGameState` call sets defaults, takes the folder lock, reads the
 * file over the defaults and hooks `commitSaves` to the frame end. After that a setter changes its
 * field and calls `save`, which submits a snapshot of the whole profile; the hook then commits it.
 * Flags for an unreadable profile, held saves and a folder in use elsewhere stop snapshots before
 * they reach the writer.
 */
#include "data/GameState.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "data/DataFolderLock.h"
#include "data/SaveWriter.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

GameState* instance = nullptr;
bool lineForEveryFrame = false;

// Keeps the trailing slash: "/a/b/profiledata" gives "/a/b/", and a bare name gives "./".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Values come from a file the player can edit, so sums and balances saturate instead of
// overflowing.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

GameState* GameState::sharedGameState() {
    if (!instance) {
        instance = new GameState();
        // The lock comes before the read, so an owned folder is already held when its profile is
        // loaded. When another copy holds it, the read still runs and the player sees their
        // progress.
        instance->takeDataFolder();
        instance->readData();
        // The hook is a static function that looks up `instance` at each call, so it stays valid,
        // doing nothing, after `resetForTests` has deleted the object.
        engine::Director::sharedDirector()->setFrameEndHook(&GameState::commitSaves);
        // The last saves must reach storage before the process ends.
        static const bool flushAtExit = std::atexit(&GameState::flushSaves) == 0;
        (void)flushAtExit;
    }
    return instance;
}

void GameState::resetForTests() {
    delete instance;
    instance = nullptr;
}

void GameState::commitSaves() {
    if (instance)
        instance->writer_->commit();
}

void GameState::setSaveLineForEveryFrame(bool every) {
    // Remembered outside the instance because the call may come before the profile exists; the
    // constructor then hands the value to the new writer.
    lineForEveryFrame = every;
    if (instance)
        instance->writer_->setLineForEveryCommit(every);
}

void GameState::flushSaves() {
    if (instance)
        instance->writer_->flush();
}

GameState::GameState() : writer_(std::make_unique<SaveWriter>(profilePath())) {
    writer_->setLineForEveryCommit(lineForEveryFrame);
    setDefaults();
}

void GameState::takeDataFolder() {
    const std::string folder = folderOf(writer_->path());
    lock_ = std::make_unique<DataFolderLock>(folder);
    folderTaken_ = lock_->takenByAnother();
    // Returns before the clean-up below: the temporary files may belong to writes the other copy
    // has in progress.
    if (folderTaken_) {
        engine::log("another copy of the game is using %s; playing on without saving",
                    folder.c_str());
        return;
    }
    // Saves killed mid-write, the profile's and the replays', leave their temporary files;
    // earlier versions gave the profile's a fixed name.
    engine::FileUtils::removeStaleTemporaries(writer_->path());
    engine::FileUtils::removeStaleTemporariesIn(folder);
    // Built from the writable path and not from `folder`, since on Android the profile's path is
    // fixed and the two may differ.
    engine::FileUtils::removeStaleTemporariesIn(engine::FileUtils::shared().writablePath() +
                                                profile::replayFolder);
}

// Defined here because the header only forward-declares `SaveWriter` and `DataFolderLock`, and
// `unique_ptr` needs the full types to delete them.
GameState::~GameState() = default;

void GameState::setDefaults() {
    std::fill(std::begin(scores), std::end(scores), 0);
    scores[0] = profile::unscored;
    std::fill(std::begin(ownedProducts), std::end(ownedProducts), 0);
    ownedProducts[0] = 1;  // the first wheel set
    ownedProducts[8] = 1;  // the first truck
    activeWheel = 0;
    activeTruck = 0;
    coins = 100;
}

// Saving and loading both go through this mapping, so it alone fixes the field order. Index 178
// becomes 128 after the scores and 0 after the products, which is `activeWheel`; 180 ends as 2,
// `coins`. The index is not checked: callers must stay within 0..180.
int32_t& GameState::fileInt(int index) {
    if (index < profile::levelCount)
        return scores[index];
    index -= profile::levelCount;
    if (index < profile::productCount)
        return ownedProducts[index];
    index -= profile::productCount;
    if (index == 0)
        return activeWheel;
    if (index == 1)
        return activeTruck;
    return coins;
}

int GameState::getScore(int level) const {
    if (level < 1 || level > profile::levelCount)
        return 0;
    return scores[level - 1];
}

void GameState::setScore(int level, int value) {
    if (level < 1 || level > profile::levelCount)
        return;
    scores[level - 1] = value;
    save();
}

int GameState::getTotalScores() const {
    // Summed in 64 bits, as two large scores from an edited file would already overflow 32.
    int64_t total = 0;
    for (int32_t score : scores) {
        if (score != profile::unscored)
            total += score;
    }
    return saturate(total);
}

void GameState::setCoins(int n) {
    coins = n;
    save();
}

int GameState::incCoins(int n) {
    // One operand is widened first, so the addition itself cannot overflow: 2147483600 plus 100 is
    // stored as 2147483647.
    coins = saturate(int64_t{coins} + n);
    save();
    return coins;
}

int GameState::decCoins(int n) {
    // With 100 coins, 30 leaves 70 while 150 is refused. A negative `n` can pass this test and
    // raise the balance, which is why the result below is saturated too.
    if (coins < n)
        return -1;
    coins = saturate(int64_t{coins} - n);
    save();
    return coins;
}

bool GameState::havingProduct(int n) const {
    // The range test must come first, as it guards the index. A file value other than 1 counts as
    // not owned.
    return n >= 1 && n <= profile::productCount && ownedProducts[n - 1] == 1;
}

void GameState::buyProduct(int n) {
    if (n < 1 || n > profile::productCount)
        return;
    ownedProducts[n - 1] = 1;
    save();
}

std::string GameState::profilePath() {
#ifdef __ANDROID__
    return profile::androidPath;
#else
    return engine::FileUtils::shared().writablePath() + profile::fileName;
#endif
}

void GameState::saveData() {
    if (!savesAllowed())
        return;
    unsigned char bytes[profile::fileBytes];
    for (int i = 0; i < profile::fileIntCount; ++i) {
        // Unsigned, so the shifts give the same bytes for negative values on any host; 300 is
        // stored as 2C 01 00 00.
        uint32_t value = static_cast<uint32_t>(fileInt(i));
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    writer_->submit(bytes);
}

bool GameState::saveReplay(std::string path, std::vector<unsigned char> bytes) {
    // Does not test `savesAllowed_`: an unreadable profile stops profile saves, but replays go to
    // files of their own and are still written.
    if (savesHeld_ || folderTaken_)
        return false;
    writer_->submitReplay(std::move(path), std::move(bytes));
    return true;
}

void GameState::readData() {
    const std::string& path = writer_->path();
    unsigned char bytes[profile::fileBytes];
    engine::RegularFileRead read = engine::FileUtils::readRegularFile(path, bytes, sizeof bytes);
    // Only a missing file (or folder) is a first start; anything else may be the player's
    // progress, which a save over it would destroy.
    if (read.error == ENOENT || read.error == ENOTDIR) {
        engine::log("can not open file %s", path.c_str());
        return;
    }
    if (!read.ok()) {
        const char* reason = read.notRegular  ? "not a regular file"
                             : read.shortRead ? "short read"
                                              : std::strerror(read.error);
        engine::log(
            "can not open file %s: %s; playing on defaults and saving nothing, so the "
            "file is kept as it is",
            path.c_str(), reason);
        // Nothing sets this back to true, so saving stays off for the life of the instance.
        savesAllowed_ = false;
        return;
    }
    readData(bytes, read.size);
    engine::log("read data");
}

void GameState::readData(const unsigned char* bytes, size_t size) {
    // Only whole integers are taken; the fields past a short file's end keep their defaults.
    const int whole = static_cast<int>(std::min<size_t>(size, profile::fileBytes) / 4);
    for (int i = 0; i < whole; ++i) {
        uint32_t value = 0;
        // Widened before the shift, because a byte of 0x80 or more moved up 24 bits would not fit
        // a signed int.
        for (int b = 0; b < 4; ++b)
            value |= uint32_t{bytes[i * 4 + b]} << (8 * b);
        fileInt(i) = static_cast<int32_t>(value);
    }
}
