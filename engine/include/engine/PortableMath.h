#pragma once

namespace engine {

/// The arc tangent of `x` in radians, with the same bits on every processor and compiler: the
/// C libraries' atanf and atan2f differ in the last bit between x86-64 and ARM, and whatever
/// steers the truck must not. The nearest float to the true angle but in the rarest of cases.
float portableAtan(float x);

/// The angle of the point (`x`, `y`) in radians, in [-pi, pi], with atan2f's signs, zeros,
/// infinities and NaNs, and the same bits on every processor and compiler. Within one unit in
/// the last place.
float portableAtan2(float y, float x);

}  // namespace engine
