/*
 * Checks how a level's goods are queued, dropped and capped at sixteen, and which body, picture
 * and tag goods and coins get. The tests work on a bare game layer: addGoods or addGoodsRand fills
 * the session's queue, and each createGoods call takes one entry off it and makes a sprite with a
 * body. The shelf has to exist before goods are dropped, since they are placed on its top.
 * Positions are given in points and checked in world units, 32 points to one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "engine/Log.h"
#include "scene/BodyId.h"
#include "scene/Box2DSprite.h"
#include "scene/WorldScale.h"

namespace {

using engine::Point;

class CargoTest : public GameLayerFixture {};

// Counts lines equal to the whole text, so a line that merely contains it does not count.
int logCount(const std::string& line) {
    return static_cast<int>(std::count(engine::logLines().begin(), engine::logLines().end(), line));
}

struct RangeCase {
    int level;
    // Highest goods type the level may draw; types start at 1.
    int range;
    bool logged;
};

class GoodsRangeTest : public CargoTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GoodsRangeTest, NewTypesJoinEveryTenLevels) {
    mainSceneLayer* layer = bareLayer();
    layer->session.level = GetParam().level;
    // The draw is random, so only its bounds can be checked. Sixteen fills the queue.
    layer->session.addGoodsRand(16);
    ASSERT_EQ(layer->session.pendingGoodsCount, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_GE(layer->session.pendingGoods[i], 1);
        EXPECT_LE(layer->session.pendingGoods[i], GetParam().range);
    }
    // The warning is expected once for the whole call, not once for each of the sixteen draws.
    EXPECT_EQ(logCount("randLimited exceeds VGT_TYPES_N"), GetParam().logged ? 1 : 0);
}

// Each started group of ten levels adds five types: level 10 still has 5 and level 11 has 10.
// Level 40 reaches 20 exactly, without a warning; level 45 would come to 25, so it is held at 20
// and logged.
INSTANTIATE_TEST_SUITE_P(Levels, GoodsRangeTest,
                         ::testing::Values(RangeCase{1, 5, false}, RangeCase{10, 5, false},
                                           RangeCase{11, 10, false}, RangeCase{35, 20, false},
                                           RangeCase{40, 20, false}, RangeCase{45, 20, true}),
                         [](const auto& tc) { return "Level" + std::to_string(tc.param.level); });

TEST_F(CargoTest, QueueAndGoodsStopAtSixteen) {
    mainSceneLayer* layer = bareLayer();
    layer->createShelf();
    for (int i = 0; i < 20; ++i)
        layer->session.addGoods(1 + i % 5);
    EXPECT_EQ(layer->session.pendingGoodsCount, 16);
    // The sixteenth entry (i = 15) is type 1. Had the four extra calls overwritten the last slot,
    // it would hold type 5 from i = 19.
    EXPECT_EQ(layer->session.pendingGoods[15], 1 + 15 % 5);
    // Four calls more than there are entries, so the last ones meet an empty queue.
    for (int i = 0; i < 20; ++i)
        layer->createGoods();
    EXPECT_EQ(layer->session.goods.count, 16);
    EXPECT_EQ(layer->session.goodsLeft, 16);
    EXPECT_EQ(layer->session.pendingGoodsCount, 0);
    // The limit also holds for goods added directly, past the queue.
    EXPECT_EQ(layer->addGoodsItem(Point(10, 10), 1), nullptr);
    EXPECT_EQ(layer->session.goods.count, 16);

    // An empty queue drops nothing.
    const int bodies = layer->session.world->GetBodyCount();
    layer->createGoods();
    EXPECT_EQ(layer->session.goods.count, 16);
    // The body count would reveal a body made without an entry in the goods list.
    EXPECT_EQ(layer->session.world->GetBodyCount(), bodies);
}

TEST_F(CargoTest, LastQueuedDropsFirstOntoTheShelfTop) {
    mainSceneLayer* layer = bareLayer();
    // Set before createShelf, which takes the shelf's height from the first hill point: its centre
    // lies half a shelf above 397.2.
    layer->session.hillVertices[0] = Point(0, 397.2f);
    layer->createShelf();
    ASSERT_NE(layer->shelf, nullptr);
    const engine::Size shelf = layer->shelf->getContentSize();
    EXPECT_EQ(layer->shelf->getPosition(), Point(0.35f * shelf.width, 397.2f + shelf.height / 2));
    layer->session.addGoods(2);
    layer->session.addGoods(4);
    layer->createGoods();
    ASSERT_EQ(layer->session.goods.count, 1);
    // The tag is the type plus 9. Type 4 was queued last, so 13 shows the queue is taken from its
    // end; type 2 would give 11.
    EXPECT_EQ(layer->goodsSprites[0]->getTag(), 4 + 9);
    EXPECT_EQ(layer->goodsSprites[0]->getPosition(),
              Point(0.05f * shelf.width, layer->shelf->getPositionY() + shelf.height / 2));
}

TEST_F(CargoTest, GoodsBodyMatchesItsTypeAndTilt) {
    mainSceneLayer* layer = bareLayer();
    Box2DSprite* goods = layer->addGoodsItem(Point(320, 640), 7);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->getTag(), 16);
    EXPECT_EQ(goods->getTexture()->name(), "goods7.png");
    EXPECT_EQ(goods->getZOrder(), -15);
    b2Body* body = goods->body;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(bodyIdOf(body).kind, BodyKind::goods);
    EXPECT_EQ(bodyIdOf(body).index, 0);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // 320 / 32 = 10 and 640 / 32 = 20.
    EXPECT_EQ(body->GetPosition(), b2Vec2(10, 20));
    // Sprites turn clockwise in degrees and Box2D counterclockwise in radians, hence the minus
    // sign: a sprite at 90 has a body at -pi/2. The angle is read from the sprite, so the test
    // assumes no particular tilt.
    EXPECT_FLOAT_EQ(body->GetAngle(), -goods->getRotation() * b2_pi / 180);
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.1f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.02f);
    ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    EXPECT_EQ(polygon->m_count, 6);

    Box2DSprite* ball = layer->addGoodsItem(Point(320, 640), 3);
    const b2Fixture* round = ball->body->GetFixtureList();
    ASSERT_EQ(round->GetType(), b2Shape::e_circle);
    // Half the picture's width in world units: a ball 64 points wide would have radius 1.
    EXPECT_FLOAT_EQ(round->GetShape()->m_radius, ball->getContentSize().width / 2 / 32);
    EXPECT_FLOAT_EQ(round->GetDensity(), 1.25f);
}

TEST_F(CargoTest, RewardIsAStaticSensorThatSpinsOnItsOwn) {
    mainSceneLayer* layer = bareLayer();
    Box2DSprite* reward = layer->addReward(Point(64, 96), 2);
    ASSERT_NE(reward, nullptr);
    // The tag is the reward type plus 6, so type 2 gives 8 and type 1 gives 7.
    EXPECT_EQ(reward->getTag(), 8);
    EXPECT_EQ(reward->getTexture()->name(), "reward2.png");
    EXPECT_EQ(reward->body->GetType(), b2_staticBody);
    EXPECT_EQ(reward->body->GetPosition(), b2Vec2(2, 3));
    // The spin is an action on the sprite alone; the static body keeps angle 0, which costs
    // nothing as its shape is a circle.
    EXPECT_EQ(reward->body->GetAngle(), 0);
    // A sensor reports contact without pushing back, so the truck is not slowed by a coin.
    EXPECT_TRUE(reward->body->GetFixtureList()->IsSensor());
    EXPECT_FLOAT_EQ(reward->body->GetFixtureList()->GetShape()->m_radius,
                    reward->getContentSize().width / 2 / 32);
    EXPECT_EQ(reward->numberOfRunningActions(), 1);
    EXPECT_EQ(bodyIdOf(reward->body).kind, BodyKind::bigReward);
    Box2DSprite* small = layer->addReward(Point(64, 96), 1);
    EXPECT_EQ(small->getTag(), 7);
    EXPECT_EQ(bodyIdOf(small->body).kind, BodyKind::smallReward);
    EXPECT_EQ(bodyIdOf(small->body).index, 1) << "coins are numbered in the order they are made";
}

}  // namespace
