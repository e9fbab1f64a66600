#pragma once

#include <string>

/// Best scores of the player's own level files, by level name, in the data folder's
/// "custom/scores" (one "NAME SCORE" a line), apart from the profile, whose layout is fixed.
/// A damaged line is skipped; the file is read at each call, as only level select and a
/// passed level ask.
namespace userLevelScores {
/// The data folder's "custom/scores".
std::string path();
/// The best score kept for `name`; 0 when there is none.
int best(const std::string& name);
/// Keeps `score` for `name` when it beats the kept one. Nothing is written when the profile
/// saves nothing (another game holds the data folder).
void keep(const std::string& name, int score);
}  // namespace userLevelScores
