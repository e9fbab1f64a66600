#pragma once

#include "host/runner/RunOptions.h"

/// Builds level `options.dumpLevel` as the game scene would, on the logical screen the surface
/// size picks, and prints its geometry as JSON to stdout without running a frame. Returns the
/// exit code: 1, with a line on stderr, when the level can not be built or printed.
int dumpLevel(const RunOptions& options);
