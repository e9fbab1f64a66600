/*
 * Checks what a level puts along its ground: the edges and painted shapes of modules, trees and
 * coins, and the signs at both ends. Placement is random through lrand48, so several tests count
 * the numbers drawn instead of the objects made; no draw means that no place was even tried. Tests
 * of a single step work on a bare layer with a session filled in by hand, while the signs and the
 * total count need a whole level from startLevel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "scene/FilledPolygon.h"
#include "scene/WorldScale.h"

namespace {

using engine::Point;

/// How many numbers `work` draws from lrand48.
int drawsBy(const std::function<void()>& work) {
    // The same seed repeats the same sequence, so the place of the first number after the work
    // equals the count of numbers the work used. If it drew 3, next is the fourth number and is
    // found at n = 3.
    srand48(11);
    work();
    const long next = lrand48();
    srand48(11);
    for (int n = 0; n < 10000; ++n) {
        if (lrand48() == next)
            return n;
    }
    // Work that draws 10000 numbers or more ends here, and −1 fails each check made on the count
    // below.
    return -1;
}

int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++n;
    return n;
}

// Looks at direct children only and keeps their order. Other nodes, and sprites without a texture,
// are passed over.
std::vector<engine::Sprite*> spritesOf(engine::Node* layer, const std::string& file) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->name() == file) {
            found.push_back(sprite);
        }
    }
    return found;
}

class GroundObjectsTest : public GameLayerFixture {
  protected:
    // The module body has to exist before a module is added, because the edges are hung on it. A
    // stretch of 1 keeps lengths as they are given.
    mainSceneLayer* moduleLayer() {
        mainSceneLayer* layer = bareLayer();
        layer->session.stretchX = 1;
        layer->session.stretchY = 1;
        layer->session.createModuleBody();
        return layer;
    }
    /// A clockwise triangle (y up) whose top side runs `top` points to the right.
    static void addTriangle(mainSceneLayer* layer, float top) {
        // Vertices are in metres, so a top of 32 points becomes 1. The other two sides run back to
        // the left and straight up, and neither draws a number.
        const b2Vec2 vertices[] = {{0, 0}, {top / ptmRatio, 0}, {0, -1}};
        layer->addDynamicModule(vertices, 3, engine::Size(0, 0), Point(0, 0), 2);
    }
};

TEST_F(GroundObjectsTest, OnlyTopSidesLongerThanAMetreGetTreesAndCoins) {
    mainSceneLayer* layer = moduleLayer();
    EXPECT_EQ(drawsBy([&] { addTriangle(layer, 32); }), 0);
    // Tree chance, coin height, small coin chance and maybe the big coin chance and the tree.
    EXPECT_GE(drawsBy([&] { addTriangle(layer, 33); }), 3);
}

TEST_F(GroundObjectsTest, ModuleHangsOneEdgePerSideOnTheModuleBodyAndIsPainted) {
    mainSceneLayer* layer = moduleLayer();
    // The two stretches differ, so that mixing up the axes would show in the edge's points.
    layer->session.stretchX = 2.0f;
    layer->session.stretchY = 1.5f;
    const b2Vec2 vertices[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    layer->addDynamicModule(vertices, 4, engine::Size(100, 60), Point(1000, 0), 2);
    ASSERT_EQ(fixtureCount(layer->session.bodies.module), 4);
    // Fixtures come newest first: the last side runs from the fourth point back to the first.
    const auto* closing =
        static_cast<const b2EdgeShape*>(layer->session.bodies.module->GetFixtureList()->GetShape());
    // The corner at −1 metre is −32 points. Half the module's size and its offset are added before
    // the stretch: (−32 + 50 + 1000) × 2 = 2036 across and (−32 + 30) × 1.5 = −3 up.
    EXPECT_EQ(toPoints(closing->m_vertex1), Point((-32 + 50 + 1000) * 2.0f, (-32 + 30) * 1.5f));
    EXPECT_EQ(toPoints(closing->m_vertex2), Point((-32 + 50 + 1000) * 2.0f, (32 + 30) * 1.5f));
    EXPECT_FLOAT_EQ(layer->session.bodies.module->GetFixtureList()->GetFriction(), 1.0f);

    auto* polygon = engine_test::findNode<FilledPolygon>(layer);
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->borderEnabled);
    EXPECT_EQ(polygon->getZOrder(), -1);
    // The border takes nine vertices for each side, 36 for this square.
    EXPECT_EQ(polygon->borderVertexCount, 9 * 4);
    ASSERT_NE(polygon->fillTexture, nullptr);
    EXPECT_EQ(polygon->fillTexture->name(), "terrain2.png");
}

// One hill segment from a to b, and whether anything may be placed on it. A flat segment above
// zero counts, and so does one with a single end above zero, but not one lying at zero from end to
// end.
struct SegmentCase {
    const char* name;
    Point a, b;
    bool objects;
};

class HillSegmentTest : public GroundObjectsTest,
                        public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(HillSegmentTest, SamplesOnlyRisingRightwardSegmentsAMetreOrMoreWide) {
    mainSceneLayer* layer = bareLayer();
    layer->session.hillVertices[0] = GetParam().a;
    layer->session.hillVertices[1] = GetParam().b;
    layer->session.hillVertexCount = 2;
    // The destination lies far beyond the segment's right end, so it does not limit the samples.
    layer->session.destinationX = 1000;
    // At least three draws per sample: its height, the small coin and the tree.
    const int draws = drawsBy([&] { layer->insertStaticGroundObjects(); });
    if (GetParam().objects) {
        EXPECT_GE(draws, 3 * 3);
    } else {
        EXPECT_EQ(draws, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, HillSegmentTest,
    ::testing::Values(SegmentCase{"HundredWideHasThreeSamples", {0, 100}, {100, 100}, true},
                      SegmentCase{"OneEndAboveZero", {0, 0}, {100, 10}, true},
                      SegmentCase{"NarrowerThanAMetre", {0, 100}, {31, 100}, false},
                      SegmentCase{"Leftward", {100, 100}, {0, 100}, false},
                      SegmentCase{"Pit", {0, 0}, {100, 0}, false}),
    [](const auto& tc) { return tc.param.name; });

TEST_F(GroundObjectsTest, BigCoinOddsFallWithTheLevel) {
    // The number falls by 2 with every third level, 100 − 2 × (level / 3) in whole numbers: level
    // 5 gives 98, level 6 gives 96 and level 50 gives 100 − 32 = 68.
    const std::pair<int, int> odds[] = {{1, 100}, {2, 100}, {3, 98}, {5, 98},
                                        {6, 96},  {48, 68}, {50, 68}};
    for (auto [level, m] : odds)
        EXPECT_EQ(mainSceneLayer::bigRewardOdds(level), m) << level;
}

TEST_F(GroundObjectsTest, SignsStandAtTheStartAndTheDestination) {
    mainSceneLayer* layer = startLevel(1);
    const std::vector<engine::Sprite*> go = spritesOf(layer, "go.png");
    const std::vector<engine::Sprite*> stop = spritesOf(layer, "stop.png");
    const std::vector<engine::Sprite*> destination = spritesOf(layer, "dest_bg.png");
    ASSERT_EQ(go.size(), 1u);
    ASSERT_EQ(stop.size(), 1u);
    ASSERT_EQ(destination.size(), 1u);
    const float endY = layer->session.hillVertices[layer->session.hillVertexCount - 1].y;
    EXPECT_EQ(go[0]->getPosition(), Point(480 * 0.43f, layer->session.hillVertices[0].y));
    EXPECT_EQ(go[0]->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(destination[0]->getPosition(), Point(10020, endY));
    EXPECT_EQ(destination[0]->getAnchorPoint(), Point(1, 0));
    // The stop sign stands two and a half of its own widths before the destination, on the height
    // of the last hill vertex.
    EXPECT_EQ(stop[0]->getPosition(), Point(10020 - 2.5f * stop[0]->getContentSize().width, endY));
    EXPECT_EQ(stop[0]->getZOrder(), -20);
    EXPECT_EQ(destination[0]->getZOrder(), -22);
}

TEST_F(GroundObjectsTest, TreesAndCoinsAlongTheHillAreCounted) {
    mainSceneLayer* layer = startLevel(1);
    int trees = 0, coins = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() == 4) {
            ++trees;
            EXPECT_EQ(child->getAnchorPoint(), Point(0.5f, 0.1f));
            EXPECT_TRUE(child->getZOrder() == -20 || child->getZOrder() == -5);
        }
        if (child->getTag() == 7 || child->getTag() == 8)
            ++coins;
    }
    // Level 1 has no modules: every tree and coin comes from the hill.
    EXPECT_GT(trees, 0);
    EXPECT_GT(coins, 0);
    // The log holds one total for trees and coins together, so it has to match the sum found among
    // the children.
    EXPECT_TRUE(engine::logContains("scount:" + std::to_string(trees + coins)));
}

}  // namespace
