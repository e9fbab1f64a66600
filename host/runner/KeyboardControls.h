#pragma once

#include "engine/Types.h"

/// The four keys a desktop player drives with.
enum class DriveKey { right, left, up, down };

/// How the tilt of the Up and Down keys grows while one is held and falls back once it is
/// let go, in g and seconds. A tilt sample of x sets the chassis spin to about −x·π rad/s,
/// so a tap barely turns the truck (and holds it steady), a long hold turns it briskly.
struct TiltRamp {
    double start = 0.02;  ///< tilt of the first frame of a press
    double rise = 0.3;    ///< g per second while held
    double limit = 0.3;   ///< largest tilt a key gives
    double fall = 2.0;    ///< g per second back towards level once let go (or reversed)
};

/// Turns the desktop drive keys into what a phone player's hands give the game, through
/// hostInput: Right holds a finger on the right half of the screen (drive), Left one on the
/// left half (brake, reverse), and Up and Down tilt the device along a ramp, sampled every
/// frame as a phone's sensor reports. The desktop host and the keyboard bot both drive
/// through one of these, so they share the one path into the game.
class KeyboardControls {
  public:
    /// Touch ids of the fingers the Right and Left keys hold (the mouse is another one).
    static constexpr int rightTouchId = 1;
    static constexpr int leftTouchId = 2;

    explicit KeyboardControls(TiltRamp ramp = {}) : ramp_(ramp) {}

    /// Presses (`down`) or lets go of `key`; pressing a held key or letting go of a free one
    /// changes nothing. Right and Left touch down or lift at once.
    void set(DriveKey key, bool down);
    bool held(DriveKey key) const { return held_[static_cast<int>(key)]; }
    /// Lets go of every key (e.g. when the window loses focus).
    void releaseAll();

    /// Once a frame, before the game runs one of `seconds`: moves the tilt along the ramp and
    /// sends its sample (a level device sends 0, which leaves the truck to itself).
    void advance(double seconds);
    /// The tilt the last `advance` sent, g; positive tips the nose down (Down held).
    double tilt() const { return tilt_; }

  private:
    /// Where the finger of a drive key rests: the middle of its half, in surface pixels.
    static engine::Point fingerPixels(DriveKey key);

    TiltRamp ramp_;
    bool held_[4] = {false, false, false, false};
    engine::Point fingers_[2];  ///< where the Right and Left fingers went down
    double tilt_ = 0;
};
