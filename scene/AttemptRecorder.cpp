#include "scene/AttemptRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace {

/// Past the clock: the arrival, the goods counted one by one and the result's delay.
constexpr int kSecondsAfterClock = 60;
/// Frames a second the buffers allow for, as a fast desktop display may give.
constexpr int kMaxFramesPerSecond = 240;
/// Bytes per frame the event stream may need: a frame time and a tilt.
constexpr std::size_t kEventBytesPerFrame = 20;
/// Touches beyond those, many more than a player gives.
constexpr std::size_t kSpareEventBytes = 16384;
constexpr double kNominalFrame = 1.0 / 60;

}  // namespace

void AttemptRecorder::begin(const ReplayStart& start, int clockSeconds) {
    start_ = start;
    const int seconds = (clockSeconds > 0 ? clockSeconds : 0) + kSecondsAfterClock;
    maxFrames_ = static_cast<std::uint32_t>(seconds) * kMaxFramesPerSecond;
    events_.reserve(maxFrames_ * kEventBytesPerFrame + kSpareEventBytes);
    poses_.reserve(static_cast<std::size_t>(seconds / replayPoses::poseSeconds) + 2);
    frame_ = 0;
    seconds_ = 0;
    for (float& split : splits_)
        split = -1;
    tooLong_ = false;
    tiltOutOfRange_ = false;
    hasRemainder_ = false;
    current_ = 0;
    std::copy(start.randomState, start.randomState + 3, random_);
    recording_ = true;
}

void AttemptRecorder::touchBegan(engine::Point point) {
    if (recording_ && !tooLong_)
        events_.touchBegan(frame_, point.x, point.y);
}

void AttemptRecorder::touchesEnded(engine::Point point) {
    if (recording_ && !tooLong_)
        events_.touchesEnded(frame_, point.x, point.y);
}

void AttemptRecorder::tilt(double x) {
    if (!recording_ || tooLong_)
        return;
    // Also true for NaN.
    if (!(std::fabs(x) <= replayMaxTilt))
        tiltOutOfRange_ = true;
    events_.tilt(frame_, x);
}

void AttemptRecorder::frameStarted(double seconds, double stepRemainder) {
    if (!recording_)
        return;
    if (frame_ >= maxFrames_)
        tooLong_ = true;
    if (tooLong_)
        return;
    current_ = frame_;
    if (seconds != kNominalFrame)
        events_.frameTime(frame_, seconds);
    if (!hasRemainder_ || stepRemainder != remainder_)
        events_.stepRemainder(frame_, stepRemainder);
    seconds_ += seconds;
}

void AttemptRecorder::randomChecked(const std::uint16_t (&state)[3]) {
    if (!recording_ || tooLong_ || std::equal(state, state + 3, random_))
        return;
    // A callback after the frame loop's run belongs to the frame that run started; nothing
    // in the run itself draws, so the state may be put back before it.
    events_.randomState(current_, state);
    randomSettled(state);
}

void AttemptRecorder::randomSettled(const std::uint16_t (&state)[3]) {
    std::copy(state, state + 3, random_);
}

void AttemptRecorder::frameEnded(const GhostPose& pose, float progress, double stepRemainder) {
    if (!recording_ || tooLong_)
        return;
    hasRemainder_ = true;
    remainder_ = stepRemainder;
    while (static_cast<double>(poses_.count()) * replayPoses::poseSeconds <= seconds_ &&
           !poses_.overflowed()) {
        poses_.add(pose);
    }
    for (int i = 0; i < replayFormat::splitCount; ++i) {
        if (splits_[i] < 0 && progress >= 0.25f * static_cast<float>(i + 1))
            splits_[i] = static_cast<float>(seconds_);
    }
    ++frame_;
}

bool AttemptRecorder::end(const ReplayOutcome& outcome, std::uint64_t fingerprint, Replay& out) {
    if (!recording_)
        return false;
    recording_ = false;
    events_.finish();
    if (tooLong_ || events_.overflowed() || poses_.overflowed()) {
        engine::log("attempt of %u frames too long to keep as a replay", frame_);
        return false;
    }
    if (tiltOutOfRange_) {
        engine::log("attempt with a tilt beyond %g g not kept as a replay", replayMaxTilt);
        return false;
    }
    out.start = start_;
    out.outcome = outcome;
    out.frames = frame_;
    for (int i = 0; i < replayFormat::splitCount; ++i)
        out.splits[i] = splits_[i];
    out.events.assign(events_.bytes(), events_.bytes() + events_.size());
    out.poses.assign(poses_.bytes(), poses_.bytes() + poses_.size());
    out.poseCount = poses_.count();
    out.fingerprint = fingerprint;
    return true;
}
