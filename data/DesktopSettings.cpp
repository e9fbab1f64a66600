/*
 * Fills the desktop's sound and fullscreen settings from a `Settings` object, through one reader
 * shared by the text and the settings file entry points. Reading leaves the audio engine alone;
 * the volumes reach it only when `applySoundSettings` is called.
 */
#include "data/DesktopSettings.h"

#include <optional>

#include "data/Settings.h"
#include "engine/AudioEngine.h"

namespace {

DesktopSettings readDesktopSettings(const Settings& file) {
    namespace keys = desktopSettingKeys;
    using Where = Settings::Where;
    DesktopSettings settings;
    struct Percent {
        const char* key;
        int* value;
    };
    struct Switch {
        const char* key;
        bool* value;
    };
    // Each row ties a key to the field it fills. An empty optional leaves that field untouched, so
    // `music_volume` stays at 100 when no value comes back.
    for (const Percent& percent : {Percent{keys::musicVolume, &settings.sound.musicVolume},
                                   Percent{keys::effectsVolume, &settings.sound.effectsVolume}}) {
        if (std::optional<int> value = file.percentValue(percent.key, Where::top))
            *percent.value = *value;
    }
    for (const Switch& setting : {Switch{keys::music, &settings.sound.musicOn},
                                  Switch{keys::effects, &settings.sound.effectsOn},
                                  Switch{keys::fullscreen, &settings.fullscreen}}) {
        if (std::optional<bool> value = file.switchValue(setting.key, Where::top))
            *setting.value = *value;
    }
    return settings;
}

}  // namespace

DesktopSettings parseDesktopSettings(std::string_view text, const std::string& sourceName) {
    return readDesktopSettings(Settings(std::string(text), sourceName));
}

DesktopSettings desktopSettings() {
    return readDesktopSettings(Settings::file());
}

void applySoundSettings(const SoundSettings& sound) {
    // A switched-off sound is sent as volume 0: music at 70 % goes out as 0.7, or as 0 when muted.
    engine::AudioEngine::shared().setBackgroundMusicVolume(sound.musicLevel());
    engine::AudioEngine::shared().setEffectsVolume(sound.effectsLevel());
}
