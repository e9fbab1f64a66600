#pragma once

#include "scene/mainSceneLayer.h"

struct LevelData;

/// The one implementation behind every level class: hands the level's stored ground pieces and
/// goods order to the builders. The level's number picks its built-in data.
class dataLevelLayer : public mainSceneLayer {
  public:
    /// Calls `createGround_1`, `createGround_2`, … for the level's pieces, then queues its goods.
    void createLevel() override;
    /// `levelDigest` of the level's number.
    std::uint32_t contentDigest() const override;

    /// Each hands one stored ground piece, × the level's authoring scale, to
    /// `generateHillsFromVerts`.
    void createGround_1();
    void createGround_2();
    void createGround_3();
    void createGround_4();
    void createGround_5();

  protected:
    explicit dataLevelLayer(int level);
    /// The level's built-in data; null for a number without a level.
    const LevelData* content() const { return content_; }

  private:
    void handOverPiece(int index);

    const LevelData* content_;
};

/// Levels with terrain modules (16 to 50) add them after the truck is built.
class moduleLevelLayer : public dataLevelLayer {
  public:
    /// Hands each stored module, halved, to `addDynamicModule` with its type.
    void createModules() override;

  protected:
    explicit moduleLevelLayer(int level) : dataLevelLayer(level) {}
};
