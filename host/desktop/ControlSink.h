#pragma once

#include "host/desktop/KeyBindings.h"

/// Which device holds a control; a control is held while any of them holds it.
enum class ControlSource { keyboard, gamepad };

/// Where the desktop's keyboard and gamepads send what the player does: the desktop's
/// controls in the game, a recorder in tests.
class ControlSink {
  public:
    virtual ~ControlSink() = default;
    /// `source` started (`down`) or stopped holding `control`. Each change comes once.
    virtual void hold(DesktopControl control, ControlSource source, bool down) = 0;
    /// The gamepad stick's tilt in g, 0 inside the dead zone; sent when it changes.
    virtual void setStickTilt(double tilt) = 0;
};
