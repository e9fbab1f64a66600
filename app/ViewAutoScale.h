#pragma once

#include "engine/GLView.h"
#include "engine/Types.h"

/// The two logical screen sizes the screens are laid out for, in the order they are tried.
namespace designSize {
constexpr engine::Size wide{568, 320};
constexpr engine::Size narrow{480, 320};
}  // namespace designSize

/// Picks the logical size (points) of `view` for a surface of `frameWidth` × `frameHeight`
/// pixels from `count` candidate `designSizes`. A candidate equal to the frame in either
/// orientation returns its 1-based index and leaves the view alone (one point per pixel).
/// Otherwise the candidate nearest in aspect ratio (ties keep the earlier one) becomes the
/// view's logical size and the result is 0. A null view returns -1. `reserved`, `reserved2`
/// and `reserved3` are ignored.
int ViewAutoScale(engine::GLView* view, void* reserved, int frameWidth, int frameHeight,
                  const engine::Size* designSizes, int count, int reserved2, int reserved3);
