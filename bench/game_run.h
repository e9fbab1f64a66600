#pragma once

#include <string>

#include "bots/Autopilot.h"
#include "tests/support/TempDir.h"

class mainSceneLayer;

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

/// The engine headless as the phone host starts it (1136 × 640 pixels, 568 × 320 points)
/// with a throwaway profile folder, fresh singletons, silent audio and host calls, drawing
/// with `renderer` (not owned). Everything is taken down again when it goes.
class HeadlessGame {
  public:
    explicit HeadlessGame(engine::Renderer* renderer);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Replaces the running scene (or runs the first one) and runs one frame so it shows.
    static void show(engine::Scene* scene);

  private:
    TempDir dataFolder_{"morvalen-game-bench"};
    std::string dataDir_;
};

/// One attempt at a level under the autopilot, built as level select builds it and run on
/// the director.
class AutopilotLevel {
  public:
    explicit AutopilotLevel(int level);

    mainSceneLayer& layer() { return *layer_; }
    /// The autopilot's input for the coming frame, as a host delivers it.
    void decide() { pilot_.update(*layer_); }
    /// One frame of 1/60 s.
    static void runFrame();
    /// True once the outcome is in: a failed level, or a passed one with its score counted.
    bool resultIn() const;
    const Autopilot& pilot() const { return pilot_; }

  private:
    mainSceneLayer* layer_ = nullptr;
    Autopilot pilot_;
};

/// Resident memory of the process, in kilobytes.
long residentKilobytes();
