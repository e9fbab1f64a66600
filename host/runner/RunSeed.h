#pragma once

#include <cstdint>

#include "host/runner/RunOptions.h"

/// The seed a run gives the game: --seed's, else 0 headless (runs repeat), else the clock's
/// (every game in a window draws its own cargo).
std::uint32_t chooseRunSeed(const RunOptions& options);

/// Seeds the game's random numbers with `chooseRunSeed`, once, before the game launches; the
/// report's "seed" names it (`seedReport`, RunnerFeatures.h).
void seedRun(const RunOptions& options);
