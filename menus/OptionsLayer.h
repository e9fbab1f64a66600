#pragma once

#include "data/Captions.h"
#include "data/DesktopSettings.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

class ZoomButton;

namespace engine {
class Label;
class Scene;
}  // namespace engine

/// The desktop's options: music and effects volume (10 % steps, each with a mute), language,
/// ghost, fullscreen and the keys, one row each, every change applied and saved to the
/// settings file at once. It is shown over the main menu or a paused level, which wait aside
/// as they are until the back key or its back button returns to them. Fullscreen and keys
/// need the host's window (`windowOptions`); without one their rows are left out.
class OptionsLayer : public engine::Layer {
  public:
    /// A new initialised layer, autoreleased; null when initialisation fails.
    static OptionsLayer* create();
    /// A new scene holding a new layer; null on failure.
    static engine::Scene* scene();
    /// Shows the options over the screen on show, when it is the main menu or a level still
    /// being played and the desktop's edition runs; false (nothing changes) otherwise.
    static bool open();

    bool init() override;
    /// Every frame: follows what the host changed (a key chosen, F11).
    void tick(float dt);
    /// Back to the screen the options were opened over; the main menu is built anew when the
    /// language changed.
    void keyBackClicked() override;

    void actionMusicDown(engine::Ref* sender);
    void actionMusicUp(engine::Ref* sender);
    void actionMusicMute(engine::Ref* sender);
    void actionEffectsDown(engine::Ref* sender);
    void actionEffectsUp(engine::Ref* sender);
    void actionEffectsMute(engine::Ref* sender);
    /// 中文 and English, in turn.
    void actionLanguage(engine::Ref* sender);
    void actionGhost(engine::Ref* sender);
    void actionFullscreen(engine::Ref* sender);
    /// The keys row shows the previous or next control.
    void actionPreviousControl(engine::Ref* sender);
    void actionNextControl(engine::Ref* sender);
    /// The next key pressed becomes the shown control's.
    void actionChooseKey(engine::Ref* sender);
    void actionDefaultKeys(engine::Ref* sender);
    void actionBack(engine::Ref* sender);

  private:
    /// A caption on the left of the row at height `row` (0 the top one).
    engine::Label* addRowLabel(int row);
    /// A board button at `x` (a fraction of the width) on row `row`.
    ZoomButton* addButton(int row, float x, engine::MenuHandler handler);
    /// An arrow button (left or right) at `x` on row `row`.
    void addArrow(int row, float x, bool right, engine::MenuHandler handler);
    /// Every caption from the state, in the language in effect.
    void refresh();
    void changeSound(int musicStep, int effectsStep, bool toggleMusic, bool toggleEffects);
    void stepControl(int step);

    SoundSettings sound_;
    Language languageAtOpen_ = Language::zh;
    bool overMainMenu_ = false;
    int control_ = 0;  ///< the control the keys row shows
    int seenChanges_ = -1;
    engine::Label* title_ = nullptr;
    engine::Label* rowLabels_[6] = {};
    ZoomButton* musicValue_ = nullptr;
    ZoomButton* musicMute_ = nullptr;
    ZoomButton* effectsValue_ = nullptr;
    ZoomButton* effectsMute_ = nullptr;
    ZoomButton* languageValue_ = nullptr;
    ZoomButton* ghostValue_ = nullptr;
    ZoomButton* fullscreenValue_ = nullptr;
    ZoomButton* controlValue_ = nullptr;
    ZoomButton* keysValue_ = nullptr;
    ZoomButton* defaultsButton_ = nullptr;
    ZoomButton* backButton_ = nullptr;
    engine::Label* status_ = nullptr;
};
