/*
 * Sets up a headless engine on process-wide singletons, then plays single levels on it in fixed
 * 1/60 s frames. A HeadlessGame has to exist before an AutopilotLevel, whose constructor shows its
 * scene on the director that HeadlessGame gave a view and a renderer. The outcome lives in
 * GameManager, so it can still be read after the AutopilotLevel is gone, until the next level or
 * the teardown resets it.
 */
#include "game_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "scene/StepAccumulator.h"
#include "scene/mainSceneLayer.h"

HeadlessGame::HeadlessGame(engine::Renderer* renderer) {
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
    stepAccumulator = 0;
    // The state lrand48 has in a process that never seeds it, so runs repeat.
    srand48(0x1234ABCD);
    engine::Director* director = engine::Director::sharedDirector();
    director->purge();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(568, 320);
    director->setOpenGLView(view);
    director->setRenderer(renderer);
}

HeadlessGame::~HeadlessGame() {
    engine::Director::sharedDirector()->purge();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    GameState::resetForTests();
    GameManager::resetForTests();
    // Members are destroyed after this body, so the path is reset before dataFolder_ goes.
    engine::FileUtils::shared().setWritablePath("");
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
    GameManager* manager = GameManager::sharedGameManager();
    // Set before scene2(), which takes no level argument.
    manager->currentLevel = level;
    manager->levelResult = -1;
    manager->levelScore = 0;
    engine::Scene* scene = mainSceneLayer::scene2();
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<mainSceneLayer*>(child))
            layer_ = found;
    }
    HeadlessGame::show(scene);
}

void AutopilotLevel::runFrame() {
    engine::Director::sharedDirector()->mainLoop(1.0 / 60);
}

bool AutopilotLevel::resultIn() const {
    const GameManager* manager = GameManager::sharedGameManager();
    // A result of 1 is a failure and counts at once. Other results from 0 up wait for a positive
    // score: 0 with score 0 is still pending, 0 with score 10 is in.
    return layer_->levelEnded && manager->levelResult >= 0 &&
           (manager->levelResult == 1 || manager->levelScore > 0);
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
