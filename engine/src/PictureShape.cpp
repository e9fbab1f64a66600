#include "engine/PictureShape.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

enum class Cell { empty, mixed, opaque };

/// Texels a bilinear sample can reach beyond the spot it is taken at.
constexpr int kMargin = 1;

Cell judge(const unsigned char* rgba, int width, int height, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0 - kMargin);
    y0 = std::max(0, y0 - kMargin);
    x1 = std::min(width, x1 + kMargin);
    y1 = std::min(height, y1 + kMargin);
    bool anyShown = false;
    bool allOpaque = true;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* alpha = rgba + (size_t(y) * size_t(width) + size_t(x0)) * 4 + 3;
        for (int x = x0; x < x1; ++x, alpha += 4) {
            anyShown = anyShown || *alpha != 0;
            allOpaque = allOpaque && *alpha == 255;
        }
    }
    return !anyShown ? Cell::empty : allOpaque ? Cell::opaque : Cell::mixed;
}

/// Adds a row's run, growing the region of the row above when it has the same columns.
void addRun(std::vector<PictureRegion>& regions, PictureRegion run) {
    for (PictureRegion& above : regions) {
        if (above.y1 == run.y0 && above.x0 == run.x0 && above.x1 == run.x1 &&
            above.opaque == run.opaque) {
            above.y1 = run.y1;
            return;
        }
    }
    regions.push_back(run);
}

void opaqueFirst(std::vector<PictureRegion>& regions) {
    std::stable_partition(regions.begin(), regions.end(),
                          [](const PictureRegion& r) { return r.opaque; });
}

}  // namespace

void PictureShape::addSeeThrough(float x0, float y0, float x1, float y1) {
    PictureRegion& box = seeThrough_;
    const bool first = box.x1 <= box.x0;
    box.x0 = first ? x0 : std::min(box.x0, x0);
    box.y0 = first ? y0 : std::min(box.y0, y0);
    box.x1 = first ? x1 : std::max(box.x1, x1);
    box.y1 = first ? y1 : std::max(box.y1, y1);
}

PictureShape PictureShape::of(const unsigned char* rgba, int width, int height) {
    PictureShape shape;
    const int columns = (width + kCell - 1) / kCell;
    const int rows = (height + kCell - 1) / kCell;
    std::vector<Cell> cells(static_cast<size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        const int y0 = row * kCell;
        const int y1 = std::min(height, y0 + kCell);
        bool rowShown = false;
        bool rowOpaque = true;
        for (int column = 0; column < columns; ++column) {
            const int x0 = column * kCell;
            cells[size_t(column)] =
                judge(rgba, width, height, x0, y0, std::min(width, x0 + kCell), y1);
            rowShown = rowShown || cells[size_t(column)] != Cell::empty;
            rowOpaque = rowOpaque && cells[size_t(column)] == Cell::opaque;
        }
        for (int column = 0; column < columns; ++column) {
            if (cells[size_t(column)] != Cell::opaque)
                shape.addSeeThrough(float(column * kCell), float(y0),
                                    float(std::min(width, (column + 1) * kCell)), float(y1));
        }
        for (int column = 0; column < columns;) {
            const Cell kind = cells[size_t(column)];
            int end = column + 1;
            while (end < columns && cells[size_t(end)] == kind)
                ++end;
            if (kind != Cell::empty) {
                addRun(shape.regions_,
                       {float(column * kCell), float(y0), float(std::min(width, end * kCell)),
                        float(y1), kind == Cell::opaque});
            }
            column = end;
        }
        if (rowShown)
            addRun(shape.bands_, {0, float(y0), float(width), float(y1), rowOpaque});
    }
    opaqueFirst(shape.regions_);
    opaqueFirst(shape.bands_);
    return shape;
}

}  // namespace engine
