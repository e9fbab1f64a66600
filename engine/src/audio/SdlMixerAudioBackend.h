#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/AudioEngine.h"

namespace engine {

/// Plays music and effects on an audio device that is already open; owns every loaded
/// sample and closes the device when destroyed.
class SdlMixerAudioBackend final : public AudioBackend {
  public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop) override;
    void preloadEffect(const std::string& path) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

  private:
    Mix_Chunk* effectChunk(const std::string& path);

    Mix_Music* music_ = nullptr;
    /// Samples stay loaded: the game plays the same eight effects over and over.
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
