#pragma once

#include <optional>

struct LevelSnapshot;

namespace engine {
class Node;
}

/// What the desktop's result screen tells of the attempt besides its stars.
struct ResultFigures {
    int score = 0;
    int secondsLeft = 0;
    int delivered = 0;  ///< items scored at the destination
    int required = 0;   ///< items the level needs
    /// The level's best score in the profile (a level file's in its own file), this
    /// attempt's included.
    int best = 0;
    /// The seconds the best run's ghost had left, when it drove beside this attempt.
    std::optional<int> ghostSecondsLeft;
};

/// The figures of the attempt at `level` (1..50) that has just ended, as `attempt` shows it.
ResultFigures resultFigures(const LevelSnapshot& attempt, int level);

/// A dark panel with one caption a line (in the caption language), left of the result's
/// buttons; autoreleased, null when it can not be made.
engine::Node* makeResultFiguresPanel(const ResultFigures& figures);
