#pragma once

#include <string>
#include <string_view>

/// The sound as the desktop's options screen leaves it in the settings file: each of music and
/// effects has a volume (`music_volume`, `effects_volume`: 0..100 %) and a switch (`music`,
/// `effects`: on/off) that mutes it without losing the volume.
struct SoundSettings {
    int musicVolume = 100;  ///< percent
    bool musicOn = true;
    int effectsVolume = 100;  ///< percent
    bool effectsOn = true;

    /// The audio engine's volume, 0..1, for music or effects.
    float musicLevel() const { return musicOn ? static_cast<float>(musicVolume) / 100 : 0; }
    float effectsLevel() const { return effectsOn ? static_cast<float>(effectsVolume) / 100 : 0; }
};

/// The desktop's settings above any section: the sound and whether the window starts
/// fullscreen (`fullscreen`: on/off, off by default).
struct DesktopSettings {
    SoundSettings sound;
    bool fullscreen = false;
};

/// The last valid value of each key in settings text; a bad one gets a log line naming
/// `sourceName` and the line number and leaves the default.
DesktopSettings parseDesktopSettings(std::string_view text, const std::string& sourceName);
/// The same for the settings file (`settingsFilePath`); the defaults without one.
DesktopSettings desktopSettings();

/// Gives the audio engine the sound's music and effects volumes.
void applySoundSettings(const SoundSettings& sound);

/// The names of the keys, as the options screen writes them.
namespace desktopSettingKeys {
inline constexpr const char* musicVolume = "music_volume";
inline constexpr const char* music = "music";
inline constexpr const char* effectsVolume = "effects_volume";
inline constexpr const char* effects = "effects";
inline constexpr const char* fullscreen = "fullscreen";
inline constexpr const char* language = "language";
inline constexpr const char* ghost = "ghost";
}  // namespace desktopSettingKeys
