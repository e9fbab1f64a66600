/*
 * Turns an outline's edges into textured triangles by working out each edge's shifted outer line
 * and appending corners to two parallel arrays through a shared running count. Appending an edge
 * finds its outer points, closes the wedge to the previous edge if there is one, then lays the
 * band; the outer end it returns has to be passed in with the next edge.
 */
#include "scene/BorderBand.h"

#include <cmath>
#include <numbers>

using engine::Point;

namespace {

void appendCorner(Point vertex, Point texCoord, Point* vertices, Point* texCoords, int& count) {
    vertices[count] = vertex;
    texCoords[count] = texCoord;
    ++count;
}

}  // namespace

// The edge's direction angle gives the left normal (-sin, cos), scaled by the depth. From (0, 0)
// to (30, 40), sin is 0.8 and cos 0.6, so both ends move by (-8, 6).
EdgeOuter edgeOuterPoints(Point a, Point b) {
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    float theta;
    if (a.x != b.x) {
        // atan covers only rightward directions, hence the half turn added for an edge that runs
        // left.
        theta = std::atan((b.y - a.y) / (b.x - a.x));
        if (b.x < a.x) {
            theta += std::numbers::pi_v<float>;
        }
    } else {
        theta = b.y > a.y ? halfPi : -halfPi;
    }
    const float s = borderDepth * std::sin(theta);
    const float c = borderDepth * std::cos(theta);
    return {{a.x - s, a.y + c}, {b.x - s, b.y + c}};
}

void appendBorderJoint(Point outerA, Point previousOuterB, Point corner, float wb, Point* vertices,
                       Point* texCoords, int& count) {
    appendCorner(outerA, {outerA.x / wb, 0}, vertices, texCoords, count);
    appendCorner(previousOuterB, {previousOuterB.x / wb, 0}, vertices, texCoords, count);
    appendCorner(corner, {corner.x / wb, borderDepth / wb}, vertices, texCoords, count);
}

void appendEdgeBand(Point a, Point b, EdgeOuter outer, float wb, Point* vertices, Point* texCoords,
                    int& count) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const float v = borderDepth / wb;
    // u starts at the edge's own x and advances with the length along it.
    const float outerEndU = (outer.a.x + length) / wb;
    // Both triangles share the diagonal from outer.b to a and wind the same way.
    appendCorner(outer.a, {outer.a.x / wb, 0}, vertices, texCoords, count);
    appendCorner(outer.b, {outerEndU, 0}, vertices, texCoords, count);
    appendCorner(a, {a.x / wb, v}, vertices, texCoords, count);
    appendCorner(outer.b, {outerEndU, 0}, vertices, texCoords, count);
    appendCorner(b, {(a.x + length) / wb, v}, vertices, texCoords, count);
    appendCorner(a, {a.x / wb, v}, vertices, texCoords, count);
}

Point appendEdgeBorder(Point a, Point b, const Point* previousOuterB, float wb, Point* vertices,
                       Point* texCoords, int& count) {
    const EdgeOuter outer = edgeOuterPoints(a, b);
    if (previousOuterB) {
        appendBorderJoint(outer.a, *previousOuterB, a, wb, vertices, texCoords, count);
    }
    appendEdgeBand(a, b, outer, wb, vertices, texCoords, count);
    return outer.b;
}
