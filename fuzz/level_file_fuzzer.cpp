// The level file reader over any text: what it refuses gets one line naming the file and a
// line; what it accepts is built as the game scene builds it, over the null renderer, and a
// second of it is played, so that a value the checks let through reaches the terrain and the
// physics as a crafted file's would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "levels/PlayedLevelFile.h"
#include "scene/StepAccumulator.h"
#include "scene/mainSceneLayer.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kPlayedFrames = 60;

engine::NullRenderer& renderer() {
    static engine::NullRenderer instance;
    return instance;
}

void play(std::unique_ptr<LevelFile> file) {
    GameState::resetForTests();
    GameManager::resetForTests();
    stepAccumulator = 0;
    const int level = file->data().number;
    setPlayedLevelFile(std::move(file));
    engine::Director* director = engine::Director::sharedDirector();
    if (engine::Scene* scene = mainSceneLayer::createScene(level)) {
        director->runWithScene(scene);
        for (int frame = 0; frame < kPlayedFrames; ++frame)
            director->mainLoop(1.0 / 60);
    }
    director->purge();
    setPlayedLevelFile(nullptr);
    engine::AutoreleasePool::shared().drain();
    // The cache would keep the level's pictures past this input, which the fuzzer's leak
    // check takes for a leak.
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    engine::clearLog();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelFileRead read = parseLevelFile(text, "fuzz.txt");
    if (!read.level) {
        FUZZ_CHECK(read.error.rfind("fuzz.txt:", 0) == 0);
        FUZZ_CHECK(read.error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(read.error.empty());
    play(std::move(read.level));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogEcho(false);
    // The profile of a played level is read from, and never written to, a folder of our own.
    static const TempDir made("morvalen-fuzz-level-file");
    if (!made.made())
        std::abort();
    engine::FileUtils::shared().setWritablePath(made.path() + "/");
    engine::FileUtils::shared().setAssetDirectory(MORVALEN_ASSET_DIR);
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(568, 320);
    engine::Director* director = engine::Director::sharedDirector();
    director->setOpenGLView(view);
    director->setRenderer(&renderer());
    return 0;
}
