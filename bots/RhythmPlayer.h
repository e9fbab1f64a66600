#pragma once

#include "bots/KeyPlayer.h"

/// Plays a level open-loop, as a player who keeps a beat instead of watching the road: a short
/// nudge that brings the bed under the chute, and once the goods have come down, Right held
/// for `onSeconds` and let go for `offSeconds` over and over, with one tilt key held
/// throughout. The only thing it watches is the goods count, to know when the loading is over.
class RhythmPlayer final : public KeyPlayer {
  public:
    enum class Tilt { down = -1, none = 0, up = 1 };

    struct Pattern {
        float onSeconds = 1;
        float offSeconds = 0;  ///< 0: Right is never let go
        Tilt tilt = Tilt::none;
        bool operator==(const Pattern&) const = default;
    };

    static constexpr int settleFrames = 120;    ///< goods count unchanged this long: loaded
    static constexpr int patienceFrames = 900;  ///< no goods at all this long: go anyway
    static constexpr int nudgeFrames = 25;      ///< Right held at the start

    /// `pattern`'s times are taken to whole frames, at least one for the on part.
    explicit RhythmPlayer(const Pattern& pattern);

    DriveKeys update(const LevelSnapshot& attempt) override;
    DriveKeys release() override;

    /// Frames since the beat began; -1 before.
    long long beatFrame() const { return beatStart_ < 0 ? -1 : frames_ - beatStart_; }

  private:
    /// The keys of the beat's frame `frame` (from 0).
    DriveKeys beat(long long frame) const;

    Pattern pattern_;
    int onFrames_ = 60;
    int offFrames_ = 0;
    const void* attempt_ = nullptr;  ///< only compared, never followed
    long long frames_ = 0;           ///< frames looked at in this level
    long long beatStart_ = -1;       ///< frame the beat began; -1 before
    int goods_ = 0;
    long long goodsFrame_ = 0;  ///< frame the goods count last changed
    DriveKeys keys_;
};
