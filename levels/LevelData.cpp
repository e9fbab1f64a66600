#include "levels/LevelData.h"

namespace {
constexpr int kBuiltInLevelCount = 50;
}  // namespace

// The tables themselves are generated into levels/data/ by tools/levelgen.
extern const LevelData* const kBuiltInLevels[kBuiltInLevelCount];

const LevelData* levelData(int level) {
    if (level < 1 || level > kBuiltInLevelCount) {
        return nullptr;
    }
    return kBuiltInLevels[level - 1];
}
