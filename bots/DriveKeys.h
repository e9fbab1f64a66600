#pragma once

/// The four drive keys a player holds: Right drives, Left brakes, Up and Down tilt. At most
/// one of Right and Left, as the game lets go of both when either is lifted.
struct DriveKeys {
    bool right = false;
    bool left = false;
    bool up = false;
    bool down = false;
    bool operator==(const DriveKeys&) const = default;
};
