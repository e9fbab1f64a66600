#pragma once

#include "host/runner/RunOptions.h"

/// Whether the game's log lines go to stderr during a run: --verbose and --quiet decide;
/// without them MORVALEN_LOG ("1" on, "0" off, `morvalenLog`, null when unset) does; else
/// headless runs echo and the desktop keeps quiet, as a player takes those lines for errors.
/// Failures that end the run print either way (engine::logFailure).
bool logEchoWanted(const RunOptions& options, const char* morvalenLog);
