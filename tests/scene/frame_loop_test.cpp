/*
 * Drives a built level through touches, tilt and passing frames, and checks the motor, clock,
 * dropped goods, camera, sprites and the end of the level. A test starts the level, sends input
 * through the fixture or writes a state straight into layer->session, then steps frames and reads
 * the result. Touches and tilts act at once, while the motor, clock, camera and end test move only
 * with stepFrames. Some outcomes need one more frame, because the end test works on what earlier
 * frames left behind. Sixty frames make one second of the level's clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "engine/Log.h"
#include "engine/ParallaxNode.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "scene/Box2DSprite.h"
#include "scene/mainSceneGround.h"

namespace {

using engine::Point;

class FrameLoopTest : public GameLayerFixture {
  protected:
    /// Level 1 running, one frame in.
    mainSceneLayer* runLevelOne() {
        mainSceneLayer* layer = startLevel(1);
        stepFrames(1);
        return layer;
    }
    // The view is 480 points wide, so these points lie on either side of its middle at 240.
    const Point leftHalf{100, 160};
    const Point rightHalf{400, 160};
};

TEST_F(FrameLoopTest, HoldingTheRightHalfLevelsOffBelowTheClamp) {
    mainSceneLayer* layer = runLevelOne();
    touchDown(rightHalf);
    EXPECT_TRUE(layer->session.input.right);
    stepFrames(1);
    // Each frame held adds −0.25 and then damps: (0 − 0.25) × 0.98 = −0.245, and next (−0.245 −
    // 0.25) × 0.98 = −0.4851. Negative speed drives to the right.
    EXPECT_FLOAT_EQ(layer->session.motorSpeed, -0.245f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(layer->session.motorSpeed, -0.4851f);
    // This makes 600 frames in all. The distance still left to the limit is 12.25 × 0.98^600, less
    // than 0.0001 and so far inside the tolerance.
    stepFrames(598);
    // (m − 0.25) × 0.98 settles at −0.245 / 0.02 = −12.25, short of 4π.
    EXPECT_NEAR(layer->session.motorSpeed, -12.25f, 0.01f);
    EXPECT_GT(layer->session.motorSpeed, -12.566371f);
    EXPECT_FLOAT_EQ(layer->session.truck.parts.motorSpeed(), layer->session.motorSpeed);

    touchUp(rightHalf);
    EXPECT_FALSE(layer->session.input.right);
    const float held = layer->session.motorSpeed;
    stepFrames(1);
    // With no half held only the damping is left, so the truck slows down gradually instead of
    // stopping dead.
    EXPECT_FLOAT_EQ(layer->session.motorSpeed, held * 0.98f);
}

TEST_F(FrameLoopTest, KickFromRestAndBrakeLight) {
    mainSceneLayer* layer = runLevelOne();
    b2Body* chassis = layer->truck->body;
    // From rest, the speed right after the touch is the impulse divided by the chassis mass. No
    // frame is stepped in between, so gravity and the joints cannot change it.
    chassis->SetLinearVelocity(b2Vec2(0, 0));
    touchDown(rightHalf);
    // The kick is the whole truck's mass as an impulse on the chassis alone.
    EXPECT_NEAR(chassis->GetLinearVelocity().x,
                layer->session.truck.parts.fullMass() / chassis->GetMass(), 1e-3);
    EXPECT_EQ(effectCount("accel.mp3"), 1);
    touchUp(rightHalf);

    // Moving forward, a touch on the left brakes.
    layer->session.motorSpeed = -5;
    touchDown(leftHalf);
    EXPECT_EQ(effectCount("brake.mp3"), 1);
    EXPECT_TRUE(layer->truck->rearLight->isVisible());
}

TEST_F(FrameLoopTest, BothHalvesCancelOutAndKickForward) {
    mainSceneLayer* layer = runLevelOne();
    b2Body* chassis = layer->truck->body;
    layer->session.input.left = true;  // a finger already on the left half
    chassis->SetLinearVelocity(b2Vec2(0, 0));
    touchDown(rightHalf, 1);
    EXPECT_TRUE(layer->session.input.left);
    EXPECT_TRUE(layer->session.input.right);
    EXPECT_GT(chassis->GetLinearVelocity().x, 1);
    stepFrames(1);
    // The two halves push the motor equally in opposite directions, so it stays at 0. The kick
    // above is separate from this and still goes forward.
    EXPECT_FLOAT_EQ(layer->session.motorSpeed, 0);
}

TEST_F(FrameLoopTest, InputIsIgnoredOnceTheLevelHasEnded) {
    mainSceneLayer* layer = runLevelOne();
    // The flag is set by hand and no frame follows, so velocity and spin can be compared exactly:
    // only the touch and the tilt could have changed them.
    layer->session.levelEnded = true;
    b2Body* chassis = layer->truck->body;
    const b2Vec2 velocity = chassis->GetLinearVelocity();
    const float spin = chassis->GetAngularVelocity();
    // Sounds from the start of the level are forgotten here, so that the empty list below speaks
    // for the touch and the tilt alone.
    engine::AudioEngine::shared().clearCalls();
    touchDown(rightHalf);
    tilt(0.5);
    EXPECT_FALSE(layer->session.input.right);
    EXPECT_EQ(chassis->GetLinearVelocity(), velocity);
    EXPECT_EQ(chassis->GetAngularVelocity(), spin);
    EXPECT_TRUE(engine::AudioEngine::shared().calls().empty());

    // A release is ignored as well: the flag set here survives touchUp. Clearing held input at the
    // end of a level is therefore the frame loop's work, which
    // AFingerHeldWhenTheLevelEndsStopsDriving checks.
    layer->session.input.right = true;
    touchUp(rightHalf);
    EXPECT_TRUE(layer->session.input.right);
}

TEST_F(FrameLoopTest, TiltSpinsTheChassis) {
    mainSceneLayer* layer = runLevelOne();
    b2Body* chassis = layer->truck->body;
    // The spin of 3 does not appear in the expected value below, because a tilt replaces the old
    // spin instead of adding to it.
    chassis->SetAngularVelocity(3);
    tilt(0.5);
    // An impulse of a × the inertia about the body origin; the spin grows by it over the
    // inertia about the centre of mass.
    const float a = static_cast<float>(0.5 * -std::numbers::pi);
    const float expected =
        a * chassis->GetInertia() /
        (chassis->GetInertia() - chassis->GetMass() * chassis->GetLocalCenter().LengthSquared());
    EXPECT_NEAR(chassis->GetAngularVelocity(), expected, 1e-4);
    // The inertia about the origin is the larger of the two, so the ratio is above 1 and the spin
    // goes further negative than a, which is about −1.57.
    EXPECT_LT(chassis->GetAngularVelocity(), a);

    chassis->SetAngularVelocity(3);
    tilt(0);
    // A tilt of zero leaves the spin alone; it does not reset it to 0.
    EXPECT_EQ(chassis->GetAngularVelocity(), 3);
}

// The time cards owned before the level starts and the seconds its clock should then show. Card 32
// makes 90 + 30 = 120, and card 33 on top of it makes 120 + 60 = 180.
struct ClockCase {
    const char* name;
    bool card32;
    bool card33;
    int clock;
};

class LevelClockTest : public FrameLoopTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LevelClockTest, TimeCardsLengthenTheClock) {
    // Cards are bought before startLevel, since the clock is read straight after it without a
    // frame in between.
    if (GetParam().card32)
        GameState::sharedGameState()->buyProduct(32);
    if (GetParam().card33)
        GameState::sharedGameState()->buyProduct(33);
    mainSceneLayer* layer = startLevel(1);
    EXPECT_EQ(layer->session.clock, GetParam().clock);
}

INSTANTIATE_TEST_SUITE_P(Cards, LevelClockTest,
                         ::testing::Values(ClockCase{"None", false, false, 90},
                                           ClockCase{"Card32", true, false, 120},
                                           ClockCase{"Cards32And33", true, true, 180}),
                         [](const auto& tc) { return tc.param.name; });

TEST_F(FrameLoopTest, TimerDropsOneItemASecondAndCountsDown) {
    mainSceneLayer* layer = runLevelOne();
    EXPECT_EQ(layer->session.pendingGoodsCount, 8);
    // Goods are taken from the end of the pending list, so the last of the 8 entries drops first.
    // Its sprite carries the entry's value plus 9 as its tag.
    const int top = layer->session.pendingGoods[7];
    stepFrames(60);
    EXPECT_EQ(layer->session.clock, 89);
    ASSERT_EQ(layer->session.goods.count, 1);
    EXPECT_EQ(layer->goodsSprites[0]->getTag(), top + 9);
    // Nine seconds have now passed for eight items: the ninth tick finds the pending list empty
    // and only counts the clock down, 90 − 9 = 81.
    stepFrames(60 * 8);
    EXPECT_EQ(layer->session.goods.count, 8);
    EXPECT_EQ(layer->session.pendingGoodsCount, 0);
    EXPECT_EQ(layer->session.clock, 81);
}

TEST_F(FrameLoopTest, ClockRunningOutFailsWithTimeOut) {
    mainSceneLayer* layer = runLevelOne();
    layer->session.clock = 1;
    stepFrames(60);
    EXPECT_EQ(layer->session.clock, 0);
    // One more frame makes sure that the end test has run with the clock at 0.
    stepFrames(1);
    EXPECT_TRUE(layer->session.levelEnded);
    EXPECT_EQ(GameManager::sharedGameManager()->levelResult, LevelOutcome::failed);
    // Running out of time shares this reason with arriving without enough goods; the HUD text,
    // which means "time's up", tells the player which it was.
    EXPECT_EQ(GameManager::sharedGameManager()->failReason, FailReason::otherFailure);
    EXPECT_TRUE(hudShows(layer, "时间到"));
    EXPECT_FALSE(resultShown(layer));
    // The clock stops with the level; the timer still drops the remaining goods.
    const int dropped = layer->session.goods.count;
    // Two seconds bring two more drops, and they are also long enough for the result, which was
    // not yet on screen above.
    stepFrames(120);
    EXPECT_EQ(layer->session.clock, 0);
    EXPECT_EQ(layer->session.goods.count, dropped + 2);
    EXPECT_TRUE(resultShown(layer));
}

TEST_F(FrameLoopTest, AFingerHeldWhenTheLevelEndsStopsDriving) {
    mainSceneLayer* layer = runLevelOne();
    layer->session.clock = 1;
    touchDown(rightHalf);
    stepFrames(61);
    ASSERT_TRUE(layer->session.levelEnded);
    // No touchUp has come yet, so the end of the level itself has let go of the input. Otherwise
    // the motor would go on being driven, as a later release is ignored.
    EXPECT_FALSE(layer->session.input.right);
    const float atEnd = std::abs(layer->session.motorSpeed);
    stepFrames(30);
    // Damping alone leaves 0.98^30, about 0.55 of the speed, so 0.6 is passed only if nothing
    // drives the motor any more.
    EXPECT_LT(std::abs(layer->session.motorSpeed), atEnd * 0.6f);
    touchUp(rightHalf);
}

// Coins before and after a wreck whose repair costs 10. The fee is taken whole or not at all: 15
// leaves 5 and 10 leaves 0, but 9 stays 9 and a log line takes the place of the HUD's "-10".
struct WreckCase {
    const char* name;
    int coins;
    int coinsAfter;
    bool logged;
};

class WreckTest : public FrameLoopTest, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(WreckTest, WreckFailsAtOnceAndChargesTheRepair) {
    GameState::sharedGameState()->setCoins(GetParam().coins);
    mainSceneLayer* layer = runLevelOne();
    b2Body* chassis = layer->truck->body;
    // Two radians are about 115 degrees, so the chassis lies past its side. The position is kept,
    // which leaves the angle as the only cause of the wreck.
    chassis->SetTransform(chassis->GetPosition(), 2.0f);
    stepFrames(1);  // the session's test after the steps wrecks it, and the truck shows it
    ASSERT_TRUE(layer->session.truck.parts.wrecked());
    EXPECT_NE(layer->truck->explosion, nullptr);
    EXPECT_EQ(effectCount("expose.mp3"), 1);
    stepFrames(1);  // the end test fails the level
    EXPECT_TRUE(layer->session.levelEnded);
    EXPECT_EQ(GameManager::sharedGameManager()->levelResult, LevelOutcome::failed);
    EXPECT_EQ(GameManager::sharedGameManager()->failReason, FailReason::truckWrecked);
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), GetParam().coinsAfter);
    EXPECT_EQ(engine::logContains("No nomey pay for repairing."), GetParam().logged);
    EXPECT_EQ(hudShows(layer, "-10 金"), !GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Fee, WreckTest,
                         ::testing::Values(WreckCase{"Paid", 15, 5, false},
                                           WreckCase{"ExactlyTen", 10, 0, false},
                                           WreckCase{"TooPoor", 9, 9, true}),
                         [](const auto& tc) { return tc.param.name; });

TEST_F(FrameLoopTest, GoodsLeftBehindAreCountedLostOnce) {
    mainSceneLayer* layer = runLevelOne();
    stepFrames(60 * 3);
    ASSERT_EQ(layer->session.goods.count, 3);
    // Items that have already landed may be marked lost, so the marks are cleared to give the
    // sweep three items to find.
    for (int i = 0; i < layer->session.goods.count; ++i)
        layer->session.goods.items[i].lost = false;
    // Three items are found lost with only 2 left to take off, so the count must stop at 0 and not
    // reach −1.
    layer->session.goodsLeft = 2;  // one was already counted, say by a contact
    moveTruckBy(layer, Point(3000, 200));
    stepFrames(1);
    for (int i = 0; i < layer->session.goods.count; ++i)
        EXPECT_TRUE(layer->session.goods.items[i].lost);
    EXPECT_EQ(layer->session.goodsLeft, 0);
    stepFrames(60);  // one more item drops, far behind the truck
    EXPECT_EQ(layer->session.goods.count, 4);
    EXPECT_EQ(layer->session.goodsLeft, 0);
}

TEST_F(FrameLoopTest, CameraKeepsTheTruckInViewAndZoomsInNearTheEnd) {
    mainSceneLayer* layer = runLevelOne();
    // High above the base the view zooms out to its limit.
    EXPECT_FLOAT_EQ(layer->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(layer->cameraX, 0);

    moveTruckBy(layer, Point(5000 - layer->truck->getPositionX(), 0));
    stepFrames(1);
    const float tx = layer->truck->getPositionX();
    // The truck is held a quarter of the 480 point view from its left edge, which is 120 points.
    EXPECT_NEAR(layer->cameraX, tx - 480 * 0.25f, 1e-2);
    // The layer moves against the camera, and its position is in screen points, so the camera's x
    // is multiplied by the scale.
    EXPECT_NEAR(layer->getPositionX(), -layer->cameraX * layer->getScale(), 1e-2);

    // Within 1.5 W of the destination the scale grows by 3 % a frame back to 1.
    moveTruckBy(layer, Point(layer->session.destinationX - 500 - tx, 0));
    stepFrames(1);
    const float zoom = layer->getScale();
    stepFrames(1);
    EXPECT_NEAR(layer->getScale(), std::min(zoom * 1.03f, 1.0f), 1e-5);
    // Even from the limit of 0.75 the zoom needs only 10 frames, as 0.75 × 1.03^10 is about 1.008,
    // which is then capped at 1.
    stepFrames(20);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    // The view stops at the destination.
    EXPECT_LE(layer->cameraX, layer->session.destinationX - 480);
}

TEST_F(FrameLoopTest, SpritesFollowTheirBodiesButRewardsKeepTheirSpin) {
    mainSceneLayer* layer = runLevelOne();
    stepFrames(90);
    ASSERT_GE(layer->session.goods.count, 1);
    Box2DSprite* goods = layer->goodsSprites[0];
    // A metre is 32 points. Sprite rotation is in degrees and runs the other way from Box2D's
    // angle, hence the minus sign and the factor 180 / π.
    EXPECT_NEAR(goods->getPositionX(), goods->body->GetPosition().x * 32, 1e-3);
    EXPECT_NEAR(goods->getRotation(), -goods->body->GetAngle() * 57.29578f, 1e-3);

    Box2DSprite* reward = layer->addReward(Point(300, 700), 1);
    const float turned = reward->getRotation();
    stepFrames(30);
    // The reward turns as a sprite only, 180 degrees in 5 seconds, which makes 18 in these 30
    // frames. Copying the body's angle of 0 each frame would stop it.
    EXPECT_EQ(reward->body->GetAngle(), 0);
    EXPECT_NEAR(reward->getRotation(), turned + 180 * 0.5f / 5, 0.5f);
}

TEST_F(FrameLoopTest, SceneStacksBackdropLevelAndHud) {
    mainSceneLayer* layer = startLevel(1);
    ASSERT_NE(layer->background, nullptr);
    ASSERT_NE(layer->hud, nullptr);
    EXPECT_EQ(layer->background->getZOrder(), 2);
    EXPECT_EQ(layer->getZOrder(), 5);
    EXPECT_EQ(layer->hud->getZOrder(), 6);
    // The camera places the layer at minus its x times the scale, which holds only if scaling
    // starts from the lower left corner.
    EXPECT_EQ(layer->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(layer->background->gameLayer, layer);
    EXPECT_EQ(layer->hud->gameLayer, layer);
    EXPECT_EQ(layer->truck->getTag(), 1);
    EXPECT_EQ(layer->truck->leftWheel->getTag(), 2);
    EXPECT_EQ(layer->truck->rightWheel->getTag(), 3);
    EXPECT_EQ(layer->truck->getZOrder(), -10);
    EXPECT_EQ(layer->truck->getPosition(),
              Point(480 * 0.25f, layer->session.hillVertices[1].y + 80));
    EXPECT_EQ(layer->session.world->GetGravity(), b2Vec2(0, -10));
    EXPECT_TRUE(layer->session.world->GetContinuousPhysics());

    auto* parallax = engine_test::findNode<engine::ParallaxNode>(layer->background);
    ASSERT_NE(parallax, nullptr);
    ASSERT_EQ(parallax->getChildren().size(), 2u);
    auto* back = dynamic_cast<engine::Sprite*>(parallax->getChildren()[0]);
    auto* fore = dynamic_cast<engine::Sprite*>(parallax->getChildren()[1]);
    ASSERT_TRUE(back && fore);
    EXPECT_EQ(back->getTexture()->name(), "background_game.png");
    EXPECT_EQ(fore->getTexture()->name(), "foreground_game_0.png");
    EXPECT_EQ(fore->getTexture()->texParameters().wrapS, engine::TexWrap::repeat);
    EXPECT_EQ(fore->getTexture()->texParameters().minFilter, engine::TexFilter::nearest);
    // The rectangle is 512 images wide, which shows a repeated foreground only because the texture
    // wraps with repeat.
    EXPECT_FLOAT_EQ(fore->getTextureRect().size.width,
                    512.0f * fore->getTexture()->getContentSize().width);
    EXPECT_EQ(engine_test::collectNodes<mainSceneHud>(layer->getParent()).size(), 1u);
}

TEST_F(FrameLoopTest, EndedLevelLetsTheTruckCoastToAHalt) {
    mainSceneLayer* layer = runLevelOne();
    Truck* truck = layer->truck;
    const TruckBodies& parts = layer->session.truck.parts;
    auto launch = [&parts] {
        // The wheels get the same speed as the chassis, so that the parts do not pull at each
        // other through their joints.
        for (b2Body* body : {parts.chassis, parts.leftWheel, parts.rightWheel}) {
            body->SetLinearVelocity(b2Vec2(8, 0));
        }
    };
    // Still in the air after its start: a running level keeps the speed.
    launch();
    stepFrames(10);
    EXPECT_GT(truck->body->GetLinearVelocity().x, 7);

    layer->session.levelEnded = true;
    // Launched again, so that the slowing is measured from the same speed of 8 as in the running
    // level.
    launch();
    stepFrames(30);
    EXPECT_LT(std::fabs(truck->body->GetLinearVelocity().x), 1.0f);
}

TEST_F(FrameLoopTest, TheDestructorLogs) {
    runLevelOne();
    // Purging the director lets go of the running scene and the layer with it. The layer's pointer
    // is not kept above, since it would dangle from here on.
    engine::Director::sharedDirector()->purge();
    EXPECT_TRUE(engine::logContains("mainSceneLayer dealloc"));
}

}  // namespace
