#pragma once

#include <array>
#include <cstdint>

#include "host/desktop/ControlSink.h"

struct _SDL_GameController;
union SDL_Event;

/// Gamepads through SDL's game controller API, plugged in and out at any time. The left
/// stick's x tilts the device (analog, with a dead zone), the right trigger or A holds the
/// right half (drive), the left trigger or B the left half (brake, reverse), the d-pad is the
/// four drive keys, A also presses the focused button, Back is the back key, Start pauses
/// and Y watches the attempt just ended again; the buttons can be changed (`[pad]`), the
/// stick and triggers can not. With several pads, a control is held while any pad
/// holds it. Needs SDL's game controller subsystem; SDL announces the pads already attached as
/// added.
class GamepadInput {
  public:
    /// Fraction of the stick's travel either side of the centre that sends no tilt.
    static constexpr double deadZone = 0.15;
    /// Fraction of a trigger's travel from which it holds its half.
    static constexpr double triggerPressed = 0.3;
    /// Pads followed at once; more are left alone.
    static constexpr int maxPads = 4;

    /// `sink` and `buttons` (the pad's bindings) must outlive this.
    GamepadInput(ControlSink& sink, double fullStickTilt, const KeyBindings& buttons);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Takes SDL's controller events (added, removed, axis, button); others are left alone.
    void handle(const SDL_Event& event);
    /// Closes every pad, letting go of what they held.
    void closeAll();
    int openCount() const;
    /// The tilt for a stick x of `axis` (−32768..32767).
    double stickTilt(int axis) const;

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1;  ///< SDL's joystick instance id
        std::array<bool, 32> buttons{};
        int16_t stickX = 0;
        int16_t leftTrigger = 0;
        int16_t rightTrigger = 0;
    };
    void add(int deviceIndex);
    void remove(int32_t id);
    /// The open pad of SDL joystick instance `id`, or null.
    Pad* padById(int32_t id);
    /// Tells the sink what changed in the held controls and the tilt over all pads.
    void report();

    ControlSink& sink_;
    const KeyBindings& buttons_;
    double fullStickTilt_;
    std::array<Pad, maxPads> pads_;
    std::array<bool, desktopControlCount> held_{};
    double tilt_ = 0;
};
