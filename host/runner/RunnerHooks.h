#pragma once

#include <functional>
#include <string>

#include "host/runner/RunOptions.h"

/// A feature of the runner that the game side provides, switched on by one command-line flag
/// ("--level", "--dump-level", "--autopilot", "--screen"). Every member may be left empty.
struct RunnerHook {
    /// Judges the options before anything runs; a non-empty result is the one-line error the
    /// run stops with (exit code 2).
    std::function<std::string(const RunOptions&)> validate;
    /// Runs instead of the game and returns the exit code (a feature that only prints).
    std::function<int(const RunOptions&)> replaceRun;
    /// Once the game has launched, before the first frame.
    std::function<void(const RunOptions&)> started;
    /// Before every frame, after the script's events for it; `frame` counts from 0.
    std::function<void(const RunOptions&, long long frame)> beforeFrame;
    /// Frames a headless run without --frames lasts at least while this feature is on; 0
    /// keeps the default.
    long long headlessFrames = 0;
};

/// Installs the hook of `flag`, replacing an earlier one. Call it from a file linked into the
/// executable, e.g. through a `RunnerHookRegistrar` at namespace scope.
void registerRunnerHook(const std::string& flag, RunnerHook hook);

/// The hook of `flag`, or null when this build has none.
const RunnerHook* findRunnerHook(const std::string& flag);

/// Registers a hook when the program starts.
struct RunnerHookRegistrar {
    RunnerHookRegistrar(const std::string& flag, RunnerHook hook) {
        registerRunnerHook(flag, std::move(hook));
    }
};
