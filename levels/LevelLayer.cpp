/*
 * Builds a level's ground, goods and terrain modules from its `LevelData`, scaling the stored
 * vertices and frames and passing them to the session and to the base class. Layers come from the
 * factories, which all go through `initialised`; `createPlayedLevelLayer` chooses between a level
 * file and a built-in level. The layer holds only a reference, so replacing the played file while
 * its layer lives would leave that reference dangling.
 */
#include "levels/LevelLayer.h"

#include <algorithm>

#include <box2d/b2_math.h>

#include "levels/LevelData.h"
#include "levels/LevelDigest.h"
#include "levels/PlayedLevelFile.h"

namespace {

// Room for the largest stored piece or module (45 vertices).
constexpr int kMaxVertices = 64;
// Modules are stored at twice their size, like the pieces of most levels.
constexpr float kModuleScale = 0.5f;

// Writes at most `kMaxVertices` entries, drops the rest and returns how many it wrote; `out` needs
// room for that many.
int scaleVertices(const LevelVertex* stored, int count, float scale, b2Vec2* out) {
    const int n = std::min(count, kMaxVertices);
    for (int i = 0; i < n; ++i)
        out[i] = b2Vec2(stored[i].x * scale, stored[i].y * scale);
    return n;
}

}  // namespace

namespace {

LevelLayer* initialised(LevelLayer* layer) {
    if (!layer->init()) {
        // Gives up the reference from `new`, as no one else will get the layer.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

LevelLayer* LevelLayer::create(const LevelData& data) {
    return initialised(new LevelLayer(data, false));
}

LevelLayer* LevelLayer::createFromFile(const LevelData& data) {
    return initialised(new LevelLayer(data, true));
}

LevelLayer* createPlayedLevelLayer(int level) {
    // A level file being played takes precedence, whatever `level` is.
    if (const LevelFile* file = playedLevelFile())
        return LevelLayer::createFromFile(file->data());
    return createLevelLayer(level);
}

LevelLayer* createLevelLayer(int level) {
    const LevelData* data = levelData(level);
    return data ? LevelLayer::create(*data) : nullptr;
}

void handOverGround(const LevelData& data, LevelSession& session) {
    for (int index = 0; index < data.pieceCount; ++index) {
        const GroundPieceData& piece = data.pieces[index];
        const float scale = data.scale;
        b2Vec2 vertices[kMaxVertices];
        // Vertices and frame take the same scale, so the piece keeps its place within its frame.
        const int count = scaleVertices(piece.vertices, piece.count, scale, vertices);
        session.generateHillsFromVerts(
            vertices, count, engine::Size(piece.frameWidth * scale, piece.frameHeight * scale));
    }
    session.addGoodsRand(data.cargo);
}

void LevelLayer::createLevel() {
    handOverGround(data_, session);
}

void LevelLayer::createModules() {
    if (data_.moduleCount == 0) {
        mainSceneLayer::createModules();
        return;
    }
    for (int m = 0; m < data_.moduleCount; ++m) {
        const ModuleData& module = data_.modules[m];
        b2Vec2 vertices[kMaxVertices];
        const int count = scaleVertices(module.vertices, module.count, kModuleScale, vertices);
        addDynamicModule(
            vertices, count,
            engine::Size(module.frameWidth * kModuleScale, module.frameHeight * kModuleScale),
            engine::Point(module.offsetX * kModuleScale, module.offsetY * kModuleScale),
            module.type);
    }
}

std::uint32_t LevelLayer::contentDigest() const {
    return levelDigest(data_);
}

const char* LevelLayer::levelFileName() const {
    // The null result is how a caller tells a built-in level from a file.
    return fromFile_ ? data_.name : nullptr;
}

const char* LevelLayer::name() const {
    return data_.name;
}
