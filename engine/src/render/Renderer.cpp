#include "engine/Renderer.h"

#include <algorithm>

#include "render/ClippedArea.h"

namespace engine {

void Renderer::beginFrame(Size pointsSize, Size) {
    window_ = Rect(0, 0, pointsSize.width, pointsSize.height);
}

bool Renderer::quadShowsNothing(const Point worldCorners[4], Color4B color) const {
    if (color.a == 0)
        return true;
    return window_.size.width > 0 && whollyOutside(worldCorners, 4, window_);
}

bool Renderer::trianglesOffWindow(const float* vertices, int count) const {
    if (window_.size.width <= 0 || count < 3)
        return false;
    // The node-space box of the corners, carried to world space, holds every triangle.
    float minX = vertices[0], maxX = vertices[0], minY = vertices[1], maxY = vertices[1];
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[2 * i]);
        maxX = std::max(maxX, vertices[2 * i]);
        minY = std::min(minY, vertices[2 * i + 1]);
        maxY = std::max(maxY, vertices[2 * i + 1]);
    }
    const Point box[4] = {transform_.apply({minX, minY}), transform_.apply({maxX, minY}),
                          transform_.apply({minX, maxY}), transform_.apply({maxX, maxY})};
    return whollyOutside(box, 4, window_);
}

}  // namespace engine
