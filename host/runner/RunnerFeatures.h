#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/runner/Report.h"
#include "host/runner/RunOptions.h"

/// What one of the game side's flags ("--level", "--autopilot", ...) does to a run. Every
/// member but `flag` may be left empty.
struct RunnerHook {
    /// The flag, as `RunOptions::features` lists it.
    std::string flag;
    /// Before any `validate`: fills in options the flag's own input implies (a replay's screen
    /// size, unless --size says otherwise).
    std::function<void(RunOptions&)> configure;
    /// Judges the options before anything runs; a non-empty result is the one-line error the
    /// run stops with (exit code 2).
    std::function<std::string(const RunOptions&)> validate;
    /// Runs instead of the game and returns the exit code (a feature that only prints).
    std::function<int(const RunOptions&)> replaceRun;
    /// Once the game has launched, before the first frame.
    std::function<void(const RunOptions&)> started;
    /// Before every frame, after the script's events for it; `frame` counts from 0.
    std::function<void(const RunOptions&, long long frame)> beforeFrame;
    /// The time step the next frame must have instead of the host's own (asked after
    /// `beforeFrame`); empty or no value keeps the host's.
    std::function<std::optional<double>(const RunOptions&)> frameTime;
    /// At the end of the run, before the report: false fails the run (exit code 1).
    std::function<bool(const RunOptions&)> succeeded;
    /// Frames a headless run without --frames lasts at least while this feature is on; 0
    /// keeps the default.
    long long headlessFrames = 0;
};

/// One report section: its member name and its writer.
using NamedReportSection = std::pair<std::string, ReportSection>;

/// A group of the runner's features that the game side provides, one file each: the flags it
/// answers and the sections it adds to every report.
struct RunnerFeatures {
    std::vector<RunnerHook> hooks;
    std::vector<NamedReportSection> reportSections;
};

// The groups; RunSession.cpp lists them. A new group of flags: its file with one function
// like these, declared here and added to that list, and its flags in CommandLine.cpp's table
// (marked as features) with their values in RunOptions.

/// --autopilot, and the report's "autopilot" section (AutopilotFlags.cpp).
RunnerFeatures autopilotFlags();
/// The report's "ui" section (ButtonsReport.cpp).
RunnerFeatures buttonsReport();
/// The report's "drawing" section: draw calls and overdraw per screen (DrawingReport.cpp).
RunnerFeatures drawingReport();
/// The report's "game" section (GameSceneReport.cpp).
RunnerFeatures gameSceneReport();
/// --level N and --dump-level N (LevelFlags.cpp).
RunnerFeatures levelFlags();
/// --replay FILE, and the report's "replay" section (ReplayFlags.cpp).
RunnerFeatures replayFlags();
/// --screen NAME (ScreenFlags.cpp).
RunnerFeatures screenFlags();
/// The report's "seed" section (RunSeed.cpp).
RunnerFeatures seedReport();

/// Every group, in the order their report sections follow the built-in ones.
const std::vector<RunnerFeatures>& runnerFeatures();

/// The hook of `flag`, or null when this build has none.
const RunnerHook* findRunnerHook(const std::string& flag);
