/*
 * Turns a level's stored vertices into calls on the inherited builders. The constructor looks the
 * level up once and keeps the pointer. `createLevel` hands over the ground pieces in index order
 * and then queues the cargo, while `createModules` is a separate call that adds the terrain
 * modules. Both paths scale the vertices into a buffer on the stack first, and both do nothing
 * when the level has no data.
 */
#include "levels/dataLevelLayer.h"

#include <algorithm>

#include <box2d/b2_math.h>

#include "levels/LevelData.h"
#include "levels/LevelDigest.h"

namespace {

// Room for the largest stored piece or module (45 vertices).
constexpr int kMaxVertices = 64;
// Modules are stored at twice their size, like the pieces of most levels.
constexpr float kModuleScale = 0.5f;

int scaleVertices(const LevelVertex* stored, int count, float scale, b2Vec2* out) {
    // Vertices past the 64th are dropped, so the fixed buffers of the callers cannot overflow.
    // Callers must pass on the returned count, not the stored one.
    const int n = std::min(count, kMaxVertices);
    for (int i = 0; i < n; ++i)
        out[i] = b2Vec2(stored[i].x * scale, stored[i].y * scale);
    return n;
}

}  // namespace

dataLevelLayer::dataLevelLayer(int level) : content_(levelData(level)) {}

void dataLevelLayer::createLevel() {
    if (!content_)
        return;
    // With 3 pieces the first three tests pass and pieces 0, 1 and 2 are built. At most five are.
    const int pieces = content_->pieceCount;
    if (pieces > 0)
        createGround_1();
    if (pieces > 1)
        createGround_2();
    if (pieces > 2)
        createGround_3();
    if (pieces > 3)
        createGround_4();
    if (pieces > 4)
        createGround_5();
    addGoodsRand(content_->cargo);
}

std::uint32_t dataLevelLayer::contentDigest() const {
    return content_ ? levelDigest(content_->number) : 0;
}

void dataLevelLayer::createGround_1() {
    handOverPiece(0);
}
void dataLevelLayer::createGround_2() {
    handOverPiece(1);
}
void dataLevelLayer::createGround_3() {
    handOverPiece(2);
}
void dataLevelLayer::createGround_4() {
    handOverPiece(3);
}
void dataLevelLayer::createGround_5() {
    handOverPiece(4);
}

void dataLevelLayer::handOverPiece(int index) {
    // The `createGround_` methods are public, so the index is checked here too.
    if (!content_ || index >= content_->pieceCount)
        return;
    const GroundPieceData& piece = content_->pieces[index];
    const float scale = content_->scale;
    b2Vec2 vertices[kMaxVertices];
    const int count = scaleVertices(piece.vertices, piece.count, scale, vertices);
    generateHillsFromVerts(vertices, count,
                           engine::Size(piece.frameWidth * scale, piece.frameHeight * scale));
}

void moduleLevelLayer::createModules() {
    const LevelData* data = content();
    if (!data)
        return;
    for (int m = 0; m < data->moduleCount; ++m) {
        const ModuleData& module = data->modules[m];
        b2Vec2 vertices[kMaxVertices];
        // The factor is fixed, whatever the level's own scale: a stored frame 200 wide becomes
        // 100.
        const int count = scaleVertices(module.vertices, module.count, kModuleScale, vertices);
        addDynamicModule(
            vertices, count,
            engine::Size(module.frameWidth * kModuleScale, module.frameHeight * kModuleScale),
            engine::Point(module.offsetX * kModuleScale, module.offsetY * kModuleScale),
            module.type);
    }
}
