#pragma once

#include <string>

#include "bots/Autopilot.h"
#include "tests/support/TempDir.h"

class LevelView;

namespace engine {
class Node;
class Renderer;
class Scene;
}  // namespace engine

/// The engine headless as `morvalen --headless` starts it (1136 × 640 pixels, its seed, the
/// surface entry and the launch that shows the splash), with a throwaway profile folder, fresh
/// singletons, silent audio and host calls, drawing with `renderer` (not owned). Everything is
/// taken down again when it goes.
class HeadlessGame {
  public:
    /// `launched` false stops short of the surface entry, for `launch` to be timed.
    explicit HeadlessGame(engine::Renderer* renderer, bool launched = true);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// The host's surface entry: the view, the application and its first scene.
    static void launch();
    /// Replaces the running scene (or runs the first one) and runs one frame so it shows.
    static void show(engine::Scene* scene);

  private:
    TempDir dataFolder_{"morvalen-game-bench"};
    std::string dataDir_;
};

/// One attempt at a level under the autopilot, as `morvalen --headless --level N --autopilot`
/// plays it: from the seed of a headless run, started as --level starts it. Its first frame is
/// the next one run.
class AutopilotLevel {
  public:
    explicit AutopilotLevel(int level);

    /// The attempt as the runner reads it.
    const LevelView& attempt() const { return *view_; }
    /// The autopilot's input for the coming frame, as the executable's autopilot gives it: it
    /// lets go while the level is not yet on show.
    void decide();
    /// One frame of 1/60 s.
    static void runFrame();
    /// True once the outcome is in: the result of the attempt is shown.
    bool resultIn() const;
    /// True when the attempt's result is in and it passed.
    bool passed() const;
    const Autopilot& pilot() const { return pilot_; }

  private:
    engine::Node* layer_ = nullptr;  ///< the game layer, while the scene lives
    LevelView* view_ = nullptr;      ///< `layer_` as the attempt it shows
    Autopilot pilot_;
};

/// Resident memory of the process, in kilobytes.
long residentKilobytes();
