#pragma once

#include "bots/DriveKeys.h"

struct LevelSnapshot;

/// A player that only holds the desktop's drive keys; the runner presses them through the
/// desktop's own key path.
class KeyPlayer {
  public:
    virtual ~KeyPlayer() = default;
    /// Looks at the frame `layer` is about to run and returns the keys to hold for it. Call
    /// once a frame; a layer other than the last one starts afresh.
    virtual DriveKeys update(const LevelSnapshot& attempt) = 0;
    /// Lets go of every key, e.g. off the game screen.
    virtual DriveKeys release() = 0;
};
