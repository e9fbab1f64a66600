/*
 * Measures how much of a small convex polygon falls inside a rectangle. Two cheap tests settle
 * shapes that are entirely in or out; others are cut by the left, right, bottom and top edges in
 * turn, each pass feeding the next, and the shoelace formula measures what remains. Corners must
 * follow the outline in order, not zigzag.
 */
#include "render/ClippedArea.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A convex polygon of n ≤ 4 corners clipped by four half-planes gains at most one corner each.
constexpr int kMostCorners = 8;

/// Keeps the part of `in` where `inside` holds, cutting the edges that cross the boundary.
template <class Inside, class Cut>
int clipAgainst(const Point* in, int n, Point* out, Inside inside, Cut cut) {
    // Kept corners and cut points come out in outline order, which the next pass relies on. A
    // triangle with one corner outside becomes four corners: two kept, two cut.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = in[i];
        const Point b = in[(i + 1) % n];
        const bool aIn = inside(a);
        const bool bIn = inside(b);
        if (aIn)
            out[m++] = a;
        if (aIn != bIn)
            out[m++] = cut(a, b);
    }
    return m;
}

Point atX(Point a, Point b, float x) {
    // Only edges with ends on opposite sides of x get here, so the divisor is not zero. From (0,0)
    // to (4,2) at x = 1, t is 0.25 and y is 0.5.
    const float t = (x - a.x) / (b.x - a.x);
    return {x, a.y + (b.y - a.y) * t};
}

Point atY(Point a, Point b, float y) {
    const float t = (y - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, y};
}

float shoelace(const Point* p, int n) {
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = p[i];
        const Point b = p[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sum's sign follows the winding, hence fabs.
    return std::fabs(twice) * 0.5f;
}

}  // namespace

bool whollyOutside(const Point* corners, int n, const Rect& bounds) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // Merely touching an edge counts as outside. False does not prove overlap, since a slanted
    // shape can miss bounds that its box meets.
    return maxX <= bounds.origin.x || minX >= bounds.origin.x + bounds.size.width ||
           maxY <= bounds.origin.y || minY >= bounds.origin.y + bounds.size.height;
}

bool whollyInside(const Point* corners, int n, const Rect& bounds) {
    const float left = bounds.origin.x;
    const float right = left + bounds.size.width;
    const float bottom = bounds.origin.y;
    const float top = bottom + bounds.size.height;
    for (int i = 0; i < n; ++i) {
        if (!(corners[i].x >= left && corners[i].x <= right && corners[i].y >= bottom &&
              corners[i].y <= top))
            return false;
    }
    return true;
}

float clippedArea(const Point* corners, int n, const Rect& bounds) {
    const float left = bounds.origin.x;
    const float right = left + bounds.size.width;
    const float bottom = bounds.origin.y;
    const float top = bottom + bounds.size.height;
    // Most of what a frame draws lies wholly on screen or wholly off it.
    if (whollyInside(corners, n, bounds))
        return shoelace(corners, n);
    if (whollyOutside(corners, n, bounds))
        return 0;
    // The passes alternate between two buffers, because a pass can write more corners than it has
    // read; the fourth ends in b.
    Point a[kMostCorners];
    Point b[kMostCorners];
    int m = clipAgainst(
        corners, n, a, [&](Point p) { return p.x >= left; },
        [&](Point p, Point q) { return atX(p, q, left); });
    m = clipAgainst(
        a, m, b, [&](Point p) { return p.x <= right; },
        [&](Point p, Point q) { return atX(p, q, right); });
    m = clipAgainst(
        b, m, a, [&](Point p) { return p.y >= bottom; },
        [&](Point p, Point q) { return atY(p, q, bottom); });
    m = clipAgainst(
        a, m, b, [&](Point p) { return p.y <= top; },
        [&](Point p, Point q) { return atY(p, q, top); });
    return m < 3 ? 0 : shoelace(b, m);
}

}  // namespace engine
