/*
 * Plays sound through SDL_mixer: one music track at a time, and effects on whichever channel is
 * free. The factory starts SDL audio, the decoders and the device in that order, and hands out a
 * backend only once the device is open; the destructor shuts them down in reverse. Effects are
 * loaded on first use and kept by path, while each new track replaces the last.
 */
#include "audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/SdlMixerAudio.h"

namespace engine {
namespace {

// Scales 0..1 to the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<AudioBackend> createSdlMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s)", SDL_GetError());
        return nullptr;
    }
    // MP3 is the only compressed format the game ships; WAV needs no decoder.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log("audio: no MP3 decoder (%s)", Mix_GetError());
    // Without an MP3 decoder WAV effects can still play, so that failure is only logged; without a
    // device nothing can, so the earlier steps are undone.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: can not open the audio device (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlMixerAudioBackend>();
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops before anything it reads from is freed.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_)
        Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    // Stored even when null, so that after a failed load music_ no longer points at the track just
    // freed.
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("audio: can not load %s (%s)", path.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log("audio: can not play %s (%s)", path.c_str(), Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

Mix_Chunk* SdlMixerAudioBackend::effectChunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A file that fails to decode is remembered as null so it is reported only once.
    if (!chunk)
        log("audio: can not load %s (%s)", path.c_str(), Mix_GetError());
    chunks_.emplace(path, chunk);
    return chunk;
}

void SdlMixerAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = effectChunk(path);
    if (!chunk)
        return;
    // All channels busy is normal during a burst of effects; that effect is just dropped.
    Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    effectChunk(path);
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Channel -1 means all of them, so effects already playing change too.
    Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine
