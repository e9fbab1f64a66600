// The particle description reader over any bytes: it either names the reason it refused
// them or gives a description with a particle count in range and a texture.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "ParticlePlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<engine::ParticlePlist> plist =
        engine::ParticlePlist::parse(data, size, error);
    if (!plist) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(plist->maxParticles >= 1);
    FUZZ_CHECK(plist->maxParticles <= engine::ParticlePlist::kMaxParticles);
    FUZZ_CHECK(!plist->textureFileName.empty());
    FUZZ_CHECK(plist->has("maxParticles"));
    return 0;
}
