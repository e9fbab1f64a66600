/*
 * Reads one on/off key by scanning the settings text entry by entry; the file is read and parsed
 * anew on each lookup.
 */
#include "app/SwitchSetting.h"

#include "data/LinkSettings.h"

std::optional<bool> parseSwitchSetting(std::string_view text, std::string_view key,
                                       const std::string& sourceName) {
    std::optional<bool> result;
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (entry.key != key)
            return;
        if (std::optional<bool> parsed = parseSettingSwitch(entry.value)) {
            // A later valid value replaces this one, while a bad one leaves it: "on", then
            // "maybe", gives on.
            result = parsed;
        } else {
            // The key is a view that need not end in a null, so its length is passed.
            reportBadSettingsLine(sourceName, entry.line, "%.*s is neither on nor off; ignored",
                                  static_cast<int>(key.size()), key.data());
        }
    });
    return result;
}

bool switchSetting(std::string_view key, bool fallback) {
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path)) {
        if (std::optional<bool> value = parseSwitchSetting(*text, key, path))
            return *value;
    }
    return fallback;
}
