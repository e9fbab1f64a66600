#pragma once

#include <array>
#include <cstdint>

#include <optional>

#include "engine/MenuFocus.h"
#include "host/desktop/ControlSink.h"
#include "host/runner/KeyboardControls.h"
#include "host/runner/ReplayWatch.h"

namespace engine {
class Scene;
}

/// What the desktop's keys and pads do to the game. In a running level the drive controls go
/// through KeyboardControls, as the keyboard bot's do, and the stick tilts; on every other
/// screen (the result overlay too) they move a focus between the buttons and press presses
/// the focused one, while touches keep working as they do. The back control is the phone's
/// back key. Pause, like the window going to the background, pauses the director and the
/// music; the game resumes only when neither holds it. While a level is paused the drive
/// controls move the focus over the HUD's buttons and press presses one, so restart and exit
/// need no pointer; pressing one resumes the game. On a result screen the watch control
/// plays the attempt again (ReplayWatch); while it plays, only pause and back (which ends
/// it) do anything.
class DesktopControls final : public ControlSink {
  public:
    DesktopControls() = default;
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    void hold(DesktopControl control, ControlSource source, bool down) override;
    void setStickTilt(double tilt) override;
    /// A held key's repeat: in menus a drive control moves the focus once more.
    void repeat(DesktopControl control);

    /// Once a frame, before the game runs one of `seconds`: follows the screen on show
    /// (driving or menus), moves the keys' tilt along its ramp and sends the tilt, or gives
    /// the watched attempt its input.
    void beforeFrame(double seconds);
    /// The time step the next frame must have instead of the host's: while watching, the
    /// recorded one.
    std::optional<double> frameTime() const { return watch_.frameTime(); }
    /// Lets the focused button go: the mouse was used, or the run ends.
    void dropFocus();
    /// The window was minimised or lost the focus (`background`), or came back.
    void setWindowBackground(bool background);

    /// The director and music stand still, for the pause control or the window.
    bool gamePaused() const { return gamePaused_; }
    /// True while a level is being driven: the drive controls drive.
    bool driving() const { return driving_; }
    /// True while an attempt is being watched again; the player's input is kept from it.
    bool watching() const { return watch_.watching(); }
    const engine::MenuFocus& focus() const { return focus_; }
    const KeyboardControls& keyboard() const { return keyboard_; }

  private:
    bool held(DesktopControl control) const { return held_[static_cast<int>(control)] != 0; }
    /// Brings the drive keys in line with what is held now (all let go outside a level).
    void updateDriveKeys();
    void follow();
    /// Moves the focus the way of one of the four drive controls.
    void moveFocus(DesktopControl control);
    /// What `control` does while a level is paused: moves the focus or presses the focused
    /// button.
    void focusPausedLevel(DesktopControl control);
    /// Drags a finger across the window, for a screen that scrolls under a swipe.
    void swipe(bool towardsRight);
    void updatePause();
    /// The options control while a level is paused: the options open over it, which must take
    /// input, so the pause lifts until the level is back.
    void openOptionsOverPause();

    KeyboardControls keyboard_;
    engine::MenuFocus focus_;
    ReplayWatch watch_;
    std::array<uint8_t, desktopControlCount> held_{};  ///< one bit per ControlSource
    double stickTilt_ = 0;
    const engine::Scene* scene_ = nullptr;  ///< observed: the scene the focus belongs to
    bool driving_ = false;
    bool pausedByPlayer_ = false;
    bool pauseOnReturn_ = false;  ///< the options were opened over a paused level
    bool windowBackground_ = false;
    bool gamePaused_ = false;
};
