/*
 * Keeps one device's key or button codes as a list per control and looks them up both ways. The
 * constructor fills the lists with defaults; settings lines and single assignments then replace a
 * control's whole list through bind, which takes the given codes from the other controls. SDL
 * translates between codes and names, so the settings file and the text shown to the player use
 * the same names. Lookups by code scan the lists in enum order, which decides the answer where two
 * controls share a button.
 */
#include "host/desktop/KeyBindings.h"

#include <SDL.h>

#include <algorithm>

#include "data/Settings.h"
#include "data/SettingsText.h"
#include "engine/Log.h"

namespace {

// Indexed by the control's enum value, so the order must follow DesktopControl. A name left out
// would leave a null pointer at the end for controlNamed to compare with.
constexpr const char* settingNames[desktopControlCount] = {
    "right", "left",  "up",    "down",       "throttle",   "brake",   "press",
    "back",  "pause", "watch", "fullscreen", "screenshot", "options",
};

std::optional<DesktopControl> controlNamed(std::string_view name) {
    for (int i = 0; i < desktopControlCount; ++i) {
        if (sameNoCase(name, settingNames[i])) {
            return static_cast<DesktopControl>(i);
        }
    }
    return std::nullopt;
}

const char* codeName(BindingDevice device, int code) {
    if (device == BindingDevice::keyboard)
        return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
    // SDL gives null for a button it has no name for, and joinedNames cannot append a null to its
    // string.
    return name ? name : "";
}

/// The code of a key or button name; -1 for none.
int codeNamed(BindingDevice device, const std::string& name) {
    if (device == BindingDevice::keyboard) {
        const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
        // SDL's unknown scancode is 0 but its invalid button is -1; mapping the first to -1 lets
        // apply test both devices with one check for a negative code.
        return scancode == SDL_SCANCODE_UNKNOWN ? -1 : scancode;
    }
    return SDL_GameControllerGetButtonFromString(name.c_str());
}

std::string joinedNames(BindingDevice device, const std::vector<int>& codes,
                        const char* separator) {
    std::string names;
    for (int code : codes) {
        if (!names.empty())
            names += separator;
        names += codeName(device, code);
    }
    return names;
}

}  // namespace

KeyBindings::KeyBindings(BindingDevice device) : device_(device) {
    if (device == BindingDevice::pad) {
        // A drives in a level and presses in the menus, which never meet.
        const std::pair<DesktopControl, int> padDefaults[] = {
            {DesktopControl::throttle, SDL_CONTROLLER_BUTTON_A},
            {DesktopControl::press, SDL_CONTROLLER_BUTTON_A},
            {DesktopControl::brake, SDL_CONTROLLER_BUTTON_B},
            {DesktopControl::back, SDL_CONTROLLER_BUTTON_BACK},
            {DesktopControl::pause, SDL_CONTROLLER_BUTTON_START},
            {DesktopControl::watch, SDL_CONTROLLER_BUTTON_Y},
            {DesktopControl::up, SDL_CONTROLLER_BUTTON_DPAD_UP},
            {DesktopControl::down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {DesktopControl::left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
            {DesktopControl::right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        };
        // Written straight into the lists, since bind would take A away from throttle as soon as
        // press got it.
        for (const auto& [control, button] : padDefaults)
            keys_[static_cast<int>(control)].push_back(button);
        return;
    }
    bind(DesktopControl::right, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});
    bind(DesktopControl::left, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
    bind(DesktopControl::up, {SDL_SCANCODE_UP, SDL_SCANCODE_W});
    bind(DesktopControl::down, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S});
    bind(DesktopControl::press, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER});
    bind(DesktopControl::back, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE});
    bind(DesktopControl::pause, {SDL_SCANCODE_P});
    bind(DesktopControl::watch, {SDL_SCANCODE_R});
    bind(DesktopControl::fullscreen, {SDL_SCANCODE_F11});
    bind(DesktopControl::screenshot, {SDL_SCANCODE_F12});
    bind(DesktopControl::options, {SDL_SCANCODE_O});
}

// Replaces the control's list rather than adding to it. The codes are taken away first, because
// the search reads the same vector that the last line moves from. An empty list takes nothing from
// the other controls and just leaves this one without keys.
void KeyBindings::bind(DesktopControl control, std::vector<int> scancodes) {
    for (std::vector<int>& other : keys_) {
        std::erase_if(other, [&](int key) {
            return std::find(scancodes.begin(), scancodes.end(), key) != scancodes.end();
        });
    }
    keys_[static_cast<int>(control)] = std::move(scancodes);
}

void KeyBindings::apply(std::string_view settingsText, const std::string& sourceName) {
    // Kept to tell a control that loses its last key here from one that had none to begin with,
    // such as the keyboard's throttle, which is not worth a log line.
    const std::array<std::vector<int>, desktopControlCount> before = keys_;
    forEachSetting(settingsText, [&](const SettingsEntry& entry) {
        const std::string_view section = settingsSection(device_);
        if (!sameNoCase(entry.section, section))
            return;
        const std::string key(entry.key);
        const std::optional<DesktopControl> control = controlNamed(entry.key);
        if (!control) {
            reportBadSettingsLine(sourceName, entry.line, "no control \"%s\" in [%s]; ignored",
                                  key.c_str(), section.data());
            return;
        }
        std::vector<int> scancodes;
        std::string unknown;  // the line's unknown names, quoted, for its one log line
        int unknownCount = 0;
        std::string_view rest = entry.value;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string name(trimmed(rest.substr(0, comma)));
            // Without a comma the whole rest is consumed, which ends the loop. "Right, L" yields
            // "Right", then "L" with its space trimmed; "Right,,L" yields the same two, as the
            // empty piece is skipped.
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            if (name.empty())
                continue;
            const int scancode = codeNamed(device_, name);
            if (scancode < 0) {
                unknown += (unknownCount++ ? ", \"" : "\"") + name + "\"";
            } else if (std::find(scancodes.begin(), scancodes.end(), scancode) == scancodes.end()) {
                scancodes.push_back(scancode);
            }
        }
        if (unknownCount) {
            reportBadSettingsLine(sourceName, entry.line, "unknown %s name%s %s for %s; ignored",
                                  codeWord(device_), unknownCount > 1 ? "s" : "", unknown.c_str(),
                                  key.c_str());
        }
        // A line of misspelt names must not leave the player without a way to drive.
        if (scancodes.empty() && unknownCount)
            return;
        // Lines take effect in order, so a later one wins: after "left = Q", the line "pause = Q"
        // leaves left with no key, which the check at the end logs.
        bind(*control, std::move(scancodes));
    });
    // An empty value, or keys given away to other controls, can leave one with none.
    for (int i = 0; i < desktopControlCount; ++i) {
        if (!before[i].empty() && keys_[i].empty()) {
            engine::log("settings: %s: [%s] leaves %s without a %s", sourceName.c_str(),
                        settingsSection(device_), settingNames[i], codeWord(device_));
        }
    }
}

KeyBindings KeyBindings::fromSettingsFile(BindingDevice device) {
    // Starting from the defaults lets a control that the file does not mention keep its keys,
    // except those the file gives to another.
    KeyBindings bindings(device);
    const Settings& settings = Settings::file();
    if (settings.present())
        bindings.apply(settings.text(), settings.sourceName());
    return bindings;
}

std::optional<DesktopControl> KeyBindings::assign(DesktopControl control, int scancode) {
    std::optional<DesktopControl> from;
    // Searched before bind, which erases the key from its old owner. The search stops at the first
    // owner but bind clears them all: giving the pad's A to brake returns throttle, yet press
    // loses the button too.
    for (int i = 0; i < desktopControlCount && !from; ++i) {
        const std::vector<int>& keys = keys_[i];
        if (i != static_cast<int>(control) &&
            std::find(keys.begin(), keys.end(), scancode) != keys.end()) {
            from = static_cast<DesktopControl>(i);
        }
    }
    bind(control, {scancode});
    return from;
}

const char* KeyBindings::settingsSection(BindingDevice device) {
    return device == BindingDevice::keyboard ? "keys" : "pad";
}

const char* KeyBindings::codeWord(BindingDevice device) {
    return device == BindingDevice::keyboard ? "key" : "button";
}

std::string KeyBindings::settingValue(DesktopControl control) const {
    return joinedNames(device_, keys(control), ", ");
}

// With the pad's defaults A gives throttle, at index 4, and not press, at index 6.
std::optional<DesktopControl> KeyBindings::controlFor(int scancode) const {
    for (int i = 0; i < desktopControlCount; ++i) {
        const std::vector<int>& keys = keys_[i];
        if (std::find(keys.begin(), keys.end(), scancode) != keys.end())
            return static_cast<DesktopControl>(i);
    }
    return std::nullopt;
}

std::string KeyBindings::keyNames(DesktopControl control) const {
    return joinedNames(device_, keys(control), " / ");
}

const char* KeyBindings::settingName(DesktopControl control) {
    return settingNames[static_cast<int>(control)];
}
