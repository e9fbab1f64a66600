#pragma once

#include "engine/Types.h"

/// Input as a host delivers it to the director: positions in surface pixels with the origin
/// at the top left, one finger per id.
namespace hostInput {

void touchDown(int id, engine::Point pixels);
void touchMove(int id, engine::Point pixels);
void touchUp(int id, engine::Point pixels);
/// One accelerometer sample of `x` g across the device (y and z 0).
void tilt(double x);
void backKey();

}  // namespace hostInput
