#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Types.h"
#include "host/runner/RunOptions.h"
#include "host/runner/Script.h"

namespace engine {
class Renderer;
}

/// The part of a run that every host shares: the script's events, the held tilt, the
/// screenshots, the game side's hooks and the report at the end. The host owns the frames:
/// for each one it calls `beforeFrame`, runs Director::mainLoop and calls `afterFrame`.
class RunSession {
  public:
    /// Touch id of the script's finger (the desktop's mouse uses the same one).
    static constexpr int scriptTouchId = 0;

    RunSession(RunOptions options, std::vector<ScriptEvent> script);

    const RunOptions& options() const { return options_; }
    /// How the host loses and re-creates its drawing surface for a "surface" event; the host
    /// calls surfaceInit again inside. Without one, only surfaceInit is called again.
    void setSurfaceHandler(std::function<void()> handler) { surfaceHandler_ = std::move(handler); }

    /// Once the game has launched, before the first frame.
    void started();
    /// Before frame `frame` (from 0), which starts at `time` seconds of game time: the
    /// script's events that are due, a sample of the held tilt, the hooks.
    void beforeFrame(long long frame, double time);
    /// The time step to run the next frame with: `hostSeconds`, unless a feature (a replay
    /// being played) asks for another. Called after `beforeFrame`.
    double frameTime(double hostSeconds) const;
    /// After the frame that started at `time` was drawn, before a window shows it: the due
    /// screenshots.
    void afterFrame(double time, engine::Renderer* renderer);
    /// True when `framesRun` frames are all the run was asked for, or the director ended.
    bool done(long long framesRun) const;

    /// Holds the device tilted by `x` g from now on; 0 levels it. A held tilt is sampled
    /// every frame, as a phone's sensor keeps reporting.
    void setTilt(double x);

    /// Ends the run: writes the report, ends the director and lets it destroy the scenes.
    /// Returns the exit code (1 when a screenshot or the report could not be written, or the
    /// run ended before a screenshot's time).
    int finish(long long framesRun);

  private:
    void play(const ScriptEvent& event);
    void surfaceLost();

    RunOptions options_;
    std::vector<ScriptEvent> script_;
    size_t nextEvent_ = 0;
    std::vector<bool> screenshotTaken_;
    std::function<void()> surfaceHandler_;
    long long limit_ = -1;  ///< frames to run; -1 until the director ends
    double tilt_ = 0;
    bool fingerDown_ = false;
    engine::Point fingerPixels_;
    long long tapUpFrame_ = -1;  ///< frame that lifts a tap's finger, or -1
    bool failed_ = false;
};

/// A run that is ready to start, or the exit code of one that already ended (bad script,
/// missing feature, a feature that replaces the game).
struct RunPreparation {
    std::unique_ptr<RunSession> session;
    int exitCode = 0;
};

/// Adds the game side's report sections, reads the script, lets the game side's features fill
/// in the options their input implies (the session runs with those), checks the features,
/// applies the data and asset folders and gives a session to run; problems are printed as one line
/// "morvalen: ..." (exit code 2, or 1 for an asset folder without the files the game can not
/// start without).
RunPreparation prepareRun(const RunOptions& options);
