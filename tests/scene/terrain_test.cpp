/*
 * Checks how the session turns level vertices into the hill line and what is derived from it:
 * collision edges, the visible strip, the progress-bar profile and the end walls. Tests work on a
 * bare layer and either feed vertices through generateHillsFromVerts or write hillVertices and
 * hillVertexCount directly, then call one builder and read the shared arrays back. Order matters:
 * pieces come first, then stretching, then the side points, because the side points copy the
 * neighbouring heights and the final destinationX.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "scene/WorldScale.h"

namespace {

using engine::Point;

/// Hands one piece of level points (frame 0 × 0, so a vertex lands where it says).
void appendPiece(mainSceneLayer* layer, const std::vector<Point>& points) {
    std::vector<b2Vec2> metres;
    for (Point p : points)
        metres.push_back(toMetres(p));
    layer->session.generateHillsFromVerts(metres.data(), static_cast<int>(metres.size()),
                                          engine::Size(0, 0));
}

// Slot 0 is skipped because it is kept for the left side point that insertSideHillVertices fills
// in. hillVertexCount includes that slot, so it must be at least 1 here; a count of 0 would put
// the range's begin after its end.
std::vector<Point> hillLine(const mainSceneLayer* layer) {
    return std::vector<Point>(layer->session.hillVertices + 1,
                              layer->session.hillVertices + layer->session.hillVertexCount);
}

// Walks Box2D's linked fixture list, as a body offers no public count.
int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

// One row of input vertices and the hill points they must become. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct HillCase {
    const char* name;
    std::vector<Point> vertices;
    std::vector<Point> expected;  // hill points 1 … in order
};

class HillGenerationTest : public GameLayerFixture,
                           public ::testing::WithParamInterface<HillCase> {};

// A 100-point gap exceeds 60, and at least four steps are needed to keep each within 30, hence
// points 25 apart. On a slope the height is split the same way: 100 to 200 rises by 25 a step.
TEST_P(HillGenerationTest, StoresVertices) {
    mainSceneLayer* layer = bareLayer();
    appendPiece(layer, GetParam().vertices);
    const std::vector<Point> line = hillLine(layer);
    // A fatal check, since the loop below indexes both vectors by the length of the first.
    ASSERT_EQ(line.size(), GetParam().expected.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // The message adds 1 because hillLine dropped slot 0, so it names the real index in
        // hillVertices.
        EXPECT_NEAR(line[i].x, GetParam().expected[i].x, 1e-3) << "point " << i + 1;
        EXPECT_NEAR(line[i].y, GetParam().expected[i].y, 1e-3) << "point " << i + 1;
    }
}

// W = 480: gaps over W/8 = 60 points are bridged by points at most W/16 = 30 apart.
INSTANTIATE_TEST_SUITE_P(
    Vertices, HillGenerationTest,
    ::testing::Values(
        HillCase{"LongGapGetsFourPoints25Apart",
                 {{0, 100}, {100, 100}},
                 {{0, 100}, {25, 100}, {50, 100}, {75, 100}, {100, 100}}},
        HillCase{"BridgeFollowsTheSlope",
                 {{0, 100}, {100, 200}},
                 {{0, 100}, {25, 125}, {50, 150}, {75, 175}, {100, 200}}},
        HillCase{"GapOfExactlyAnEighthIsKept", {{0, 100}, {60, 100}}, {{0, 100}, {60, 100}}},
        HillCase{"SameXMovesOnePointRight", {{0, 100}, {0, 50}}, {{0, 100}, {1, 50}}},
        HillCase{"BelowZeroIsRaisedToZero", {{0, 100}, {50, -20}}, {{0, 100}, {50, 0}}},
        HillCase{"VeryFirstVertexIsKeptBelowZero", {{0, -20}, {30, -5}}, {{0, -20}, {30, 0}}},
        HillCase{"FoldBackIsKept", {{0, 100}, {-30, 80}}, {{0, 100}, {-30, 80}}}),
    [](const auto& tc) { return tc.param.name; });

using TerrainTest = GameLayerFixture;

TEST_F(TerrainTest, PiecesFollowEachOtherTwoPointsApartAndStretch) {
    mainSceneLayer* layer = bareLayer();
    // At 32 points to the metre this piece is 31 × 32 = 992 points wide, 8 short of its 1000-point
    // frame.
    const b2Vec2 flat[] = {{-15.5f, 2}, {15.5f, 2}};
    for (int i = 0; i < 5; ++i)
        layer->session.generateHillsFromVerts(flat, 2, engine::Size(1000, 504));
    // The end advances by the frame's width plus the two-point gap, not by the vertices' extent: 5
    // × (1000 + 2) = 5010.
    EXPECT_FLOAT_EQ(layer->session.destinationX, 5010);
    layer->session.stretchHillVertices(2.0f, 1.5f);
    // Only the first factor acts on x: 5010 × 2 = 10020.
    EXPECT_FLOAT_EQ(layer->session.destinationX, 10020);
    layer->session.insertSideHillVertices();
    const Point first = layer->session.hillVertices[0];
    const Point last = layer->session.hillVertices[layer->session.hillVertexCount - 1];
    // The side points continue the line level to both ends: each takes its neighbour's height,
    // with x at 0 and at destinationX.
    EXPECT_EQ(first, Point(0, layer->session.hillVertices[1].y));
    EXPECT_EQ(last,
              Point(10020, layer->session.hillVertices[layer->session.hillVertexCount - 2].y));
}

TEST_F(TerrainTest, HillLineNeverOutgrowsItsArray) {
    mainSceneLayer* layer = bareLayer();
    // Each 3000-point gap needs 101 bridge points at W = 480: ten pieces would need ~2000.
    const b2Vec2 longPiece[] = {{0, 3}, {3000 / ptmRatio, 4}, {6000 / ptmRatio, 3}};
    for (int i = 0; i < 10; ++i) {
        layer->session.generateHillsFromVerts(longPiece, 3, engine::Size(6000, 0));
        // Checked after each piece, so the loop stops at the first one that runs past the array.
        ASSERT_LE(layer->session.hillVertexCount, sceneLimits::hillPoints);
    }
    // Equality shows that surplus points are dropped only once the array is full, not a whole
    // piece at a time.
    EXPECT_EQ(layer->session.hillVertexCount, sceneLimits::hillPoints);
    layer->session.stretchHillVertices(2.0f, 1.5f);
    layer->session.insertSideHillVertices();
    // With no free slot left, the right side point has to take over the last one instead of being
    // appended. The count stays the same and the last x equals destinationX.
    EXPECT_EQ(layer->session.hillVertexCount, sceneLimits::hillPoints);
    EXPECT_FLOAT_EQ(layer->session.hillVertices[sceneLimits::hillPoints - 1].x,
                    layer->session.destinationX);
    layer->generateWayPoints();
    EXPECT_LE(layer->wayPointCount, sceneLimits::wayPoints);
}

TEST_F(TerrainTest, PitsGetNeitherEdgesNorBorder) {
    mainSceneLayer* layer = bareLayer();
    // Four segments, of which only (100, 0) to (200, 0) has both ends at height 0 and is a pit.
    // The slopes on either side touch 0 at one end and keep their edges, which leaves three
    // fixtures.
    const Point line[] = {{0, 100}, {100, 0}, {200, 0}, {300, 100}, {400, 100}};
    std::copy(std::begin(line), std::end(line), layer->session.hillVertices);
    layer->session.hillVertexCount = 5;
    layer->session.resetBox2DBodyWhole();
    EXPECT_EQ(fixtureCount(layer->session.bodies.hill), 3);
    for (b2Fixture* f = layer->session.bodies.hill->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        // The full mask lets the ground collide with category 0x0002, which the truck's chassis
        // fixtures carry.
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        EXPECT_TRUE(edge->m_vertex1.y > 0 || edge->m_vertex2.y > 0);
    }

    layer->updateVisibleStrip();
    ASSERT_EQ(layer->strip.start, 0);
    // The strip covers indices 0 to 4, pit included; the pit is left out only when the border is
    // built.
    ASSERT_EQ(layer->strip.end, 4);
    // First band without a joint (6 corners), the pit nothing, then two bands with joints.
    EXPECT_EQ(layer->strip.borderCount, 6 + 9 + 9);
    // The joint after the pit starts from the pit's far end, not from an outer corner.
    const Point afterPitJoint = layer->strip.borderVertices[7];
    EXPECT_EQ(afterPitJoint, Point(200, 0));
}

TEST_F(TerrainTest, RebuildsTheStripOnlyWhenItChanges) {
    mainSceneLayer* layer = bareLayer();
    // Points 40 apart in slots 1 to 200, so slot i + 1 lies at x = 40i; slot 0 is not written.
    for (int i = 0; i < 200; ++i)
        layer->session.hillVertices[i + 1] = Point(i * 40.0f, 100);
    layer->session.hillVertexCount = 201;

    layer->updateVisibleStrip();
    EXPECT_EQ(layer->strip.rebuilds, 1);
    EXPECT_NE(layer->hillPolygon, nullptr);
    // Kept to show that a second call with nothing changed neither rebuilds nor appends corners to
    // the existing border.
    const int corners = layer->strip.borderCount;

    layer->updateVisibleStrip();
    EXPECT_EQ(layer->strip.rebuilds, 1);
    EXPECT_EQ(layer->strip.borderCount, corners);

    // W/8 left of the view to 2W right of its left edge.
    layer->cameraX = 2000;
    layer->updateVisibleStrip();
    EXPECT_EQ(layer->strip.rebuilds, 2);
    // The window runs from 2000 - 60 = 1940 to 2000 + 960 = 2960. The start is the last point left
    // of it, 1920 in slot 49; the next one, 1960, is already inside.
    EXPECT_LT(layer->session.hillVertices[layer->strip.start].x, 2000 - 60);
    EXPECT_GE(layer->session.hillVertices[layer->strip.start + 1].x, 2000 - 60);
    // The end is the last point strictly before 2960, here 2920 in slot 74. Slot 75 lies exactly
    // on 2960 and is left out.
    EXPECT_LT(layer->session.hillVertices[layer->strip.end].x, 2000 + 960);
    EXPECT_GE(layer->session.hillVertices[layer->strip.end + 1].x, 2000 + 960);
}

TEST_F(TerrainTest, WaysPointsAreMoreThanTenApartOverTheProgressBar) {
    mainSceneLayer* layer = bareLayer();
    // A wiggly line whose points crowd together in the 250 × 10 profile.
    layer->session.hillVertexCount = 0;
    // Squeezing x from 0…9975 into 250 leaves neighbours about 0.63 apart, so most points have to
    // be thinned out.
    for (int i = 0; i < 400; ++i) {
        layer->session.hillVertices[layer->session.hillVertexCount++] =
            Point(i * 25.0f, 300 + 200 * std::sin(i * 0.3f));
    }
    layer->generateWayPoints();
    ASSERT_GT(layer->wayPointCount, 10);
    ASSERT_LT(layer->wayPointCount, layer->session.hillVertexCount);
    float maxY = 0;
    for (int i = 0; i < layer->session.hillVertexCount; ++i)
        maxY = std::max(maxY, layer->session.hillVertices[i].y);
    const Point* way = layer->getWayPoints();
    // The profile's range starts at the origin, so height 0 maps onto its base line.
    EXPECT_FLOAT_EQ(way[0].x, (480 - 250) * 0.5f);
    // The tallest point is scaled to 10 and the base line is at 320 × 0.04 = 12.8. The first
    // height, 300 of roughly 500, therefore lands near 18.8.
    EXPECT_NEAR(way[0].y, 320 * 0.04f + 10 * 300 / maxY, 1e-3);
    for (int i = 1; i < layer->wayPointCount; ++i) {
        // Distance is the sum of the x and y differences, measured between way points that were
        // kept, not between neighbouring hill points.
        EXPECT_GT(std::fabs(way[i].x - way[i - 1].x) + std::fabs(way[i].y - way[i - 1].y), 10)
            << "way point " << i;
        // The profile is centred on the 480-point width, so it spans 115 to 365.
        EXPECT_LE(way[i].x, (480 - 250) * 0.5f + 250 + 1e-3);
    }
}

// Both the width and the height of this line are 0, so scaling by either without a guard would
// divide by zero. The second point coincides with the first and is thinned out, leaving one way
// point at the base line's left end.
TEST_F(TerrainTest, FlatLineAtTheBaseGivesAFiniteProfile) {
    mainSceneLayer* layer = bareLayer();
    layer->session.insertSideHillVertices();  // no ground at all: two points at the origin
    layer->generateWayPoints();
    ASSERT_EQ(layer->wayPointCount, 1);
    EXPECT_EQ(layer->getWayPoints()[0], Point((480 - 250) * 0.5f, 320 * 0.04f));
}

TEST_F(TerrainTest, WallsStandAtBothEndsTwentyScreensHigh) {
    mainSceneLayer* layer = bareLayer();
    // createWall places the right wall at destinationX, so this has to be set first.
    layer->session.destinationX = 10020;
    layer->session.createWall();
    std::vector<b2Vec2> ends;
    for (b2Fixture* f = layer->session.bodies.wall->GetFixtureList(); f; f = f->GetNext()) {
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        ends.push_back(edge->m_vertex1);
        ends.push_back(edge->m_vertex2);
    }
    ASSERT_EQ(ends.size(), 4u);
    // Twenty screens of 320 points at 32 points to the metre: 200 m.
    const float top = 20 * 320 / 32.0f;
    // Box2D keeps fixtures newest first.
    EXPECT_EQ(ends[0], b2Vec2(10020 / 32.0f, 0));
    EXPECT_EQ(ends[1], b2Vec2(10020 / 32.0f, top));
    EXPECT_EQ(ends[2], b2Vec2(0, 0));
    EXPECT_EQ(ends[3], b2Vec2(0, top));
}

}  // namespace
