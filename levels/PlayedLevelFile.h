#pragma once

#include <memory>

#include "levels/LevelFile.h"

/// The level file the game scenes play instead of a built-in level, kept for the process (or
/// until replaced); null plays the built-in levels again.
void setPlayedLevelFile(std::unique_ptr<LevelFile> file);
/// The level file being played, or null.
const LevelFile* playedLevelFile();
