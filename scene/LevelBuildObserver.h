#pragma once

#include "engine/Types.h"

struct b2Vec2;

/// Told about the pieces a level hands to the builders, which leave no trace of their own
/// once the hill line and the module edges are made. Only the runner's level dump listens.
class LevelBuildObserver {
  public:
    virtual ~LevelBuildObserver() = default;
    /// One ground piece as handed to `generateHillsFromVerts` (metres; frame in points).
    virtual void groundPiece(const b2Vec2* vertices, int count, engine::Size frameSize) = 0;
    /// One module as handed to `addDynamicModule`, with its outline in level points.
    virtual void module(const b2Vec2* vertices, int count, engine::Size frameSize,
                        engine::Point offset, int type, const engine::Point* outline) = 0;
};
