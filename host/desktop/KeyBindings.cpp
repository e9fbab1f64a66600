#include "host/desktop/KeyBindings.h"

#include <SDL.h>

#include <strings.h>
#include <algorithm>

#include "data/LinkSettings.h"
#include "engine/Log.h"

namespace {

constexpr const char* settingNames[desktopControlCount] = {
    "right", "left", "up",    "down",  "throttle",   "brake",
    "press", "back", "pause", "watch", "fullscreen", "screenshot",
};

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<DesktopControl> controlNamed(std::string_view name) {
    for (int i = 0; i < desktopControlCount; ++i) {
        if (name.size() == std::char_traits<char>::length(settingNames[i]) &&
            strncasecmp(name.data(), settingNames[i], name.size()) == 0) {
            return static_cast<DesktopControl>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

KeyBindings::KeyBindings() {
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
}

void KeyBindings::bind(DesktopControl control, std::vector<int> scancodes) {
    for (std::vector<int>& other : keys_) {
        std::erase_if(other, [&](int key) {
            return std::find(scancodes.begin(), scancodes.end(), key) != scancodes.end();
        });
    }
    keys_[static_cast<int>(control)] = std::move(scancodes);
}

void KeyBindings::apply(std::string_view settingsText, const std::string& sourceName) {
    const std::array<std::vector<int>, desktopControlCount> before = keys_;
    forEachSetting(settingsText, [&](const SettingsEntry& entry) {
        if (entry.section.size() != 4 || strncasecmp(entry.section.data(), "keys", 4) != 0)
            return;
        const std::string key(entry.key);
        const std::optional<DesktopControl> control = controlNamed(entry.key);
        if (!control) {
            reportBadSettingsLine(sourceName, entry.line, "no control \"%s\" in [keys]; ignored",
                                  key.c_str());
            return;
        }
        std::vector<int> scancodes;
        std::string unknown;  // the line's unknown names, quoted, for its one log line
        int unknownCount = 0;
        std::string_view rest = entry.value;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string name(trim(rest.substr(0, comma)));
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            if (name.empty())
                continue;
            const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
            if (scancode == SDL_SCANCODE_UNKNOWN) {
                unknown += (unknownCount++ ? ", \"" : "\"") + name + "\"";
            } else if (std::find(scancodes.begin(), scancodes.end(), scancode) == scancodes.end()) {
                scancodes.push_back(scancode);
            }
        }
        if (unknownCount) {
            reportBadSettingsLine(sourceName, entry.line, "unknown key name%s %s for %s; ignored",
                                  unknownCount > 1 ? "s" : "", unknown.c_str(), key.c_str());
        }
        // A line of misspelt names must not leave the player without a way to drive.
        if (scancodes.empty() && unknownCount)
            return;
        bind(*control, std::move(scancodes));
    });
    // An empty value, or keys given away to other controls, can leave one with none.
    for (int i = 0; i < desktopControlCount; ++i) {
        if (!before[i].empty() && keys_[i].empty()) {
            engine::log("settings: %s: [keys] leaves %s without a key", sourceName.c_str(),
                        settingNames[i]);
        }
    }
}

KeyBindings KeyBindings::fromSettingsFile() {
    KeyBindings bindings;
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path))
        bindings.apply(*text, path);
    return bindings;
}

std::optional<DesktopControl> KeyBindings::controlFor(int scancode) const {
    for (int i = 0; i < desktopControlCount; ++i) {
        const std::vector<int>& keys = keys_[i];
        if (std::find(keys.begin(), keys.end(), scancode) != keys.end())
            return static_cast<DesktopControl>(i);
    }
    return std::nullopt;
}

std::string KeyBindings::keyNames(DesktopControl control) const {
    std::string names;
    for (int scancode : keys(control)) {
        if (!names.empty())
            names += " / ";
        names += SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
    return names;
}

const char* KeyBindings::settingName(DesktopControl control) {
    return settingNames[static_cast<int>(control)];
}
