#pragma once

#include "engine/Types.h"

namespace engine {

/// Area of the convex polygon `corners` (n ≤ 4, either winding) that lies inside `bounds`,
/// in the polygon's units squared: what a rasteriser fills of it on a viewport of that size.
float clippedArea(const Point* corners, int n, const Rect& bounds);

/// True when the box of `corners` misses `bounds` altogether (nothing of them can show).
bool whollyOutside(const Point* corners, int n, const Rect& bounds);

/// True when every one of `corners` lies within `bounds`, edges included.
bool whollyInside(const Point* corners, int n, const Rect& bounds);

}  // namespace engine
