/*
 * Checks how an outline becomes fill triangles and a textured border, and how the two are drawn.
 * The fixture builds polygons from point lists and reads their vertex arrays and counts directly;
 * a recording renderer turns the draw pass into a list of strings whose order can be compared. The
 * last tests leave the polygon aside and call the border geometry functions with edges small
 * enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "scene/BorderBand.h"
#include "scene/FilledPolygon.h"

using engine::Point;

namespace {

// Makes an opaque white square with four bytes per pixel, so a width of 64 needs 16384 bytes. The
// name given here is what the draw test later finds in its bind record.
engine::Texture2D* makeTexture(int width) {
    return engine::Texture2D::createWithPixels(
        std::vector<unsigned char>(size_t(width) * size_t(width) * 4, 255), width, width,
        "test fill");
}

/// The polygon is built from the game's own "terrain1.png" border picture (64 points wide).
class FilledPolygonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        engine::clearLog();
    }
    // Empties the pool before the texture cache, so that autoreleased nodes let go of their
    // textures first. The echo is global and SetUp switched it off, so it has to be turned on
    // again for tests that follow.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::sharedTextureCache()->removeAllTextures();
        engine::setLogEcho(true);
    }

    // Sets the border flag before the init call, because that call already builds the vertices. A
    // failed init is reported but the polygon is still returned, so the test goes on.
    FilledPolygon* make(bool border, const std::vector<Point>& points, engine::Texture2D* texture) {
        FilledPolygon* polygon = FilledPolygon::create();
        polygon->borderEnabled = border;
        EXPECT_TRUE(polygon->initWithPoints(points.data(), int(points.size()), texture));
        return polygon;
    }
};

TEST_F(FilledPolygonTest, BorderHasNineCornersPerPointAndIsRebuiltWhole) {
    const std::vector<Point> triangle = {{0, 0}, {0, 100}, {100, 0}};
    FilledPolygon* polygon = make(true, triangle, makeTexture(64));
    EXPECT_EQ(polygon->fillVertexCount, 3);
    // An edge of a closed outline takes three triangles, two for the band and one for the joint to
    // the edge before it: 3 edges × 9 = 27 vertices.
    EXPECT_EQ(polygon->borderVertexCount, 27);
    EXPECT_TRUE(engine::logContains("border count:27"));
    ASSERT_NE(polygon->borderTexture, nullptr);
    EXPECT_EQ(polygon->borderTexture->texParameters().wrapT, engine::TexWrap::clampToEdge);

    const std::vector<Point> square = {{0, 0}, {0, 50}, {50, 50}, {50, 0}};
    polygon->setPoints(square.data(), int(square.size()));
    // Four corners are cut into two triangles, hence 6 vertices.
    EXPECT_EQ(polygon->fillVertexCount, 6);
    EXPECT_EQ(polygon->borderVertexCount, 36);
    EXPECT_TRUE(engine::logContains("border count:36"));

    // Fewer points again: the room kept from the square must not show through.
    engine::clearLog();
    // The log was emptied just before, since the line from the first build would otherwise satisfy
    // the check for 27.
    polygon->setPoints(triangle.data(), int(triangle.size()));
    EXPECT_EQ(polygon->borderVertexCount, 27);
    EXPECT_TRUE(engine::logContains("border count:27"));
    ASSERT_EQ(polygon->fillVertexCount, 3);
    // The arrays themselves must shrink along with the count. Both sizes are asserted because the
    // loop below indexes them.
    ASSERT_EQ(polygon->fillVertices.size(), 3u);
    ASSERT_EQ(polygon->fillTexCoords.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Point corner = polygon->fillVertices[i];
        // The order in which the triangulation emits corners is left open, so each one is looked
        // up in the outline instead of compared by index.
        EXPECT_NE(std::find(triangle.begin(), triangle.end(), corner), triangle.end()) << i;
        EXPECT_EQ(polygon->fillTexCoords[i], Point(corner.x / 64, corner.y / 64)) << i;
    }
}

TEST_F(FilledPolygonTest, FillTilesInSquareCellsOfTheTextureWidth) {
    const std::vector<Point> outline = {{0, 0}, {128, 32}, {0, 64}};
    FilledPolygon* polygon = make(false, outline, makeTexture(64));
    EXPECT_EQ(polygon->borderVertexCount, 0);
    EXPECT_EQ(polygon->borderTexture, nullptr);
    ASSERT_EQ(polygon->fillVertexCount, 3);
    // Guards against a loop that passes without ever meeting the corner whose coordinates matter.
    // For that corner 128 / 64 = 2 and 32 / 64 = 0.5.
    bool found = false;
    for (int i = 0; i < polygon->fillVertexCount; ++i) {
        if (polygon->fillVertices[i] == Point(128, 32)) {
            EXPECT_EQ(polygon->fillTexCoords[i], Point(2.0f, 0.5f));
            found = true;
        }
    }
    EXPECT_TRUE(found);
    const engine::TexParams& params = polygon->fillTexture->texParameters();
    EXPECT_EQ(params.minFilter, engine::TexFilter::nearest);
    // Coordinates run past 1, as the 2.0 above shows, so the fill tiles only while both directions
    // repeat.
    EXPECT_EQ(params.wrapS, engine::TexWrap::repeat);
    EXPECT_EQ(params.wrapT, engine::TexWrap::repeat);
}

TEST_F(FilledPolygonTest, OutlineWithoutEarsDrawsNothing) {
    // Points on one straight line enclose no area, so no triangle can be cut off. The init still
    // reports success, which the helper expects.
    const std::vector<Point> line = {{0, 0}, {10, 10}, {20, 20}};
    FilledPolygon* polygon = make(false, line, makeTexture(64));
    EXPECT_EQ(polygon->fillVertexCount, 0);
    EXPECT_TRUE(polygon->fillVertices.empty());
}

/// Records the state changes and draws of custom drawing.
class DrawSpy final : public engine::Renderer {
  public:
    std::vector<std::string> calls;

    void beginFrame(engine::Size, engine::Size) override {}
    void endFrame() override {}
    void drawQuad(engine::Texture2D*, const Point[4], float, float, float, float, engine::Color4B,
                  engine::QuadBlend) override {}
    void drawShadedQuad(const Point[4], engine::Color4B, engine::Color4B) override {}
    // The wrap mode is read at the moment of binding, so the record shows which parameters were in
    // force then, not what they were when the polygon was built.
    void bindTexture(engine::Texture2D* texture) override {
        const engine::TexParams& p = texture->texParameters();
        calls.push_back("bind " + texture->name() +
                        (p.wrapT == engine::TexWrap::repeat ? " repeat" : " clamp"));
    }
    void setColorArrayEnabled(bool enabled) override {
        calls.push_back(enabled ? "colours on" : "colours off");
    }
    void setTexEnv(engine::TexEnv mode) override {
        calls.push_back(mode == engine::TexEnv::Decal ? "decal" : "modulate");
    }
    // The number recorded counts vertices, not triangles: 27 stands for nine triangles.
    void drawTriangles(const float*, const float*, int count) override {
        calls.push_back("triangles " + std::to_string(count));
    }
    void drawLineStrip(const float*, int, engine::Color4B, float, bool) override {}
    engine::BlendFunc blendFunc() const override { return {}; }
    void setBlendFunc(engine::BlendFunc) override {}
    void fillWindow(engine::Color4B) override {}
};

TEST_F(FilledPolygonTest, DrawsFillInDecalThenBorderAndRestoresTheState) {
    const std::vector<Point> triangle = {{0, 0}, {0, 100}, {100, 0}};
    FilledPolygon* polygon = make(true, triangle, makeTexture(64));
    // Someone else sharing the texture changed its parameters since.
    polygon->fillTexture->setTexParameters(engine::TexFilter::linear, engine::TexFilter::linear,
                                           engine::TexWrap::clampToEdge,
                                           engine::TexWrap::clampToEdge);
    // The fill must appear as "repeat" although the texture was just set to clamp, so drawing has
    // to apply its own parameters before it binds. The environment and the colour array are
    // switched back after use, because later drawing relies on them.
    DrawSpy spy;
    polygon->draw(spy);
    const std::vector<std::string> expected = {
        "bind test fill repeat",
        "colours off",
        "decal",
        "triangles 3",
        "modulate",
        "colours on",
        "bind terrain1.png clamp",
        "colours off",
        "triangles 27",
        "colours on",
    };
    EXPECT_EQ(spy.calls, expected);
}

TEST(BorderBandTest, BandLiesLeftOfTheDirectionOfTravel) {
    struct Case {
        const char* what;
        Point a, b;
        Point outerA;
    };
    const Case cases[] = {
        {"rightward: above", {0, 0}, {10, 0}, {0, 10}},
        {"leftward: below", {10, 0}, {0, 0}, {10, -10}},
        {"vertical up: -x side", {0, 0}, {0, 10}, {-10, 0}},
        {"vertical down: +x side", {0, 10}, {0, 0}, {10, 10}},
        {"zero length: as if down", {5, 5}, {5, 5}, {15, 5}},
    };
    // The band is 10 points wide. Going from (0, 0) to (10, 0), left is up, so the outer start is
    // (0, 10). The outer line must also keep the edge's own length and direction, which the
    // differences between its two ends check.
    for (const Case& c : cases) {
        const EdgeOuter outer = edgeOuterPoints(c.a, c.b);
        EXPECT_NEAR(outer.a.x, c.outerA.x, 1e-5f) << c.what;
        EXPECT_NEAR(outer.a.y, c.outerA.y, 1e-5f) << c.what;
        EXPECT_NEAR(outer.b.x - outer.a.x, c.b.x - c.a.x, 1e-5f) << c.what;
        EXPECT_NEAR(outer.b.y - outer.a.y, c.b.y - c.a.y, 1e-5f) << c.what;
    }
}

TEST(BorderBandTest, OpenBorderJoinsEdgesAfterTheFirstAndMapsTheTexture) {
    Point vertices[18];
    Point texCoords[18];
    int count = 0;
    // A null previous end means there is no edge to join, so only the two band triangles are
    // added. The returned outer end is what the next call needs for its joint.
    const Point end = appendEdgeBorder({0, 0}, {64, 0}, nullptr, 64, vertices, texCoords, count);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(end, Point(64, 10));
    // u follows the length from the edge's own x; v runs from 0 outside to 10 / Wb on the line.
    const Point expectedTex[6] = {{0, 0}, {1, 0},          {0, 10.0f / 64},
                                  {1, 0}, {1, 10.0f / 64}, {0, 10.0f / 64}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(texCoords[i].x, expectedTex[i].x, 1e-6f) << i;
        EXPECT_NEAR(texCoords[i].y, expectedTex[i].y, 1e-6f) << i;
    }
    // The count carries over, so this edge is written from index 6 on: three joint vertices and
    // six for the band bring it to 15, within the room for 18.
    appendEdgeBorder({64, 0}, {128, 64}, &end, 64, vertices, texCoords, count);
    ASSERT_EQ(count, 15);
    // The joint closes the wedge from this edge's outer start to the previous outer end.
    EXPECT_EQ(vertices[7], end);
    EXPECT_EQ(vertices[8], Point(64, 0));
}

}  // namespace
