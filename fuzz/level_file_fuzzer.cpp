// The level file reader over any text: what it refuses gets one line naming the file and a
// line; what it accepts is built as the game scene builds it, over the null renderer, and a
// second of it is played, so that a value the checks let through reaches the terrain and the
// physics as a crafted file's would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "levels/PlayedLevelFile.h"
#include "scene/mainSceneLayer.h"

namespace {

constexpr int kPlayedFrames = 60;

void play(std::unique_ptr<LevelFile> file) {
    startFuzzGame();
    const int level = file->data().number;
    setPlayedLevelFile(std::move(file));
    engine::Director* director = engine::Director::sharedDirector();
    if (engine::Scene* scene = createScene(level)) {
        director->runWithScene(scene);
        for (int frame = 0; frame < kPlayedFrames; ++frame)
            director->mainLoop(1.0 / 60);
    }
    // The scene reads the file's data until it is gone.
    endFuzzGame();
    setPlayedLevelFile(nullptr);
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
    prepareFuzzGame("morvalen-fuzz-level-file");
    return 0;
}
