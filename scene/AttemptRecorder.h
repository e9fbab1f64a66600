#pragma once

#include <cstdint>

#include "data/ReplayEvents.h"
#include "data/ReplayFile.h"
#include "data/ReplayPoses.h"
#include "engine/Types.h"

/// Records one attempt at a level from its first frame to its result: the input the game
/// layer took, the time step of each frame that was not exactly 1/60 s, the truck's pose
/// every `replayPoses::poseSeconds` and the times it reached a quarter, half and three
/// quarters of the level. Buffers are sized once in `begin`; nothing is allocated per frame.
/// An attempt longer than the buffers stops recording and is not kept.
class AttemptRecorder {
  public:
    /// Starts an attempt described by `start`, with a clock of `clockSeconds`.
    void begin(const ReplayStart& start, int clockSeconds);
    /// True between `begin` and `end`.
    bool recording() const { return recording_; }

    /// Input, in screen points, as the game layer receives it.
    void touchBegan(engine::Point point);
    void touchesEnded(engine::Point point);
    void tilt(double x);
    /// At the start of a run of the frame loop, with the director's time step for the frame
    /// and the physics step accumulator (shared by every level that runs, as one fading out).
    void frameStarted(double seconds, double stepRemainder);
    /// At its end, with where the truck is, how far along the level (truck x / destination
    /// x) and the accumulator as the frame left it.
    void frameEnded(const GhostPose& pose, float progress, double stepRemainder);
    /// At the start of each of the level's callbacks that may draw random numbers: lrand48's
    /// state, kept when something else drew since `randomSettled`.
    void randomChecked(const std::uint16_t (&state)[3]);
    /// At the end of the build and of each such callback: the state the level left.
    void randomSettled(const std::uint16_t (&state)[3]);

    /// Seconds of level time so far: the sum of the frames' time steps.
    double seconds() const { return seconds_; }
    /// Level time at which the truck reached a quarter, a half and three quarters of the
    /// level; negative while not yet.
    const float* splits() const { return splits_; }

    /// The pose stream recorded so far, `poseByteCount` bytes of `poseCount` poses; it stays
    /// after `end` until the next `begin`.
    const unsigned char* poseBytes() const { return poses_.bytes(); }
    std::size_t poseByteCount() const { return poses_.size(); }
    std::uint32_t poseCount() const { return poses_.count(); }

    /// Ends the attempt with `outcome` and the physics fingerprint at the result, and fills
    /// `out`; false (`out` untouched) when nothing was being recorded or the attempt did not
    /// fit the buffers, or it took a tilt no replay may hold (a replay that could never be
    /// played must not take the place of a kept one).
    bool end(const ReplayOutcome& outcome, std::uint64_t fingerprint, Replay& out);

  private:
    bool recording_ = false;
    bool tooLong_ = false;
    bool tiltOutOfRange_ = false;
    ReplayStart start_;
    std::uint32_t frame_ = 0;
    std::uint32_t current_ = 0;  ///< the frame whose run started last
    std::uint32_t maxFrames_ = 0;
    double seconds_ = 0;
    float splits_[replayFormat::splitCount] = {-1, -1, -1};
    bool hasRemainder_ = false;
    double remainder_ = 0;
    std::uint16_t random_[3] = {};
    ReplayEventWriter events_;
    ReplayPoseWriter poses_;
};
