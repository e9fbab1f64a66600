/*
 * Checks how contacts and arrival turn into lost goods, coins, results and stored scores.
 * Collision tests write fixture pairs straight into the listener's list and call handleCollision,
 * so no physics step comes between cause and check. Arrival tests put goods into the destination
 * zone, move the truck there and step frames, because deliveries are counted over time. Results
 * land partly in the session and partly in the shared GameState and GameManager, so coins and
 * scores are set to known values before the level runs.
 */
#include <gtest/gtest.h>

#include <array>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "scene/Box2DSprite.h"
#include "scene/ContactListener.h"
#include "scene/ObjectTags.h"
#include "scene/particleFlower.h"

namespace {

// Whether the rules have counted the goods item of `sprite` lost.
bool isLost(const mainSceneLayer* layer, const Box2DSprite* sprite) {
    // goodsSprites and session.goods.items run in step: the same index means the same item. A
    // sprite that is not in the list gives false.
    for (int i = 0; i < layer->session.goods.count; ++i) {
        if (layer->goodsSprites[i] == sprite)
            return layer->session.goods.items[i].lost;
    }
    return false;
}

using engine::Point;

class ScoringTest : public GameLayerFixture {
  protected:
    /// `level` built and running, one frame in.
    mainSceneLayer* run(int level) {
        mainSceneLayer* layer = startLevel(level);
        stepFrames(1);
        // Sounds from building the level and its first frame are forgotten, so effectCount covers
        // only what the test causes.
        engine::AudioEngine::shared().clearCalls();
        return layer;
    }

    static void addPair(mainSceneLayer* layer, b2Body* a, b2Body* b) {
        // The count is raised by hand here, so callers must stay below the listener's capacity.
        // The order of a and b is kept, which lets tests try both.
        ContactListener& listener = *layer->session.contactListener;
        listener.pairs[listener.pairCount++] = {fixtureOf(a), fixtureOf(b)};
    }

    /// A fixture of `body`; the ground and module bodies of level 1 start without one.
    static b2Fixture* fixtureOf(b2Body* body) {
        if (!body->GetFixtureList()) {
            // The edge lies 100 metres to the left of the origin, where it gives the pair a
            // fixture to name without getting in the way of the truck or the goods.
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(-100, -10), b2Vec2(-99, -10));
            body->CreateFixture(&edge, 0);
        }
        return body->GetFixtureList();
    }

    /// Somewhere in the destination zone, high above the ground.
    static Point inZone(const mainSceneLayer* layer, float left = 20) {
        // `left` is the distance in points from the zone's left edge, which lies one and a half
        // truck widths before the destination. The height keeps an item from landing, and so from
        // being lost, before the truck arrives.
        return Point(
            layer->session.destinationX - 1.5f * layer->truck->getContentSize().width + left,
            layer->session.hillVertices[layer->session.hillVertexCount - 1].y + 400);
    }

    /// Puts the truck where the next frame's end test sees it arrive.
    void arrive(mainSceneLayer* layer) {
        // The truck ends up 20 points short of the destination at its present height.
        moveTruckBy(layer,
                    Point(layer->session.destinationX - 20 - layer->truck->getPositionX(), 0));
    }
};

TEST_F(ScoringTest, GoodsTouchingTheGroundAreDroppedOnce) {
    mainSceneLayer* layer = run(1);
    Box2DSprite* goods = layer->addGoodsItem(Point(300, 900), 1);
    // Read after the item is added, so that the checks see only what the collision changes.
    const int left = layer->session.goodsLeft;
    // The same item meets two ground bodies in one frame, once in each fixture order. It must be
    // lost once, with one sound.
    addPair(layer, layer->session.bodies.hill, goods->body);
    addPair(layer, goods->body, layer->session.bodies.module);
    layer->handleCollision();
    EXPECT_TRUE(isLost(layer, goods));
    EXPECT_EQ(layer->session.goodsLeft, left - 1);
    EXPECT_EQ(effectCount("drop.mp3"), 1);
    EXPECT_EQ(layer->session.contactListener->pairCount, 0);

    // A later contact with a third ground body must change nothing, because the item is already
    // marked lost.
    addPair(layer, layer->session.bodies.ground, goods->body);
    layer->handleCollision();
    EXPECT_EQ(layer->session.goodsLeft, left - 1);
    EXPECT_EQ(effectCount("drop.mp3"), 1);
    ASSERT_EQ(layer->session.levelEventCount(), 1);
    EXPECT_EQ(layer->session.levelEvents()[0].kind, LevelEventKind::goodsDropped);
}

TEST_F(ScoringTest, GoodsLeftNeverGoesBelowZero) {
    mainSceneLayer* layer = run(1);
    Box2DSprite* goods = layer->addGoodsItem(Point(300, 900), 2);
    // The item is still marked lost with nothing left to take off; only the count stops at 0.
    layer->session.goodsLeft = 0;
    addPair(layer, goods->body, layer->session.bodies.hill);
    layer->handleCollision();
    EXPECT_TRUE(isLost(layer, goods));
    EXPECT_EQ(layer->session.goodsLeft, 0);
}

// On the first level an item that fell off lets the truck through, so it can neither stop the
// truck on a climb nor bounce the rest of the load out; elsewhere it stays in the way.
class FallenGoodsTest : public ScoringTest, public ::testing::WithParamInterface<int> {};

TEST_P(FallenGoodsTest, LetTheTruckPassOnLevelOneOnly) {
    const int level = GetParam();
    mainSceneLayer* layer = run(level);
    Box2DSprite* goods = layer->addGoodsItem(Point(300, 900), 1);
    Box2DSprite* other = layer->addGoodsItem(Point(300, 950), 2);
    const TruckBodies& truck = layer->session.truck.parts;
    // Box2D's default rule looks at the fixtures' filter data alone, so it can be asked directly
    // without moving the bodies together.
    b2ContactFilter rules;
    auto meets = [&](b2Fixture* f) {
        return rules.ShouldCollide(goods->body->GetFixtureList(), f);
    };
    auto meetsTruck = [&] {
        // True only if the item collides with every fixture of the chassis and both wheels.
        bool all = true;
        for (b2Body* part : {truck.chassis, truck.leftWheel, truck.rightWheel}) {
            for (b2Fixture* f = part->GetFixtureList(); f; f = f->GetNext())
                all = all && meets(f);
        }
        return all;
    };
    ASSERT_TRUE(meetsTruck()) << "the load rides in the bed";
    addPair(layer, layer->session.bodies.hill, goods->body);
    layer->handleCollision();
    ASSERT_TRUE(isLost(layer, goods));
    EXPECT_EQ(meetsTruck(), level != 1);
    // Only the truck is let through: a fallen item must still lie on the ground and bump into
    // other goods.
    EXPECT_TRUE(meets(fixtureOf(layer->session.bodies.hill)));
    EXPECT_TRUE(meets(other->body->GetFixtureList()));
}

INSTANTIATE_TEST_SUITE_P(Levels, FallenGoodsTest, ::testing::Values(1, 2));

TEST_F(ScoringTest, AtMostSixBodiesAFrame) {
    mainSceneLayer* layer = run(1);
    std::array<Box2DSprite*, 8> goods;
    // Eight different items hit the ground in one frame, two more than are handled.
    for (Box2DSprite*& g : goods) {
        g = layer->addGoodsItem(Point(300, 900), 3);
        addPair(layer, layer->session.bodies.hill, g->body);
    }
    layer->handleCollision();
    int lost = 0;
    for (Box2DSprite* g : goods)
        lost += isLost(layer, g) ? 1 : 0;
    EXPECT_EQ(lost, 6);
    // The list is emptied as a whole, so the two pairs over the limit are dropped and not kept for
    // the next frame.
    EXPECT_EQ(layer->session.contactListener->pairCount, 0);
}

TEST_F(ScoringTest, BothWheelsOnOneRewardPayOnce) {
    GameState::sharedGameState()->setCoins(0);
    mainSceneLayer* layer = run(1);
    Box2DSprite* reward = layer->addReward(Point(600, 900), 2);
    reward->retain();  // to look at it after the layer lets it go
    b2Body* rewardBody = reward->body;
    const int bodies = layer->session.world->GetBodyCount();
    // Three parts of the truck touch the same reward in one frame. The first pair removes its
    // body, so the later ones must neither pay again nor use that body.
    addPair(layer, layer->session.truck.parts.leftWheel, rewardBody);
    addPair(layer, rewardBody, layer->session.truck.parts.rightWheel);
    addPair(layer, layer->truck->body, rewardBody);
    layer->handleCollision();
    // A reward of type 2 pays 10 and one of type 1 pays 5, which is why the second pick-up below
    // ends at 15.
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 10);
    EXPECT_EQ(layer->session.tally.coinsFromRewards, 10);
    EXPECT_EQ(effectCount("star.mp3"), 1);
    EXPECT_EQ(layer->session.world->GetBodyCount(), bodies - 1);
    // The sprite's pointer is cleared together with the body, so nothing can reach the destroyed
    // body through it.
    EXPECT_EQ(reward->body, nullptr);
    EXPECT_EQ(reward->getParent(), nullptr);
    EXPECT_TRUE(hudShows(layer, "+10 金"));
    ASSERT_NE(layer->rewardEffect, nullptr);
    EXPECT_EQ(layer->rewardEffect->getPosition(), Point(600, 900));
    reward->release();

    // A second pick-up replays the same burst.
    particleFlower* burst = layer->rewardEffect;
    Box2DSprite* small = layer->addReward(Point(700, 900), 1);
    addPair(layer, small->body, layer->session.truck.parts.leftWheel);
    layer->handleCollision();
    // The effect node is made once and used again, so the pointer must be the same as after the
    // first reward.
    EXPECT_EQ(layer->rewardEffect, burst);
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 15);
}

TEST_F(ScoringTest, NothingCountsOnceTheLevelHasEnded) {
    GameState::sharedGameState()->setCoins(0);
    mainSceneLayer* layer = run(1);
    Box2DSprite* goods = layer->addGoodsItem(Point(300, 900), 1);
    Box2DSprite* reward = layer->addReward(Point(600, 900), 1);
    layer->session.levelEnded = true;
    addPair(layer, layer->session.bodies.hill, goods->body);
    addPair(layer, layer->session.truck.parts.leftWheel, reward->body);
    layer->handleCollision();
    EXPECT_FALSE(isLost(layer, goods));
    EXPECT_NE(reward->body, nullptr);
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 0);
    // Once the level has ended the pairs are neither judged nor cleared, so both are still in the
    // list.
    EXPECT_EQ(layer->session.contactListener->pairCount, 2);
}

TEST_F(ScoringTest, WreckedTruckPicksUpNothing) {
    GameState::sharedGameState()->setCoins(0);
    mainSceneLayer* layer = run(1);
    Box2DSprite* reward = layer->addReward(Point(600, 900), 1);
    layer->truck->body->SetTransform(layer->truck->body->GetPosition(), 3);
    // The wreck is set by hand and no frame follows that could end the level, so the wreck alone
    // is what stops the pick-up.
    layer->session.truck.parts.wreck();
    addPair(layer, layer->session.truck.parts.leftWheel, reward->body);
    layer->handleCollision();
    EXPECT_NE(reward->body, nullptr);
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 0);
}

TEST_F(ScoringTest, DestinationZoneStartsOneAndAHalfTrucksBeforeTheEnd) {
    mainSceneLayer* layer = run(1);
    layer->truck->setContentSize(engine::Size(150, 60));
    // The truck's length is set in the session as well as on the sprite, so that both agree on
    // where the zone starts.
    layer->session.truck.length = 150;
    layer->session.destinationX = 5000;
    // The zone starts at 5000 − 1.5 × 150 = 4775. An item at 4776 is inside, one exactly on 4775
    // is not, and 4000 is far outside.
    for (float x : {4776.0f, 4775.0f, 4000.0f}) {
        layer->addGoodsItem(Point(x, 900), 1)->setPosition(x, 900);
    }
    EXPECT_EQ(layer->session.goodsInZone(), 1);
}

// Level 10: 40 s left and items of types 1, 2 and 3 delivered.
TEST_F(ScoringTest, PassedLevelCountsEachDeliveredItem) {
    GameState::sharedGameState()->setCoins(0);
    mainSceneLayer* layer = run(10);
    for (int type : {1, 2, 3})
        layer->addGoodsItem(inZone(layer, 20.0f * type), type);
    layer->addGoodsItem(Point(600, 900), 4);  // left behind: not counted
    layer->session.clock = 40;
    arrive(layer);
    stepFrames(1);
    ASSERT_TRUE(layer->session.levelEnded);
    EXPECT_EQ(effectCount("beep.mp3"), 1);
    EXPECT_EQ(layer->session.motorSpeed, 0);
    EXPECT_EQ(layer->session.tally.goodsDelivered, 1);  // one at a time, 1.2 s apart
    // At 1.2 s apart the third item is counted 2.4 s after the first, and the rest of the 4
    // seconds leaves time for the finish and the result.
    stepFrames(60 * 4);
    EXPECT_EQ(layer->session.tally.goodsDelivered, 3);
    EXPECT_EQ(layer->session.score, 220);
    EXPECT_EQ(layer->session.tally.coinsFromGoods, 18);
    // The truck may touch rewards of the level as well, so their coins are added to the 18 paid
    // for goods.
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 18 + layer->session.tally.coinsFromRewards);
    GameManager* manager = GameManager::sharedGameManager();
    EXPECT_EQ(manager->levelResult, LevelOutcome::passed);
    EXPECT_EQ(manager->levelScore, 220);
    EXPECT_EQ(manager->getStarsCount(manager->levelScore), 1);
    EXPECT_EQ(GameState::sharedGameState()->getScore(10), 220);
    // A level that is open but has no score yet holds 65535, so passing level 10 opens level 11.
    EXPECT_EQ(GameState::sharedGameState()->getScore(11), 65535);
    for (int i = 0; i < 3; ++i) {
        // A delivered item loses its body and shrinks to nothing, but its sprite stays in the
        // list. The fourth item was not in the zone and keeps its body.
        EXPECT_EQ(layer->goodsSprites[i]->body, nullptr);
        EXPECT_FLOAT_EQ(layer->goodsSprites[i]->getScale(), 0);
    }
    EXPECT_NE(layer->goodsSprites[3]->body, nullptr);
    EXPECT_TRUE(resultShown(layer));
}

struct RequiredCase {
    const char* name;
    int delivered;  // level 1 needs 2
    bool passes;
};

class RequiredGoodsTest : public ScoringTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredGoodsTest, ArrivalNeedsTheRequiredGoodsInTheZone) {
    mainSceneLayer* layer = run(1);
    // Items stand 30 points apart, starting 20 points inside the zone.
    for (int i = 0; i < GetParam().delivered; ++i)
        layer->addGoodsItem(inZone(layer, 20 + 30.0f * i), 1);
    arrive(layer);
    stepFrames(1);
    // Arrival ends the level in both cases; the goods in the zone only decide whether it is
    // passed.
    ASSERT_TRUE(layer->session.levelEnded);
    GameManager* manager = GameManager::sharedGameManager();
    stepFrames(60 * 4);
    EXPECT_EQ(manager->levelResult,
              GetParam().passes ? LevelOutcome::passed : LevelOutcome::failed);
    if (!GetParam().passes) {
        EXPECT_EQ(manager->failReason, FailReason::otherFailure);
    }
    // A failed arrival delivers nothing: with one item in the zone where two are needed, the tally
    // stays at 0 and not 1.
    EXPECT_EQ(layer->session.tally.goodsDelivered, GetParam().passes ? GetParam().delivered : 0);
}

INSTANTIATE_TEST_SUITE_P(Zone, RequiredGoodsTest,
                         ::testing::Values(RequiredCase{"Exactly", 2, true},
                                           RequiredCase{"OneFewer", 1, false}),
                         [](const auto& tc) { return tc.param.name; });

TEST_F(ScoringTest, ArrivingWreckedFailsAndChargesTheRepair) {
    GameState::sharedGameState()->setCoins(25);
    mainSceneLayer* layer = run(1);
    // The two items level 1 asks for are in the zone, so only the wreck can make this arrival
    // fail.
    for (int i = 0; i < 2; ++i)
        layer->addGoodsItem(inZone(layer, 20 + 30.0f * i), 1);
    layer->truck->body->SetTransform(layer->truck->body->GetPosition(), 3);
    layer->session.truck.parts.wreck();
    arrive(layer);
    stepFrames(1);
    EXPECT_EQ(GameManager::sharedGameManager()->levelResult, LevelOutcome::failed);
    EXPECT_EQ(GameManager::sharedGameManager()->failReason, FailReason::truckWrecked);
    // The repair costs 10 here too, 25 − 10 = 15, and nothing is paid for the goods.
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), 15);
}

// Stored scores before and after finishing a level. A closed level holds 0 and an open one without
// a score holds 65535, so 65535 must give way to a first score of 300 although it is the larger
// number.
struct FinishCase {
    const char* name;
    int level;
    int stored;      // the level's stored score before
    int nextStored;  // the next level's before
    int score;
    int storedAfter;
    int nextAfter;
    LevelOutcome result;
};

class FinishTest : public ScoringTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, StoresTheBestAndUnlocksTheNext) {
    const FinishCase& c = GetParam();
    GameState* state = GameState::sharedGameState();
    state->setScore(c.level, c.stored);
    // Level 50 is the last, so there is no next level to prepare or to check.
    if (c.level < 50)
        state->setScore(c.level + 1, c.nextStored);
    // The copy is made after the two scores are set and before the level runs, so the loop at the
    // end catches a write to any other level.
    std::array<int32_t, 50> before;
    std::copy(std::begin(state->scores), std::end(state->scores), before.begin());

    mainSceneLayer* layer = run(c.level);
    layer->session.score = c.score;
    layer->session.levelEnded = true;
    layer->checkScores();  // nothing delivered: finishes at once
    EXPECT_EQ(state->getScore(c.level), c.storedAfter);
    if (c.level < 50) {
        // Only a closed level is opened: a next level that holds 500 keeps it, while 0 becomes
        // 65535.
        EXPECT_EQ(state->getScore(c.level + 1), c.nextAfter);
    }
    EXPECT_EQ(GameManager::sharedGameManager()->levelResult, c.result);
    // This is the score of the run just played, even if the stored best is higher: with 1000
    // stored and 300 scored it is 300.
    EXPECT_EQ(GameManager::sharedGameManager()->levelScore, c.score);
    for (int level = 1; level <= 50; ++level) {
        if (level == c.level || level == c.level + 1)
            continue;
        // Levels count from 1 but the array from 0, hence level − 1.
        EXPECT_EQ(state->getScore(level), before[level - 1]) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FinishTest,
                         ::testing::Values(FinishCase{"FirstScoreUnlocksNext", 7, 65535, 0, 300,
                                                      300, 65535, LevelOutcome::passed},
                                           FinishCase{"ScoredNextStays", 7, 65535, 500, 300, 300,
                                                      500, LevelOutcome::passed},
                                           FinishCase{"LowerScoreKeepsBest", 7, 1000, 65535, 300,
                                                      1000, 65535, LevelOutcome::passed},
                                           FinishCase{"LastLevelUnlocksNothing", 50, 65535, 0, 300,
                                                      300, 0, LevelOutcome::lastLevelPassed}),
                         [](const auto& tc) { return tc.param.name; });

}  // namespace
