/*
 * Exercises the polygon triangulator that splits an outline into triangles, three consecutive
 * result corners each. The whole process is judged by triangle count, winding and summed area, so
 * the tests do not depend on which ears are cut first. The building blocks area, insideTriangle
 * and snip are then checked directly, above all where a point lies exactly on an edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/Triangulate.h"

namespace {

// Half the cross product of two sides: positive for counter-clockwise corners, negative for
// clockwise ones and 0 for collinear ones. For (0, 0), (4, 0), (0, 4) it gives 0.5 × (4 × 4 - 0 ×
// 0) = 8.
float triangleArea(const Vector2d& a, const Vector2d& b, const Vector2d& c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

/// Every triangle of `corners` in counter-clockwise order; their total area.
float expectCounterClockwise(const Vector2dVector& corners) {
    // Non-fatal, because gtest's ASSERT macros need a function returning void. The loop's i + 2
    // bound keeps leftover corners from being read past the end.
    EXPECT_EQ(corners.size() % 3, 0u);
    float total = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const float area = triangleArea(corners[i], corners[i + 1], corners[i + 2]);
        EXPECT_GT(area, 0) << "triangle " << i / 3;
        total += area;
    }
    return total;
}

TEST(TriangulateTest, SquareEitherWayGivesTwoCounterClockwiseTriangles) {
    const Vector2dVector counterClockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vector2dVector clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // The input's winding must not matter: process gives counter-clockwise triangles for both,
    // while area reports the winding in its sign.
    for (const Vector2dVector* square : {&counterClockwise, &clockwise}) {
        Vector2dVector result;
        EXPECT_TRUE(Triangulate::process(*square, result));
        ASSERT_EQ(result.size(), 6u);
        EXPECT_FLOAT_EQ(expectCounterClockwise(result), 100);
    }
    EXPECT_FLOAT_EQ(Triangulate::area(counterClockwise), 100);
    EXPECT_FLOAT_EQ(Triangulate::area(clockwise), -100);
    EXPECT_FLOAT_EQ(Triangulate::area({}), 0);
}

TEST(TriangulateTest, ConcaveLShapeIsCoveredExactly) {
    // An L of area 3 × 1 + 1 × 2 = 5, given clockwise as the terrain modules are.
    const Vector2dVector shape = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}};
    Vector2dVector result;
    EXPECT_TRUE(Triangulate::process(shape, result));
    // An outline of n corners splits into n - 2 triangles: 6 corners give 4 triangles, or 12
    // result corners.
    ASSERT_EQ(result.size(), 12u);
    EXPECT_FLOAT_EQ(expectCounterClockwise(result), 5);
    // No triangle reaches into the notch (x > 1 and y > 1).
    for (size_t i = 0; i < result.size(); i += 3) {
        // The triangle that would wrongly fill the notch, (1, 1), (3, 1), (1, 3), has its centroid
        // at about (1.67, 1.67) and would be caught here.
        const float cx = (result[i].x + result[i + 1].x + result[i + 2].x) / 3;
        const float cy = (result[i].y + result[i + 1].y + result[i + 2].y) / 3;
        EXPECT_FALSE(cx > 1 && cy > 1) << "triangle " << i / 3;
    }
}

// Too few corners and zero area both have to make process return false without adding anything to
// the result.
TEST(TriangulateTest, DegenerateContoursGiveNoTriangles) {
    struct Case {
        const char* what;
        Vector2dVector contour;
    };
    const Case cases[] = {
        {"three collinear points", {{0, 0}, {1, 1}, {2, 2}}},
        {"two points", {{0, 0}, {1, 0}}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        Vector2dVector result;
        EXPECT_FALSE(Triangulate::process(c.contour, result)) << c.what;
        EXPECT_TRUE(result.empty()) << c.what;
    }
}

TEST(TriangulateTest, PointsOnTheEdgeCountAsInside) {
    struct Case {
        const char* what;
        float px, py;
        bool inside;
    };
    // The triangle is (0, 0), (4, 0), (0, 4), so its hypotenuse is x + y = 4: (2, 2) lies on it
    // and (3, 3) is beyond it.
    const Case cases[] = {
        {"centre", 1, 1, true},   {"on the hypotenuse", 2, 2, true},
        {"on a leg", 2, 0, true}, {"a corner", 4, 0, true},
        {"outside", 3, 3, false}, {"beyond a leg", 2, -0.01f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Triangulate::insideTriangle(0, 0, 4, 0, 0, 4, c.px, c.py), c.inside) << c.what;
    }
}

TEST(TriangulateTest, PointOnTheDiagonalBlocksTheEar) {
    // Corner (3, 0) of the candidate ear (0, 0), (4, 0), (0, 4) lies on the ear's closing
    // diagonal from (4, 0) to (0, 4) once (2, 2) is part of the outline.
    const Vector2dVector contour = {{0, 0}, {4, 0}, {2, 2}, {0, 4}};
    const int all[] = {0, 1, 2, 3};
    // The numbers 0, 1, 3 are positions in the index list, not in the contour. The remaining
    // entry, (2, 2), lies on the diagonal, counts as inside and blocks the cut.
    EXPECT_FALSE(Triangulate::snip(contour, 0, 1, 3, 4, all));
    const int withoutDiagonalPoint[] = {0, 1, 3};
    // The same ear as before: position 2 of the shortened list refers to contour corner 3, and no
    // other corner is left to block it.
    EXPECT_TRUE(Triangulate::snip(contour, 0, 1, 2, 3, withoutDiagonalPoint));
    // A corner that turns clockwise is never an ear.
    EXPECT_FALSE(Triangulate::snip(contour, 1, 0, 3, 4, all));
}

}  // namespace
