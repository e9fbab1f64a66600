// A particle description loaded as the game loads the dirt spray, from any bytes: the system
// it gives (or refuses with a log line) emits, moves and draws for two seconds with whatever
// numbers the file holds, without undefined behaviour.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "tests/support/TempDir.h"

namespace {

std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogEcho(false);
    // A folder of our own holding the fuzzed description beside the spray's real picture.
    static const TempDir made("morvalen-fuzz-particles");
    if (!made.made())
        std::abort();
    folder = made.path();
    std::filesystem::copy_file(std::string(MORVALEN_ASSET_DIR) + "/dirt.png", folder + "/dirt.png");
    engine::FileUtils::shared().setAssetDirectory(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(folder + "/fuzz.plist", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create("fuzz.plist");
    if (system) {
        FUZZ_CHECK(system->getTotalParticles() >= 1);
        engine::NullRenderer renderer;
        renderer.beginFrame(engine::Size(568, 320), engine::Size(1136, 640));
        for (int frame = 0; frame < 120; ++frame) {
            system->update(1.0f / 60);
            FUZZ_CHECK(system->getParticleCount() <= system->getTotalParticles());
            system->draw(renderer);
        }
        renderer.endFrame();
    }
    engine::AutoreleasePool::shared().drain();
    // The cache would keep the picture (or a bad name's failure) past this input, which the
    // fuzzer's leak check takes for a leak.
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    engine::clearLog();
    return 0;
}
