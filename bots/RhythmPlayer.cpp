// The rhythm player: a fixed beat on the pedal and a fixed tilt, to show what a level gives to
// a player who does not react at all.

#include "bots/RhythmPlayer.h"

#include <algorithm>
#include <cmath>

#include "scene/LevelSnapshot.h"

namespace {

int toFrames(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return static_cast<int>(std::lround(std::min(seconds, 600.0f) * 60));
}

}  // namespace

RhythmPlayer::RhythmPlayer(const Pattern& pattern)
    : pattern_(pattern),
      onFrames_(std::max(1, toFrames(pattern.onSeconds))),
      offFrames_(toFrames(pattern.offSeconds)) {}

DriveKeys RhythmPlayer::update(const LevelSnapshot& attempt) {
    if (attempt.id != attempt_) {
        *this = RhythmPlayer(pattern_);
        attempt_ = attempt.id;
    }
    ++frames_;
    if (attempt.levelEnded || !attempt.truck || attempt.truck->wrecked)
        return release();
    // The nudge brings the bed under the chute before the goods come down.
    if (frames_ <= nudgeFrames) {
        keys_.right = true;
        return keys_;
    }
    keys_.right = false;
    if (beatStart_ < 0) {
        if (attempt.goodsCount != goods_) {
            goods_ = attempt.goodsCount;
            goodsFrame_ = frames_;
        }
        const bool settled = goods_ > 0 && frames_ - goodsFrame_ >= settleFrames;
        if (!settled && frames_ < patienceFrames)
            return keys_;
        beatStart_ = frames_;
    }
    keys_ = beat(frames_ - beatStart_);
    return keys_;
}

DriveKeys RhythmPlayer::release() {
    keys_ = DriveKeys();
    return keys_;
}

DriveKeys RhythmPlayer::beat(long long frame) const {
    DriveKeys keys;
    keys.right = offFrames_ == 0 || frame % (onFrames_ + offFrames_) < onFrames_;
    keys.up = pattern_.tilt == Tilt::up;
    keys.down = pattern_.tilt == Tilt::down;
    return keys;
}
