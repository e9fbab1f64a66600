/*
 * Folds a level's stored geometry, scale and cargo, plus its goods and time rules, into one 32-bit
 * FNV-1a hash. The lookup by number hands its table to the overload, which feeds a single running
 * hash. Feeding order is part of the result: reordering or adding a field changes the digests that
 * replays rely on. The level's name is left out, so renaming keeps the digest.
 */
#include "levels/LevelDigest.h"

#include <cstring>

#include "data/GameManager.h"
#include "levels/LevelData.h"
#include "scene/FallenGoods.h"

namespace {

class Fnv1a {
  public:
    // Takes bytes in memory order, so the result depends on the machine's endianness; the
    // multiplication wraps modulo 2^32.
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 16777619u;
        }
    }
    void add(int value) { add(&value, sizeof value); }
    // Hashes the bit pattern: 0.0f and -0.0f compare equal but digest differently.
    void add(float value) { add(&value, sizeof value); }
    std::uint32_t value() const { return hash_; }

  private:
    std::uint32_t hash_ = 2166136261u;
};

// The count goes first to mark boundaries: outlines of 2 and 3 vertices differ from 3 and 2
// holding the same points.
void addVertices(Fnv1a& hash, const LevelVertex* vertices, int count) {
    hash.add(count);
    for (int i = 0; i < count; ++i) {
        hash.add(vertices[i].x);
        hash.add(vertices[i].y);
    }
}

}  // namespace

std::uint32_t levelDigest(int level) {
    const LevelData* data = levelData(level);
    return data ? levelDigest(*data) : 0;
}

std::uint32_t levelDigest(const LevelData& level) {
    const LevelData* data = &level;
    Fnv1a hash;
    hash.add(data->number);
    hash.add(data->scale);
    hash.add(data->pieceCount);
    for (int p = 0; p < data->pieceCount; ++p) {
        const GroundPieceData& piece = data->pieces[p];
        addVertices(hash, piece.vertices, piece.count);
        hash.add(piece.frameWidth);
        hash.add(piece.frameHeight);
    }
    hash.add(data->moduleCount);
    for (int m = 0; m < data->moduleCount; ++m) {
        const ModuleData& module = data->modules[m];
        addVertices(hash, module.vertices, module.count);
        hash.add(module.frameWidth);
        hash.add(module.frameHeight);
        hash.add(module.offsetX);
        hash.add(module.offsetY);
        hash.add(module.type);
    }
    hash.add(data->cargo);
    // Looked up by number, so these values don't come from the passed table.
    const LevelParam param = GameManager::sharedGameManager()->getLevelParam(data->number);
    hash.add(param.requiredGoods);
    hash.add(param.timeLimit);
    // A rule that changes how the level plays: a replay recorded without it is another level's.
    // Added only where it holds, so the other levels' digests stay those of their replays.
    if (fallenGoods::letTruckPass(data->number))
        hash.add(1);
    return hash.value();
}
