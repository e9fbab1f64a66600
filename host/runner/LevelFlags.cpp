// --level N: the game scene of level N replaces the splash as soon as the game has launched.
// --level-file FILE: the same with a level file, read and checked before anything runs.
// --dump-level N|FILE: the level's geometry is printed instead of a run (LevelDump.cpp).

#include "host/runner/LevelFlags.h"

#include "app/GameScene.h"
#include "engine/Director.h"
#include "host/runner/LevelDump.h"
#include "host/runner/RunnerFeatures.h"
#include "levels/PlayedLevelFile.h"

void startLevelScene(int level) {
    // Replaces the splash before it is ever shown: the run starts in the level.
    engine::Director::sharedDirector()->replaceScene(createScene(level));
}

namespace {

void startLevel(const RunOptions& options) {
    startLevelScene(options.level);
}

/// Reads and checks `path` into the played level file: the fault found, or empty.
std::string loadLevelFile(const std::string& path) {
    LevelFileRead read = readLevelFile(path);
    if (!read.level)
        return read.error;
    setPlayedLevelFile(std::move(read.level));
    return {};
}

std::string validateLevelFile(const RunOptions& options) {
    if (options.level || !options.replayFile.empty() || !options.screen.empty())
        return "--level-file plays its own level: leave out --level, --replay and --screen";
    return loadLevelFile(options.levelFile);
}

void startLevelFile(const RunOptions&) {
    // The file's level number says whose rules (goods needed, clock, rewards) apply.
    startLevelScene(playedLevelFile()->data().number);
}

std::string validateDump(const RunOptions& options) {
    return options.dumpLevelFile.empty() ? std::string() : loadLevelFile(options.dumpLevelFile);
}

}  // namespace

RunnerFeatures levelFlags() {
    RunnerHook level;
    level.flag = "--level";
    level.started = &startLevel;
    RunnerHook file;
    file.flag = "--level-file";
    file.validate = &validateLevelFile;
    file.started = &startLevelFile;
    RunnerHook dump;
    dump.flag = "--dump-level";
    dump.validate = &validateDump;
    dump.replaceRun = &dumpLevel;
    return {{level, file, dump}, {}};
}
