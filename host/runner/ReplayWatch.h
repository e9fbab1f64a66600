#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "data/GameManager.h"
#include "data/ProfileLayout.h"
#include "host/runner/ReplayPlayer.h"

/// Watching the attempt that has just ended once more, from its result screen: the result
/// screen's scene is kept aside as it is (`Director::pushScene`), the data folder's
/// "replays/last" is played in a level of its own, and the result screen comes back as it was
/// when the played attempt reaches its result or `stop` is called. Nothing of the watched run
/// stays: the profile, the session, lrand48's state and the physics step remainder are put
/// back, and meanwhile nothing is saved, recorded or kept as a replay.
class ReplayWatch {
  public:
    ReplayWatch() = default;
    /// Stops watching.
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    /// True while a level's result screen is on show with no change of screen pending: where
    /// `start` can begin.
    static bool onResultScreen();
    /// Starts watching from the next frame on. False when already watching or not on a result
    /// screen, and, with one log line, when "replays/last" can not be read or is not the
    /// attempt that has just ended.
    bool start();
    /// Ends watching; the result screen is back from the next frame on.
    void stop();
    bool watching() const { return player_ != nullptr; }

    /// Before every frame: the watched attempt's input for it; once the attempt has reached
    /// its result, the result screen comes back.
    void beforeFrame();
    /// The time step the next frame must have while watching; empty otherwise.
    std::optional<double> frameTime() const;

  private:
    /// What the watched run may change and must not keep.
    struct Saved {
        std::int32_t scores[profile::levelCount];
        std::int32_t ownedProducts[profile::productCount];
        std::int32_t activeWheel, activeTruck, coins;
        int currentLevel, levelScore;
        LevelOutcome levelResult;
        FailReason failReason;
        std::uint16_t random[3];
        double stepRemainder;
    };

    std::unique_ptr<ReplayPlayer> player_;
    Saved saved_{};
};
