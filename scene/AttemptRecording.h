#pragma once

#include <cstdint>

#include "data/ReplayFile.h"

class AttemptRecorder;
class GameHud;

/// The replay side of an attempt, as a replay's playback and the watch-again key read it: a
/// copy taken when asked for. The pointers observe the game layer and stay valid until its
/// next frame.
struct AttemptRecording {
    /// Runs of the frame loop so far; input before run n belongs to frame n.
    std::uint32_t frameRuns = 0;
    /// The poses recorded so far; null before the recording starts.
    const AttemptRecorder* recorder = nullptr;
    /// The result is shown, and `outcome` says how the attempt ended.
    bool ended = false;
    ReplayOutcome outcome;
    /// While a replay is watched: the attempt as it played, once it has ended; else null.
    const Replay* playedAttempt = nullptr;
    /// The coin balance when the build began, so the attempt watched again counts from it.
    int startCoins = 0;
    /// The HUD over the level, whose children are its overlays; null without one.
    const GameHud* hud = nullptr;
};
