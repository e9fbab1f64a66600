#pragma once

#include "data/GameManager.h"
#include "engine/Layer.h"

/// The overlay over a finished level: the outcome's notice, up to three stars and four ways
/// on (next level or menu, retry, garage, level select), for one level's result; the HUD adds
/// it at z-order 100.
class PassLevelLayer : public engine::Layer {
  public:
    /// A new initialised overlay for `result`, autoreleased; null when initialisation fails.
    static PassLevelLayer* create(const LevelResult& result);
    using engine::Layer::init;
    bool init(const LevelResult& result);

    /// The four buttons, which slide up from below the screen.
    void setupMenu();
    /// The outcome's picture (and the last level's badge), sliding down from above.
    void showNotice();
    /// Three stars, lit by the level's score, fading in one after another.
    void showStars();

    /// After a pass of levels 1..49 the next level, otherwise the main menu.
    void actionFirst(engine::Ref* sender);
    /// The same level again.
    void actionSecond(engine::Ref* sender);
    /// The garage shop.
    void actionThird(engine::Ref* sender);
    /// Level select.
    void actionForth(engine::Ref* sender);
    /// Turns the back key on.
    void setKeypad();
    /// The main menu.
    void keyBackClicked() override;

  private:
    LevelResult result_;
};
