/*
 * Decides which ended attempts are kept as replays, and hands them encoded to `GameState`, whose
 * writer puts them on storage. `keep` asks `best` for the replay to beat, and `best` holds one
 * level's replay in memory, reading its file when another level is asked for. Because writes
 * finish later than they are handed over, `best` flushes them before it reads.
 */
#include "data/ReplayStore.h"

#include <cstdio>

#include "data/GameState.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

ReplayStore* instance = nullptr;

std::string replayFolder() {
    return engine::FileUtils::shared().writablePath() + profile::replayFolder;
}

}  // namespace

ReplayStore& ReplayStore::shared() {
    if (!instance)
        instance = new ReplayStore();
    return *instance;
}

void ReplayStore::flushShared() {
    // The profile's writer writes the replays, and flushes them at exit.
    GameState::flushSaves();
}

void ReplayStore::resetForTests() {
    delete instance;
    instance = nullptr;
}

ReplayStore::ReplayStore() = default;

ReplayStore::~ReplayStore() = default;

std::string ReplayStore::bestPath(int level) {
    // The level is padded to two digits: 7 gives "level07.best".
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.best", level);
    return replayFolder() + name;
}

std::string ReplayStore::lastPath() {
    return replayFolder() + "last";
}

// The pointer returned leads into `best_`, so it holds only until a call for another level or a
// new best replaces the replay.
const Replay* ReplayStore::best(int level, std::uint32_t digest) {
    if (level < 1 || level > kLevels)
        return nullptr;
    if (bestLevel_ != level) {
        // Set before reading, so a level with no usable file is remembered as well and not read
        // again on each call.
        bestLevel_ = level;
        best_.reset();
        // A best handed to the writer while this level was last played must be on storage
        // before it is read back.
        GameState::flushSaves();
        const std::string path = bestPath(level);
        // Comes after the flush, so no write handed over earlier still needs its temporary file.
        engine::FileUtils::removeStaleTemporaries(path);
        ReplayRead read = readReplayFile(path);
        if (read.ok() && read.replay.start.level == level) {
            best_ = std::move(read.replay);
        } else if (!read.missing) {
            engine::log("replay %s not used: %s", path.c_str(), read.error.c_str());
        }
    }
    // The digest is compared on each call rather than at reading, so the held replay stays in
    // memory when it does not match.
    if (!best_ || best_->start.levelDigest != digest)
        return nullptr;
    return &*best_;
}

std::string ReplayStore::customPath(const std::string& name) {
    return engine::FileUtils::shared().writablePath() + "custom/" + name + ".last";
}

void ReplayStore::keepCustom(const Replay& replay, const std::string& name) {
    GameState* state = GameState::sharedGameState();
    if (watching_ || !state->ownsDataFolder())
        return;
    std::vector<unsigned char> bytes;
    encodeReplay(replay, bytes);
    state->saveReplay(customPath(name), std::move(bytes));
}

bool ReplayStore::keep(const Replay& replay, bool passed) {
    GameState* state = GameState::sharedGameState();
    if (watching_ || !state->ownsDataFolder())
        return false;
    std::vector<unsigned char> bytes;
    encodeReplay(replay, bytes);
    const int level = replay.start.level;
    // Must run before anything is saved: it loads this level's best for the comparison and makes
    // `bestLevel_` match the replay put into `best_` below.
    const Replay* kept = best(level, replay.start.levelDigest);
    const bool better = passed && (!kept || beatsReplay(replay.outcome, kept->outcome));
    if (better) {
        // Passes a copy, since the same bytes are moved into the "last" file afterwards.
        state->saveReplay(bestPath(level), bytes);
        // `best` above made this level the one held.
        best_ = replay;
    }
    state->saveReplay(lastPath(), std::move(bytes));
    return better;
}
