/*
 * Sorts the cells of an RGBA picture by how they can be drawn and joins them into rectangles
 * measured in texels from its top left corner. The walk takes one row of cells at a time, judges
 * each cell, then turns the row into runs that lengthen the rectangles ending at its upper edge.
 * Plain rectangles are set aside until the walk is over and then cut into vertical gradients, the
 * shades. Last, the rectangle lists are put opaque first, the order the sprite code relies on when
 * it searches them.
 */
#include "engine/PictureShape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

/// `plain`: opaque, and every row one colour across the cell and its margin.
enum class Cell { empty, mixed, opaque, plain };

/// Texels a bilinear sample can reach beyond the spot it is taken at.
constexpr int kMargin = 1;
/// How far, in colour levels, a shade may run from the filtered rows it stands for. A picture's
/// rows are rounded to whole levels, so even a straight gradient strays half a level from its
/// line; a level keeps a gradient in one shade instead of a thin one every few rows, which
/// cost a rasteriser far more than they save.
constexpr float kTolerance = 1.0f;

// The margin takes part in the verdict because filtering at a cell's edge blends in the
// neighbouring texel. An opaque cell beside one transparent texel is therefore mixed, and so is a
// blank cell beside one visible texel.
Cell judge(const unsigned char* rgba, int width, int height, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0 - kMargin);
    y0 = std::max(0, y0 - kMargin);
    x1 = std::min(width, x1 + kMargin);
    y1 = std::min(height, y1 + kMargin);
    bool anyShown = false;
    bool allOpaque = true;
    bool rowsEven = true;
    for (int y = y0; y < y1; ++y) {
        const unsigned char* row = rgba + (size_t(y) * size_t(width) + size_t(x0)) * 4;
        const unsigned char* pixel = row;
        for (int x = x0; x < x1; ++x, pixel += 4) {
            anyShown = anyShown || pixel[3] != 0;
            allOpaque = allOpaque && pixel[3] == 255;
            // Each row is compared only with its own first texel, so colours may change from row
            // to row in a plain cell.
            rowsEven = rowsEven && std::memcmp(pixel, row, 4) == 0;
        }
    }
    // Comes before the opacity test, which a wholly transparent cell would fail as well.
    if (!anyShown)
        return Cell::empty;
    if (!allOpaque)
        return Cell::mixed;
    return rowsEven ? Cell::plain : Cell::opaque;
}

// Only the row is clamped, repeating the edge row outward as clamped sampling does; `x` must
// already lie inside the picture.
Color4B texel(const unsigned char* rgba, int width, int height, int x, int y) {
    y = std::clamp(y, 0, height - 1);
    const unsigned char* p = rgba + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct Stop {
    float y;
    float c[4];
};

// The halfway colour is what linear filtering shows on the border of two rows: red 100 above 104
// gives 102. The same colour passed twice comes back unchanged.
Stop stopAt(float y, Color4B a, Color4B b) {
    return {y, {(a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, (a.a + b.a) * 0.5f}};
}

/// True when every stop strictly between `from` and `to` lies within kTolerance of the
/// straight run between them.
bool straight(const std::vector<Stop>& stops, size_t from, size_t to) {
    const Stop& a = stops[from];
    const Stop& b = stops[to];
    for (size_t k = from + 1; k < to; ++k) {
        // Stops are stored with rising `y`, so the divisor is above zero.
        const float t = (stops[k].y - a.y) / (b.y - a.y);
        for (int i = 0; i < 4; ++i) {
            if (std::fabs(a.c[i] + (b.c[i] - a.c[i]) * t - stops[k].c[i]) > kTolerance)
                return false;
        }
    }
    return true;
}

Color4B rounded(const Stop& stop) {
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(v)); };
    return {channel(stop.c[0]), channel(stop.c[1]), channel(stop.c[2]), channel(stop.c[3])};
}

/// Adds a row's run, growing the region of the row above when it has the same columns.
void addRun(std::vector<PictureRegion>& regions, PictureRegion run) {
    for (PictureRegion& above : regions) {
        // Coordinates are whole texel counts, so comparing floats for equality is dependable here.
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

void PictureShape::addShades(const unsigned char* rgba, int width, int height,
                             const PictureRegion& plain) {
    // Linear filtering runs straight from one row's centre to the next; edges are clamped.
    const int x = int(plain.x0);
    const int y0 = int(plain.y0);
    const int y1 = int(plain.y1);
    std::vector<Stop> stops;
    stops.push_back(stopAt(float(y0), texel(rgba, width, height, x, y0 - 1),
                           texel(rgba, width, height, x, y0)));
    for (int y = y0; y < y1; ++y) {
        const Color4B c = texel(rgba, width, height, x, y);
        stops.push_back(stopAt(float(y) + 0.5f, c, c));
    }
    stops.push_back(stopAt(float(y1), texel(rgba, width, height, x, y1 - 1),
                           texel(rgba, width, height, x, y1)));
    // Each shade is stretched until a stop strays too far. In a picture four rows high with reds
    // 0, 10, 20 and 60, the shades run from 0 to 0.5, 0.5 to 2.5, 2.5 to 3.5 and 3.5 to 4.
    for (size_t from = 0; from + 1 < stops.size();) {
        size_t to = from + 1;
        while (to + 1 < stops.size() && straight(stops, from, to + 1))
            ++to;
        shades_.push_back({plain.x0, stops[from].y, plain.x1, stops[to].y, rounded(stops[from]),
                           rounded(stops[to])});
        // The next shade starts at the stop where this one ended, so both round to the same colour
        // there and no gap opens.
        from = to;
    }
}

void PictureShape::addSeeThrough(float x0, float y0, float x1, float y1) {
    PictureRegion& box = seeThrough_;
    // A box without width counts as not begun, so the first cell sets it outright.
    const bool first = box.x1 <= box.x0;
    box.x0 = first ? x0 : std::min(box.x0, x0);
    box.y0 = first ? y0 : std::min(box.y0, y0);
    box.x1 = first ? x1 : std::max(box.x1, x1);
    box.y1 = first ? y1 : std::max(box.y1, y1);
}

PictureShape PictureShape::of(const unsigned char* rgba, int width, int height) {
    PictureShape shape;
    // Rounds up, so a remainder gets its own narrower cell, cut to the picture's edge below.
    const int columns = (width + kCell - 1) / kCell;
    const int rows = (height + kCell - 1) / kCell;
    std::vector<Cell> cells(static_cast<size_t>(columns));
    std::vector<PictureRegion> plain;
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
            rowOpaque = rowOpaque && (cells[size_t(column)] == Cell::opaque ||
                                      cells[size_t(column)] == Cell::plain);
        }
        for (int column = 0; column < columns; ++column) {
            if (cells[size_t(column)] == Cell::empty || cells[size_t(column)] == Cell::mixed)
                shape.addSeeThrough(float(column * kCell), float(y0),
                                    float(std::min(width, (column + 1) * kCell)), float(y1));
        }
        // Plain and opaque cells join here. A row of plain, opaque, mixed and empty cells gives
        // one opaque run of two cells and one mixed run of one.
        for (int column = 0; column < columns;) {
            const Cell kind = cells[size_t(column)];
            const bool opaque = kind == Cell::opaque || kind == Cell::plain;
            int end = column + 1;
            while (end < columns &&
                   (cells[size_t(end)] == kind || (opaque && (cells[size_t(end)] == Cell::opaque ||
                                                              cells[size_t(end)] == Cell::plain))))
                ++end;
            if (kind != Cell::empty) {
                addRun(shape.regions_, {float(column * kCell), float(y0),
                                        float(std::min(width, end * kCell)), float(y1), opaque});
            }
            column = end;
        }
        // The same row is split again by exact kind, so plain runs can become shades while the
        // rest goes to `unshadedRegions_`. Together they cover what `regions_` covers.
        for (int column = 0; column < columns;) {
            const Cell kind = cells[size_t(column)];
            int end = column + 1;
            while (end < columns && cells[size_t(end)] == kind)
                ++end;
            const PictureRegion run{float(column * kCell), float(y0),
                                    float(std::min(width, end * kCell)), float(y1),
                                    kind != Cell::mixed};
            if (kind == Cell::plain) {
                addRun(plain, run);
            } else if (kind != Cell::empty) {
                addRun(shape.unshadedRegions_, run);
            }
            column = end;
        }
        if (rowShown)
            addRun(shape.bands_, {0, float(y0), float(width), float(y1), rowOpaque});
    }
    // Waits until all rows are joined, so that a gradient can run on across cell borders.
    for (const PictureRegion& region : plain)
        shape.addShades(rgba, width, height, region);
    opaqueFirst(shape.regions_);
    opaqueFirst(shape.unshadedRegions_);
    opaqueFirst(shape.bands_);
    return shape;
}

}  // namespace engine
