#include "data/ReplayStore.h"

#include <cstdio>
#include <cstdlib>

#include "data/ReplayWriter.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Never destroyed while the process runs, so that the flush at exit (and the profile's,
// which flushes replays too) finds it whole.
ReplayStore* instance = nullptr;

std::string replayFolder() {
    return engine::FileUtils::shared().writablePath() + "replays/";
}

}  // namespace

ReplayStore& ReplayStore::shared() {
    if (!instance) {
        instance = new ReplayStore();
        static const bool flushAtExit = std::atexit(&ReplayStore::flushShared) == 0;
        (void)flushAtExit;
    }
    return *instance;
}

void ReplayStore::flushShared() {
    if (instance)
        instance->writer_->flush();
}

void ReplayStore::resetForTests() {
    delete instance;
    instance = nullptr;
}

ReplayStore::ReplayStore() : writer_(std::make_unique<ReplayWriter>()) {}

ReplayStore::~ReplayStore() = default;

std::string ReplayStore::bestPath(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.best", level);
    return replayFolder() + name;
}

std::string ReplayStore::lastPath() {
    return replayFolder() + "last";
}

const Replay* ReplayStore::best(int level, std::uint32_t digest) {
    if (level < 1 || level > kLevels)
        return nullptr;
    if (bestLevel_ != level) {
        bestLevel_ = level;
        best_.reset();
        // A best handed to the writer while this level was last played must be on storage
        // before it is read back.
        writer_->flush();
        const std::string path = bestPath(level);
        engine::FileUtils::removeStaleTemporaries(path);
        ReplayRead read = readReplayFile(path);
        if (read.ok() && read.replay.start.level == level) {
            best_ = std::move(read.replay);
        } else if (!read.missing) {
            engine::log("replay %s not used: %s", path.c_str(), read.error.c_str());
        }
    }
    if (!best_ || best_->start.levelDigest != digest)
        return nullptr;
    return &*best_;
}

bool ReplayStore::keep(const Replay& replay, bool passed) {
    if (watching_)
        return false;
    std::vector<unsigned char> bytes;
    encodeReplay(replay, bytes);
    const int level = replay.start.level;
    const Replay* kept = best(level, replay.start.levelDigest);
    const bool better = passed && (!kept || beatsReplay(replay.outcome, kept->outcome));
    if (better) {
        writer_->submit(bestPath(level), bytes);
        // `best` above made this level the one held.
        best_ = replay;
    }
    writer_->submit(lastPath(), std::move(bytes));
    return better;
}
