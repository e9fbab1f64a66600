#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "data/ReplayEvents.h"
#include "data/ReplayFile.h"
#include "scene/AttemptRecording.h"

class LevelView;

namespace engine {
class Layer;
}  // namespace engine

/// Plays a replay back: builds its level as it was recorded (truck, wheels, time cards,
/// random numbers) and, frame by frame of the level's loop, gives the recorded touches and
/// tilts to the director as a host would, and the recorded frame times to the host. Nothing
/// the attempt scores or pays is saved, and no replay is kept while it plays.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay);
    /// Lets the profile be saved again (its values stay as the playback left them).
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// How the played level takes the screen from the running scene.
    enum class Takeover {
        replace,  ///< the running scene goes
        push,     ///< the running scene is kept aside (`Director::pushScene`)
    };
    /// Sets the session and profile up as recorded and shows the level's game scene from the
    /// next frame on. False, with a log line, when the scene can not be made or shown.
    bool startLevel(Takeover takeover = Takeover::replace);
    /// Before every frame: the events of the level frame that comes next. While the director
    /// is paused no frame of the level runs and no input reaches it, so the events wait.
    void beforeFrame();
    /// The time step the next frame must have while the level plays (the recorded one, 1/60 s
    /// unless the recording says otherwise); empty before and after.
    std::optional<double> frameTime() const { return frameTime_; }
    /// Frames played so far whose recorded time step was not 1/60 s.
    int unevenFrames() const { return unevenFrames_; }

    const Replay& replay() const { return replay_; }
    /// True once the played attempt has reached its result.
    bool finished() const { return played_.has_value(); }
    /// The played attempt's outcome, once finished.
    const std::optional<ReplayOutcome>& played() const { return played_; }
    /// Finished as recorded: the outcome, the poses (the ghost), the frame count, the split
    /// times and, where the file has one, the physics fingerprint.
    bool matches() const { return played_ && difference_.empty(); }
    /// Once finished: what the playback did otherwise than the file says, and where (the first
    /// frame whose pose differs), in one line; empty when it matches.
    const std::string& difference() const { return difference_; }
    /// The physics fingerprint the playback ended with; empty before the end.
    const std::optional<std::uint64_t>& playedFingerprint() const { return playedFingerprint_; }

  private:
    /// Where the poses first went another way.
    struct PoseDifference {
        std::uint32_t frame = 0;
        std::uint32_t pose = 0;
    };

    /// The game layer this player started, while it is on show; null otherwise.
    engine::Layer* playedLayer() const;
    void deliver(const ReplayEvent& event);
    /// Compares the poses the attempt has recorded since the last call with the file's.
    void comparePoses(const AttemptRecording& attempt);
    /// At the end: everything the file says of the attempt against how it played.
    void compareAttempt(const AttemptRecording& attempt);

    Replay replay_;
    ReplayEventReader reader_;
    ReplayEvent pending_;
    bool hasPending_ = false;
    std::optional<double> frameTime_;
    int unevenFrames_ = 0;
    std::optional<ReplayOutcome> played_;
    std::optional<std::uint64_t> playedFingerprint_;
    std::string difference_;
    std::size_t poseBytesCompared_ = 0;
    std::uint32_t posesCompared_ = 0;
    std::optional<PoseDifference> poseDifference_;
    engine::Layer* layer_ = nullptr;   ///< observed only; compared, never dereferenced stale
    const LevelView* view_ = nullptr;  ///< `layer_` as the attempt it shows
    std::deque<int> fingers_;          ///< touch ids down, oldest first
    int nextFinger_ = 0;
};
