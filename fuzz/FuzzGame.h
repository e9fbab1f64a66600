#pragma once

// What the fuzzers that play the game share: the game set up once over the null renderer, a
// fresh profile before each input, and nothing kept after it.
#include <cstdlib>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/ReplayStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "scene/StepAccumulator.h"
#include "tests/support/TempDir.h"

/// Once, from LLVMFuzzerInitialize: the profile of a played level is read from, and never
/// written to, a folder of the fuzzer's own named `folder`.
inline void prepareFuzzGame(const char* folder) {
    static engine::NullRenderer renderer;
    engine::setLogEcho(false);
    static const TempDir made(folder);
    if (!made.made())
        std::abort();
    engine::FileUtils::shared().setWritablePath(made.path() + "/");
    engine::FileUtils::shared().setAssetDirectory(MORVALEN_ASSET_DIR);
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(568, 320);
    engine::Director* director = engine::Director::sharedDirector();
    director->setOpenGLView(view);
    director->setRenderer(&renderer);
}

/// Before an input is played: a fresh profile, no kept replays, no steps left over.
inline void startFuzzGame() {
    GameState::resetForTests();
    GameManager::resetForTests();
    ReplayStore::resetForTests();
    stepAccumulator = 0;
}

/// After it: every scene gone, and the pictures too, which the fuzzer's leak check would
/// take for a leak.
inline void endFuzzGame() {
    engine::Director::sharedDirector()->purge();
    engine::AutoreleasePool::shared().drain();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    engine::clearLog();
}
