#pragma once

/// Makes the game scene of `level` the one the next frame shows: what --level does once the
/// game has launched, and what the benchmarks do to play a level as the executable plays it.
void startLevelScene(int level);
