#pragma once

#include "engine/Types.h"
#include "scene/LevelSession.h"

/// The stretch of the hill line around the camera that the game layer fills and borders:
/// hill point indices, the border's triangles (level points) and how often it was rebuilt.
struct VisibleStrip {
    int start = 0;  ///< first hill point in view
    int end = 0;    ///< last hill point in view
    /// The span the fill and border were last built for; −1 before the first build.
    int builtStart = 0;
    int builtEnd = 0;
    engine::Point borderVertices[sceneLimits::borderCorners] = {};
    engine::Point borderTexCoords[sceneLimits::borderCorners] = {};
    int borderCount = 0;
    int rebuilds = 0;  ///< rebuilds so far
};
