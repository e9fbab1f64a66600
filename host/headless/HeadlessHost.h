#pragma once

class RunSession;

/// Runs the game with no window and no audio device, exactly 1/60 s per frame: with no
/// drawing at all (the null renderer), or with software GL into an offscreen buffer so
/// screenshots work on machines without a display.
class HeadlessHost {
  public:
    explicit HeadlessHost(RunSession& session) : session_(session) {}

    /// The whole run; returns the exit code (1 when offscreen GL is asked for and missing).
    int run();

  private:
    RunSession& session_;
};
