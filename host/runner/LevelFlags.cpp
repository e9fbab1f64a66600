// --level N: the game scene of level N replaces the splash as soon as the game has launched.
// --dump-level N: level N's geometry is printed instead of a run (LevelDump.cpp).

#include "host/runner/LevelFlags.h"

#include "engine/Director.h"
#include "host/runner/LevelDump.h"
#include "host/runner/RunnerFeatures.h"
#include "scene/mainSceneLayer.h"

void startLevelScene(int level) {
    // Replaces the splash before it is ever shown: the run starts in the level.
    engine::Director::sharedDirector()->replaceScene(mainSceneLayer::createScene(level));
}

namespace {

void startLevel(const RunOptions& options) {
    startLevelScene(options.level);
}

}  // namespace

RunnerFeatures levelFlags() {
    RunnerHook level;
    level.flag = "--level";
    level.started = &startLevel;
    RunnerHook dump;
    dump.flag = "--dump-level";
    dump.replaceRun = &dumpLevel;
    return {{level, dump}, {}};
}
