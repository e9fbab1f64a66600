#include "host/desktop/DesktopOptions.h"

#include <SDL.h>

#include "data/DesktopSettings.h"
#include "data/SettingsFile.h"

namespace {

constexpr const char* keysSection = "keys";

}  // namespace

DesktopOptions::DesktopOptions(KeyBindings& bindings, std::function<void()> keysChanged)
    : bindings_(bindings), keysChanged_(std::move(keysChanged)) {
    setWindowOptions(this);
}

DesktopOptions::~DesktopOptions() {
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
    const auto control = static_cast<DesktopControl>(choosing_);
    choosing_ = -1;
    ++changes_;
    if (scancode == SDL_SCANCODE_ESCAPE)
        return true;
    const std::optional<DesktopControl> from = bindings_.assign(control, scancode);
    takenFrom_ = from ? static_cast<int>(*from) : -1;
    std::vector<SettingsChange> changes = {
        {keysSection, KeyBindings::settingName(control), bindings_.settingValue(control)}};
    // The control that lost the key keeps what it has left, also after a restart.
    if (from)
        changes.push_back(
            {keysSection, KeyBindings::settingName(*from), bindings_.settingValue(*from)});
    saveSettings(changes);
    keysChanged_();
    return true;
}

void DesktopOptions::restoreDefaultKeys() {
    bindings_ = KeyBindings();
    std::vector<SettingsChange> changes;
    for (int i = 0; i < desktopControlCount; ++i)
        changes.push_back({keysSection, controlName(i), "", true});
    saveSettings(changes);
    choosing_ = -1;
    takenFrom_ = -1;
    ++changes_;
    keysChanged_();
}
