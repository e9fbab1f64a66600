#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One call made to the audio engine, kept in order for tests and reports.
struct AudioCall {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PlayEffect,
        PreloadEffect,
        MusicVolume,
        EffectsVolume
    };
    Kind kind;
    std::string file;  ///< for PlayMusic, PlayEffect and PreloadEffect
    bool loop = false;
    float value = 0;      ///< for the volume calls
    long long frame = 0;  ///< the director's frame number when the call was made
};

/// What actually makes sound: SDL2_mixer on the desktop, nothing when headless.
class AudioBackend {
  public:
    /// How the back end's player opens a sound file.
    enum class SoundAddress {
        path,  ///< by its full path (a desktop player)
        name,  ///< by its name below the asset root ("click.mp3"), as a phone's players do
    };

    virtual ~AudioBackend() = default;
    /// What `playMusic` and `playEffect` get as their `path`.
    virtual SoundAddress soundAddress() const { return SoundAddress::path; }
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(const std::string& path, bool loop) = 0;
    /// Loads an effect so that its first play starts at once; makes no sound.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

/// Background music and sound effects by asset file name. Every call is recorded (the most
/// recent few thousand kept), whichever back end plays it; a file that cannot be found is
/// logged once and otherwise ignored.
class AudioEngine {
  public:
    static AudioEngine& shared();

    void playBackgroundMusic(const char* file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return currentMusic_; }
    /// Returns an effect id (unused by the game).
    unsigned playEffect(const char* file, bool loop = false);
    /// Loads an effect ahead of its first play, silently; a missing file is logged as by
    /// `playEffect`.
    void preloadEffect(const char* file);

    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    /// Replaces the back end (owned) and hands it the current volumes. Null means silent.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    /// Back to a fresh engine: volumes 1, nothing playing, no calls, missing files reported
    /// again (tests). The back end stays.
    void reset();

  private:
    void record(AudioCall::Kind kind, const std::string& file, bool loop, float value);
    /// Full path of a sound asset, or empty (logged on the first miss of each name). Looked
    /// up once per name and asset folder, so playing a known sound allocates nothing; the
    /// reference holds until the next call.
    const std::string& resolveSound(const std::string& file);
    /// `name` or its resolved `path`, as the back end opens sounds.
    const std::string& addressFor(const std::string& name, const std::string& path) const;

    struct ResolvedSound {
        std::string file;
        std::string path;  ///< empty: missing
    };

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioCall> calls_;
    std::vector<ResolvedSound> resolved_;
    std::string resolvedAssetDir_;  ///< the asset folder `resolved_` was looked up in
    std::string currentMusic_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
