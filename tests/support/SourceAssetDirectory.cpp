// Linked into the programs that only ever run from the build tree (tests, benchmarks, fuzzers):
// they read the source tree's assets. The installed game finds its own beside its executable,
// so no build path ends up in anything installed.

#include "engine/FileUtils.h"

namespace {

[[maybe_unused]] const bool sourceAssetsAreTheDefault = [] {
    engine::FileUtils::shared().setDefaultAssetDirectory(MORVALEN_ASSET_DIR);
    return true;
}();

}  // namespace
