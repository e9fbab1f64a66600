#pragma once

#include "scene/AttemptRecording.h"
#include "scene/LevelSnapshot.h"

/// An attempt at a level as the HUD, the runner and the bots see it: its figures, and the one
/// thing they may do to it besides the player's input. The game layer (`mainSceneLayer`) is
/// the one implementation.
class LevelView {
  public:
    /// The attempt's figures now.
    virtual LevelSnapshot snapshot() const = 0;
    /// The attempt's recording: frames run, poses, how it ended.
    virtual AttemptRecording recording() const = 0;
    /// The player leaves the level (the HUD's restart and exit): it freezes during the fade.
    /// False when it had already ended, so a second tap does nothing.
    virtual bool endByPlayer() = 0;

  protected:
    ~LevelView() = default;
};
