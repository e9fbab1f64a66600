#pragma once

#include "data/GameManager.h"
#include "engine/Layer.h"
#include "engine/Types.h"

class LevelView;

/// The heads-up display over the game layer, as the layer sees it: the layer tells it what
/// happens in the level through these calls, and the HUD reads the layer through `LevelView`. The
/// game's HUD is `mainSceneHud` (overlays/); the game scene's factory joins the two.
class GameHud : public engine::Layer {
  public:
    /// Three board captions; called every frame by the game layer.
    virtual void setInfo(int goodsLeft, int requiredGoods, int clock) = 0;
    /// The truck's progress: 0 = start of the level, 1 = destination (not clamped).
    virtual void setWay(float fraction) = 0;
    /// A coin change of `amount` shown at `point` (screen points).
    virtual void changeCoins(engine::Point point, int amount) = 0;
    /// The clock has run out.
    virtual void showTimeOut() = 0;
    /// The time against the best run's ghost at a quarter, half or three quarters of the
    /// level, in seconds: negative when ahead of it.
    virtual void showGhostSplit(float seconds) = 0;
    /// The level is over: the result overlay for `result`.
    virtual void showPassLayer(const LevelResult& result) = 0;

    LevelView* gameLayer = nullptr;  ///< the game layer; not owned; set by the scene factory
};
