/*
 * Keeps the window mode and both binding tables in step with the settings file and the options
 * screen. A key choice runs in two steps: chooseKey() arms choosing_, then takeKey() or
 * takePadButton() spends it through take(), which rebinds, saves and calls keysChanged_. Each of
 * these steps raises changes_, as a mode switch and a restore do, so a caller can compare counts
 * to learn that what it shows is out of date.
 */
#include "host/desktop/DesktopOptions.h"

#include <SDL.h>

#include "data/DesktopSettings.h"
#include "data/SettingsFile.h"

DesktopOptions::DesktopOptions(KeyBindings& keys, KeyBindings& pad,
                               std::function<void()> keysChanged)
    : bindings_(keys), pad_(pad), keysChanged_(std::move(keysChanged)) {
    setWindowOptions(this);
}

DesktopOptions::~DesktopOptions() {
    // Another instance may have registered since; its registration must survive this one's end.
    if (windowOptions() == this)
        setWindowOptions(nullptr);
}

void DesktopOptions::setWindow(SDL_Window* window) {
    window_ = window;
    fullscreen_ = window ? fullscreen() : desktopSettings().fullscreen;
}

bool DesktopOptions::fullscreen() const {
    if (!window_)
        return fullscreen_;
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so a non-zero test reports
    // either kind as fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopOptions::setFullscreen(bool on) {
    fullscreen_ = on;
    if (window_)
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    saveSettings({{"", desktopSettingKeys::fullscreen, on ? "on" : "off"}});
    ++changes_;
}

const char* DesktopOptions::controlName(int control) const {
    return KeyBindings::settingName(static_cast<DesktopControl>(control));
}

std::string DesktopOptions::keyNames(int control) const {
    return bindings_.keyNames(static_cast<DesktopControl>(control));
}

std::string DesktopOptions::padNames(int control) const {
    return pad_.keyNames(static_cast<DesktopControl>(control));
}

void DesktopOptions::chooseKey(int control) {
    if (control < 0 || control >= desktopControlCount)
        return;
    choosing_ = control;
    takenFrom_ = -1;
    ++changes_;
}

bool DesktopOptions::takeKey(int scancode) {
    if (choosing_ < 0)
        return false;
    if (scancode == SDL_SCANCODE_ESCAPE) {
        // takenFrom_ needs no reset here, as chooseKey() already set it to -1.
        choosing_ = -1;
        ++changes_;
    } else {
        take(bindings_, BindingDevice::keyboard, scancode);
    }
    return true;
}

bool DesktopOptions::takePadButton(int button) {
    if (choosing_ < 0)
        return false;
    // No pad button calls the choice off; each one is taken as the new binding, and Escape on the
    // keyboard cancels.
    take(pad_, BindingDevice::pad, button);
    return true;
}

void DesktopOptions::take(KeyBindings& bindings, BindingDevice device, int code) {
    const auto control = static_cast<DesktopControl>(choosing_);
    // Cleared only after its value is copied to control, and before keysChanged_ runs, so the
    // callback finds no choice pending.
    choosing_ = -1;
    ++changes_;
    const std::optional<DesktopControl> from = bindings.assign(control, code);
    takenFrom_ = from ? static_cast<int>(*from) : -1;
    chosenName_ = bindings.settingValue(control);
    const char* section = KeyBindings::settingsSection(device);
    std::vector<SettingsChange> changes = {
        {section, KeyBindings::settingName(control), bindings.settingValue(control)}};
    // The control that lost the key keeps what it has left, also after a restart.
    if (from)
        changes.push_back({section, KeyBindings::settingName(*from), bindings.settingValue(*from)});
    saveSettings(changes);
    keysChanged_();
}

void DesktopOptions::restoreDefaultKeys() {
    // Both members are references, so this overwrites the caller's own tables and whoever else
    // reads them sees the defaults.
    bindings_ = KeyBindings(BindingDevice::keyboard);
    pad_ = KeyBindings(BindingDevice::pad);
    std::vector<SettingsChange> changes;
    for (BindingDevice device : {BindingDevice::keyboard, BindingDevice::pad}) {
        // A control has the same name for both devices; the section alone tells the two entries
        // apart.
        for (int i = 0; i < desktopControlCount; ++i)
            changes.push_back({KeyBindings::settingsSection(device), controlName(i), "", true});
    }
    saveSettings(changes);
    choosing_ = -1;
    takenFrom_ = -1;
    ++changes_;
    keysChanged_();
}
