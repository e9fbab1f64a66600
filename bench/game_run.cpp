#include "game_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/SurfaceEntry.h"
#include "data/GameManager.h"
#include "data/GameRandom.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "data/ReplayStore.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "host/runner/CommandLine.h"
#include "host/runner/LevelFlags.h"
#include "host/runner/RunSeed.h"
#include "scene/LevelView.h"
#include "scene/StepAccumulator.h"

namespace {

/// The options of the run the benchmarks stand for, read by the executable's own parser.
const RunOptions& headlessRun() {
    static const RunOptions options = parseCommandLine({"--headless", "--autopilot"}).options;
    return options;
}

}  // namespace

HeadlessGame::HeadlessGame(engine::Renderer* renderer, bool launched) {
    // Without a folder of its own the profile would land in the working folder.
    if (!dataFolder_.made())
        std::abort();
    dataDir_ = dataFolder_.path() + "/";
    engine::FileUtils::shared().setWritablePath(dataDir_);
    engine::setLogEcho(false);
    engine::AudioEngine::shared().setBackend(nullptr);
    setHostBridgeBackend(nullptr);
    GameState::resetForTests();
    GameManager::resetForTests();
    // Bests read from an earlier game's folder would bring their ghosts along.
    ReplayStore::resetForTests();
    stepAccumulator = 0;
    gameRandom::seed(chooseRunSeed(headlessRun()));
    engine::Director* director = engine::Director::sharedDirector();
    director->purge();
    // A view already set would make the surface entry take this for a lost context.
    director->setOpenGLView(nullptr);
    director->setRenderer(renderer);
    if (launched)
        launch();
}

HeadlessGame::~HeadlessGame() {
    engine::Director::sharedDirector()->purge();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    ReplayStore::resetForTests();
    GameState::resetForTests();
    GameManager::resetForTests();
    engine::FileUtils::shared().setWritablePath("");
}

void HeadlessGame::launch() {
    surfaceInit(headlessRun().widthPixels, headlessRun().heightPixels);
}

void HeadlessGame::show(engine::Scene* scene) {
    engine::Director* director = engine::Director::sharedDirector();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    AutopilotLevel::runFrame();
}

AutopilotLevel::AutopilotLevel(int level) {
    // Each attempt draws its cargo and coins as a run of its own would, whatever came before.
    gameRandom::seed(chooseRunSeed(headlessRun()));
    startLevelScene(level);
    engine::Scene* scene = engine::Director::sharedDirector()->getNextScene();
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<LevelView*>(child)) {
            layer_ = child;
            view_ = found;
        }
    }
    if (!layer_)
        std::abort();
}

void AutopilotLevel::decide() {
    if (layer_->isRunning()) {
        pilot_.update(view_->snapshot());
    } else {
        pilot_.release();
    }
}

void AutopilotLevel::runFrame() {
    engine::Director::sharedDirector()->mainLoop(1.0 / 60);
}

bool AutopilotLevel::resultIn() const {
    return view_->recording().ended;
}

bool AutopilotLevel::passed() const {
    const AttemptRecording attempt = view_->recording();
    return attempt.ended && attempt.outcome.result != static_cast<int>(LevelOutcome::failed);
}

long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    // statm counts pages: 2500 resident pages of 4096 bytes give 2500 * 4 = 10000 kB. If the file
    // cannot be opened or parsed, the answer is 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
