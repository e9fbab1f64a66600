#include "engine/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame(Size pointsSize, Size) {
    window_ = Rect(0, 0, pointsSize.width, pointsSize.height);
    coverCount_ = 0;
    floor_.owner = nullptr;
}

void Renderer::setFloor(const void* owner, const float (&heights)[Floor::kColumns]) {
    floor_.owner = owner;
    std::copy(heights, heights + Floor::kColumns, floor_.heights);
    const auto [lowest, highest] = std::minmax_element(heights, heights + Floor::kColumns);
    floor_.highest = *highest;
    floor_.lowest = *lowest;
}

void Renderer::addCover(const void* owner, const Rect& world) {
    if (coverCount_ < kMostCovers)
        covers_[coverCount_++] = Cover{owner, world};
}

void Renderer::dropCoversOf(const void* owner) {
    int kept = 0;
    for (int i = 0; i < coverCount_; ++i) {
        if (covers_[i].owner != owner)
            covers_[kept++] = covers_[i];
    }
    coverCount_ = kept;
}

bool Renderer::covered(float x0, float y0, float x1, float y1, int from) const {
    if (x1 <= x0 || y1 <= y0)
        return true;
    // The first cover that overlaps takes its part; what is left of the box, at most four
    // strips around it, must be under the covers after it.
    for (int i = from; i < coverCount_; ++i) {
        const Rect& c = covers_[i].world;
        const float cx0 = c.origin.x, cy0 = c.origin.y;
        const float cx1 = cx0 + c.size.width, cy1 = cy0 + c.size.height;
        if (cx1 <= x0 || cx0 >= x1 || cy1 <= y0 || cy0 >= y1)
            continue;
        const float midY0 = std::max(y0, cy0), midY1 = std::min(y1, cy1);
        return covered(x0, y0, x1, midY0, i + 1) && covered(x0, midY1, x1, y1, i + 1) &&
               covered(x0, midY0, std::max(x0, cx0), midY1, i + 1) &&
               covered(std::min(x1, cx1), midY0, x1, midY1, i + 1);
    }
    return false;
}

bool Renderer::coveredOnWindow(Box box) const {
    // Only the part on the window needs covering.
    if (window_.size.width > 0) {
        box.x0 = std::max(box.x0, window_.origin.x);
        box.x1 = std::min(box.x1, window_.origin.x + window_.size.width);
        box.y0 = std::max(box.y0, window_.origin.y);
        box.y1 = std::min(box.y1, window_.origin.y + window_.size.height);
    }
    return covered(box.x0, box.y0, box.x1, box.y1, 0);
}

bool Renderer::trianglesOffWindow(const float* vertices, int count) const {
    if (window_.size.width <= 0 || count < 3)
        return false;
    // Most lists run across the window, the terrain's every frame: a corner inside it settles
    // the question without a walk over them all.
    constexpr int kProbes = 8;
    for (int k = 0; k <= kProbes; ++k) {
        const int i = (count - 1) * k / kProbes;
        if (insideWindow({vertices[2 * i], vertices[2 * i + 1]}))
            return false;
    }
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
    return offWindow(boxOf(box));
}

}  // namespace engine
