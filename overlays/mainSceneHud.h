#pragma once

#include <vector>

#include "engine/Sprite.h"
#include "scene/GameHud.h"

class ZoomButton;

/// The game scene's top layer: level, coin, cargo and clock boards, restart and exit buttons,
/// the progress bar with the terrain miniature, floating coin texts, and the result overlay
/// when the level ends. Positions are screen points; the camera never moves it.
class mainSceneHud final : public GameHud {
  public:
    /// The HUD of `level` (1..50); null when the initialisation fails.
    static mainSceneHud* create(int level);
    using GameHud::init;
    bool init(int level);

    /// Three board captions; called every frame by the game layer. A board is re-captioned
    /// only when its numbers changed.
    void setInfo(int goodsLeft, int requiredGoods, int clock) override;
    /// Moves the small truck: 0 = start of the level, 1 = destination (not clamped).
    void setWay(float fraction) override;
    /// A floating coin-change text at `point` (screen points).
    void changeCoins(engine::Point point, int amount) override;
    /// "时间到" in the middle of the screen, growing and fading over 3 s.
    void showTimeOut() override;
    /// The time against the best run's ghost at a quarter, half or three quarters of the
    /// level: "-1.2 s" (ahead, green) or "+0.8 s" (behind, red) under the boards, fading out.
    void showGhostSplit(float seconds) override;
    /// Disables the HUD's items and adds the result overlay.
    void showPassLayer(const LevelResult& result) override;
    /// Enables or disables the four boards and both buttons.
    void enableButtons(bool flag);

    /// The same level again, once, while the level runs.
    void actionRestart(engine::Ref* sender);
    /// The main menu, once, while the level runs.
    void actionExit(engine::Ref* sender);
    /// The boards' callback; does nothing.
    void actionNod(engine::Ref* sender);

    /// Draws the terrain miniature between the progress board and the small truck.
    void draw(engine::Renderer& renderer) override;

    ZoomButton* levelBoard = nullptr;
    ZoomButton* coinsBoard = nullptr;
    ZoomButton* cargoBoard = nullptr;
    ZoomButton* clockBoard = nullptr;
    ZoomButton* restartButton = nullptr;
    ZoomButton* exitButton = nullptr;
    engine::Sprite* progressBoard = nullptr;
    engine::Sprite* progressTruck = nullptr;
    /// Level 1's help picture (a child); null on other levels.
    engine::Sprite* helpSprite = nullptr;

  private:
    int level_ = 0;  ///< the level on show, which restart plays again
    /// Ends the level for restart or exit: false when it has already ended (or there is no
    /// game layer), so only the first tap leaves.
    bool endLevelOnce();
    /// The desktop's caption under the cargo board, saying which number is which.
    void addCargoBoardLabel();

    std::vector<float> lineBuffer_;  ///< the miniature as float pairs, reused every frame

    /// The numbers the boards show since the first `setInfo`.
    struct ShownInfo {
        int goodsLeft = 0;
        int requiredGoods = 0;
        int clock = 0;
        int coins = 0;
    };
    ShownInfo shown_;
    bool infoShown_ = false;
};
