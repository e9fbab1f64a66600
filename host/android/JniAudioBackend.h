#pragma once

#include <string>

#include "engine/AudioEngine.h"

namespace javaHost {
/// The engine's sound player on the Java side, with static playMusic(String, boolean),
/// stopMusic(), pauseMusic(), resumeMusic(), playEffect(String, boolean),
/// preloadEffect(String), setMusicVolume(float) and setEffectsVolume(float).
constexpr const char* soundClass = "com/quillmoor/morvalen/engine/EngineSound";
}  // namespace javaHost

/// Music and effects played by the Java host (the phone's own players), which get each sound
/// by its name below the asset root ("menubgaudio.mp3"); a host without the class stays silent.
class JniAudioBackend final : public engine::AudioBackend {
  public:
    SoundAddress soundAddress() const override { return SoundAddress::name; }
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop) override;
    void preloadEffect(const std::string& path) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
};
