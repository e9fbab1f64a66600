// The long monkey run: morvalen_monkey [--events N] [--seed S]. Prints what the run did and
// exits non-zero when the profile was ever found damaged or engine objects outlived the game.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Monkey.h"
#include "TempDir.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

// Exits with 0 after a sound run, 1 for a profile problem or leftover engine objects, and 2 for
// bad arguments or when no temporary folder could be made.
int main(int argc, char** argv) {
    long events = 100000;
    long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        char* end = nullptr;
        const long value = std::strtol(argv[i + 1], &end, 10);
        // strtol stops at the first character it can't use, so "12x" leaves `end` on the x and is
        // refused.
        if (*end != '\0' || value < 0 || (flag != "--events" && flag != "--seed")) {
            std::fprintf(stderr, "usage: morvalen_monkey [--events N] [--seed S]\n");
            return 2;
        }
        (flag == "--events" ? events : seed) = value;
    }

    TempDir folder("morvalen-monkey");
    if (!folder.made())
        return 2;
    engine::FileUtils::shared().setWritablePath(folder.path());
    engine::setLogEcho(false);
    engine::AudioEngine::shared().setBackend(nullptr);
    setHostBridgeBackend(nullptr);
    // The director gets only this object's address, so the renderer has to stay alive until the
    // purge and the texture removal below are done.
    engine::NullRenderer renderer;
    engine::Director::sharedDirector()->setRenderer(&renderer);

    Monkey monkey(static_cast<uint32_t>(seed));
    const MonkeyStats stats = monkey.run(events);

    engine::Director* director = engine::Director::sharedDirector();
    // The count is only meaningful after these three steps: the director lets go of its scenes,
    // the cache of its textures, and the pool of objects waiting for release. Counted earlier,
    // objects merely waiting to be freed would look like leaks.
    director->purge();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    engine::AutoreleasePool::shared().drain();
    const int liveObjects = engine::Ref::liveCount();

    // Game time assumes 60 frames a second, so 216000 frames print as 1.0 h.
    std::printf("events %ld, frames %lld (%.1f h of game time), relaunches %d, log lines %zu\n",
                stats.events, stats.frames, double(stats.frames) / 60 / 3600, stats.relaunches,
                engine::logLines().size());
    for (const auto& [screen, frames] : stats.framesOn)
        std::printf("  %-7s %lld frames\n", screen.c_str(), frames);
    for (const std::string& problem : stats.profileProblems)
        std::printf("profile problem %s\n", problem.c_str());
    std::printf("engine objects alive after the game: %d\n", liveObjects);
    GameState::resetForTests();
    return stats.profileProblems.empty() && liveObjects == 0 ? 0 : 1;
}
