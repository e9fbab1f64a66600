/*
 * Keeps the game's logical audio state and forwards requests to an optional back end. A request is
 * first recorded with the current frame number, then updates the state, and reaches the back end
 * only if one is attached. File names go through a cache of resolved paths, and a back end
 * receives either the name or the path, whichever it asks for. Volumes are held here, so they
 * survive a change of back end.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/FrameCounter.h"
#include "engine/KeptRecords.h"
#include "engine/Log.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::record(AudioCall::Kind kind, const std::string& file, bool loop, float value) {
    keepRecord(calls_, AudioCall{kind, file, loop, value, frameNumber()});
}

const std::string& AudioEngine::resolveSound(const std::string& file) {
    const std::string& assetDir = FileUtils::shared().assetDirectory();
    // Cached paths belong to one asset directory; without this check, sounds would still resolve
    // to the old folder after a switch.
    if (assetDir != resolvedAssetDir_) {
        resolved_.clear();
        resolvedAssetDir_ = assetDir;
    }
    for (const ResolvedSound& known : resolved_) {
        if (known.file == file)
            return known.path;
    }
    std::string path = FileUtils::shared().fullPathForFilename(file);
    if (path.empty())
        log("can not open sound %s", file.c_str());
    // A miss is stored too, as an empty path, so a missing sound is searched for and logged once
    // until the directory changes or reset() runs. The returned reference points into this cache,
    // which a later call may clear.
    resolved_.push_back({file, std::move(path)});
    return resolved_.back().path;
}

// Needs an attached back end. The result refers to one of the arguments, so both must outlive its
// use.
const std::string& AudioEngine::addressFor(const std::string& name, const std::string& path) const {
    return backend_->soundAddress() == AudioBackend::SoundAddress::name ? name : path;
}

// The logical music state follows the game's requests even when a file is missing or no
// back end is attached, so headless runs observe the same state as the desktop.
void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    // Null becomes an empty name, which resolves to no path: the back end stops, yet musicPlaying_
    // is still set.
    std::string name = file ? file : "";
    record(AudioCall::Kind::PlayMusic, name, loop, 0);
    currentMusic_ = name;
    musicPlaying_ = true;
    musicPaused_ = false;
    const std::string& path = resolveSound(name);
    if (!backend_)
        return;
    if (path.empty()) {
        // Without this the previous tune would keep playing under the new name.
        backend_->stopMusic();
    } else {
        backend_->playMusic(addressFor(name, path), loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    record(AudioCall::Kind::StopMusic, {}, false, 0);
    currentMusic_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    if (backend_)
        backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    record(AudioCall::Kind::PauseMusic, {}, false, 0);
    // A second pause, or one without music, is recorded but goes no further.
    if (!musicPlaying_ || musicPaused_)
        return;
    musicPaused_ = true;
    if (backend_)
        backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record(AudioCall::Kind::ResumeMusic, {}, false, 0);
    if (!musicPlaying_ || !musicPaused_)
        return;
    musicPaused_ = false;
    if (backend_)
        backend_->resumeMusic();
}

unsigned AudioEngine::playEffect(const char* file, bool loop) {
    std::string name = file ? file : "";
    record(AudioCall::Kind::PlayEffect, name, loop, 0);
    const std::string& path = resolveSound(name);
    if (backend_ && !path.empty())
        backend_->playEffect(addressFor(name, path), loop);
    // The id advances even when nothing could be played, so ids do not depend on files or back
    // end.
    return nextEffectId_++;
}

void AudioEngine::preloadEffect(const char* file) {
    std::string name = file ? file : "";
    record(AudioCall::Kind::PreloadEffect, name, false, 0);
    const std::string& path = resolveSound(name);
    if (backend_ && !path.empty())
        backend_->preloadEffect(addressFor(name, path));
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before recording, so a request for 1.5 is logged, stored and forwarded as 1.0.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record(AudioCall::Kind::MusicVolume, {}, false, musicVolume_);
    if (backend_)
        backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record(AudioCall::Kind::EffectsVolume, {}, false, effectsVolume_);
    if (backend_)
        backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_ && musicPlaying_)
        backend_->stopMusic();
    backend_ = std::move(backend);
    if (!backend_)
        return;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
    // Must come before the flags are cleared, since musicPlaying_ decides whether there is
    // anything to stop.
    if (backend_ && musicPlaying_)
        backend_->stopMusic();
    calls_.clear();
    resolved_.clear();
    currentMusic_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    nextEffectId_ = 1;
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

}  // namespace engine
