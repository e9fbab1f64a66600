#pragma once

#include "scene/mainSceneLayer.h"

class LevelSession;
struct LevelData;

/// The game layer of a built-in level: hands the level's stored ground pieces, goods order and
/// terrain modules to the builders. Every level is this one class with its own data.
///
/// Old names: `particleLevel1` … `particleLevel50` and `dataLevelLayer`/`moduleLevelLayer`
/// are this class with each level's `LevelData` (the report still names the layer
/// "particleLevelN", from the data); `createGround_1` … `createGround_5` are the pieces
/// `handOverGround` hands over.
class LevelLayer final : public mainSceneLayer {
  public:
    /// A layer for `data` (static, outlives the layer), autoreleased and not yet built; null
    /// when the base initialisation fails.
    static LevelLayer* create(const LevelData& data);
    /// A layer for `data` read from a level file (which outlives the layer).
    static LevelLayer* createFromFile(const LevelData& data);

    /// `handOverGround` of the level's data.
    void createLevel() override;
    /// Hands each stored module, halved, to `addDynamicModule` with its type; a level without
    /// modules keeps the base's, which only logs.
    void createModules() override;
    /// `levelDigest` of the level's data.
    std::uint32_t contentDigest() const override;
    /// The data's name when it was read from a level file.
    const char* levelFileName() const override;

    /// The level's data.
    const LevelData& data() const { return data_; }
    /// The name the runner's reports give the layer ("particleLevel7").
    const char* name() const;

  private:
    LevelLayer(const LevelData& data, bool fromFile) : data_(data), fromFile_(fromFile) {}

    const LevelData& data_;
    bool fromFile_;
};

/// Hands `data`'s ground pieces in order, × the level's authoring scale, to `session`'s hill
/// line, then queues its goods (lrand48 draws their types).
void handOverGround(const LevelData& data, LevelSession& session);

/// The layer of built-in level `level` (1..50), autoreleased and not yet built; null for any
/// other number.
LevelLayer* createLevelLayer(int level);
/// The layer of the level file being played (`playedLevelFile`), else of built-in level
/// `level`; null when neither exists.
LevelLayer* createPlayedLevelLayer(int level);
