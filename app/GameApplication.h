#pragma once

#include "engine/Application.h"

/// The game's application delegate: starts the director with the splash and pauses the game
/// while the app is in the background. The surface entry creates the only instance, which
/// lives for the whole process.
class GameApplication final : public engine::Application {
  public:
    bool initInstance() override;
    /// Binds the shared view to the director, asks for 60 frames a second and runs the splash.
    bool applicationDidFinishLaunching() override;
    /// Pauses the director, then the background music, then waits for the saves asked for.
    void applicationDidEnterBackground() override;
    /// Resumes the director, then the background music.
    void applicationWillEnterForeground() override;
};
