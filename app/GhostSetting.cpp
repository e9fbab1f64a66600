#include "app/GhostSetting.h"

#include "data/LinkSettings.h"

namespace {

constexpr const char* ghostKey = "ghost";

std::optional<bool> parseSwitch(std::string_view value) {
    for (std::string_view on : {"on", "true", "yes", "1"}) {
        if (value == on)
            return true;
    }
    for (std::string_view off : {"off", "false", "no", "0"}) {
        if (value == off)
            return false;
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> parseGhostSetting(std::string_view text, const std::string& sourceName) {
    std::optional<bool> ghost;
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (entry.key != ghostKey)
            return;
        if (std::optional<bool> parsed = parseSwitch(entry.value)) {
            ghost = parsed;
        } else {
            reportBadSettingsLine(sourceName, entry.line, "ghost is neither on nor off; ignored");
        }
    });
    return ghost;
}

bool ghostSetting() {
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path)) {
        if (std::optional<bool> ghost = parseGhostSetting(*text, path))
            return *ghost;
    }
    return true;
}
