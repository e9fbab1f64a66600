#pragma once

#include <string>

/// What the options screen asks of a host with a window and keys (the desktop's). Hosts
/// without one set none, and the screen leaves those rows out. Controls are numbered from 0;
/// their names are the settings file's (`[keys]`).
class WindowOptions {
  public:
    virtual ~WindowOptions() = default;

    virtual bool fullscreen() const = 0;
    /// Switches the window and keeps the choice in the settings file.
    virtual void setFullscreen(bool on) = 0;

    virtual int controlCount() const = 0;
    /// The control's name in the settings file ("right").
    virtual const char* controlName(int control) const = 0;
    /// Its keys' names joined by " / " ("Right / D"); empty without keys.
    virtual std::string keyNames(int control) const = 0;
    /// Its gamepad buttons' names, the same way ("dpright").
    virtual std::string padNames(int control) const = 0;
    /// The next key or pad button pressed (Escape calls it off) becomes the control's only
    /// key or button and is kept in the settings file; one another control had is taken from
    /// it (`takenFrom`).
    virtual void chooseKey(int control) = 0;
    /// True from `chooseKey` until the key comes or the choice is called off.
    virtual bool choosingKey() const = 0;
    /// The control the last chosen key was taken from, or -1.
    virtual int takenFrom() const = 0;
    /// The name of the last key or button chosen ("K", "y").
    virtual std::string chosenName() const = 0;
    /// Every control back to its default keys and buttons; the settings file's `[keys]` and
    /// `[pad]` lines go.
    virtual void restoreDefaultKeys() = 0;
    /// Goes up with every change of the above, so a screen redraws only on change.
    virtual int changes() const = 0;
};

/// The host's options, or null. Not owned; the host clears it before it goes.
WindowOptions* windowOptions();
void setWindowOptions(WindowOptions* options);
