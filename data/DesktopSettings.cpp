#include "data/DesktopSettings.h"

#include <charconv>
#include <optional>

#include "data/LinkSettings.h"
#include "engine/AudioEngine.h"

namespace {

std::optional<int> parsePercent(std::string_view value) {
    int percent = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    if (error != std::errc() || end != value.data() + value.size() || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

}  // namespace

DesktopSettings parseDesktopSettings(std::string_view text, const std::string& sourceName) {
    namespace keys = desktopSettingKeys;
    DesktopSettings settings;
    struct Percent {
        const char* key;
        int* value;
    };
    struct Switch {
        const char* key;
        bool* value;
    };
    const Percent percents[] = {{keys::musicVolume, &settings.sound.musicVolume},
                                {keys::effectsVolume, &settings.sound.effectsVolume}};
    const Switch switches[] = {{keys::music, &settings.sound.musicOn},
                               {keys::effects, &settings.sound.effectsOn},
                               {keys::fullscreen, &settings.fullscreen}};
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (!entry.section.empty())
            return;
        for (const Percent& percent : percents) {
            if (entry.key != percent.key)
                continue;
            if (std::optional<int> parsed = parsePercent(entry.value)) {
                *percent.value = *parsed;
            } else {
                reportBadSettingsLine(sourceName, entry.line, "%s is not 0..100; ignored",
                                      percent.key);
            }
        }
        for (const Switch& setting : switches) {
            if (entry.key != setting.key)
                continue;
            if (std::optional<bool> parsed = parseSettingSwitch(entry.value)) {
                *setting.value = *parsed;
            } else {
                reportBadSettingsLine(sourceName, entry.line, "%s is neither on nor off; ignored",
                                      setting.key);
            }
        }
    });
    return settings;
}

DesktopSettings desktopSettings() {
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path))
        return parseDesktopSettings(*text, path);
    return {};
}

void applySoundSettings(const SoundSettings& sound) {
    engine::AudioEngine::shared().setBackgroundMusicVolume(sound.musicLevel());
    engine::AudioEngine::shared().setEffectsVolume(sound.effectsLevel());
}
