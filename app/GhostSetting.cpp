#include "app/GhostSetting.h"

#include "data/LinkSettings.h"

namespace {

constexpr const char* ghostKey = "ghost";

}  // namespace

std::optional<bool> parseGhostSetting(std::string_view text, const std::string& sourceName) {
    std::optional<bool> ghost;
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (entry.key != ghostKey)
            return;
        if (std::optional<bool> parsed = parseSettingSwitch(entry.value)) {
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
