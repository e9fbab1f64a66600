/*
 * Checks that a faded scene change keeps the back key dead from the moment it is asked for until
 * the fade is over, and that a null target changes nothing. Two counting layers stand for the old
 * and the new screen, so a press that slips through shows on the one it reached.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "menus/Navigation.h"

namespace {

using engine::Director;

/// A screen that counts back presses.
class BackCounter : public engine::Layer {
  public:
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

engine::Scene* sceneWith(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

using NavigationTest = engine_test::EngineFixture;

TEST_F(NavigationTest, BackKeyIsDeadFromTheAskToTheFadesEndAndLiveAfterIt) {
    Director* director = Director::sharedDirector();
    // The delay equals the fade, so an arriving screen first answers the key when its fade is
    // complete.
    director->setBackKeyDelay(screenFadeSeconds);
    auto* leaving = engine::createAutoreleased<BackCounter>();
    leaving->retain();  // the fade lets the old screen go; the test still reads it
    leaving->setKeypadEnabled(true);
    director->runWithScene(sceneWith(leaving));
    // Outlasts the first screen's own delay, so the zero below can only come from the requested
    // change.
    stepFrames(80);

    auto* arriving = engine::createAutoreleased<BackCounter>();
    arriving->setKeypadEnabled(true);
    replaceSceneWithFade(sceneWith(arriving));
    backKey();  // before the fade has begun: a second change must not start
    EXPECT_EQ(leaving->backs, 0);

    stepFrames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 1.2f);
    // Presses all through the 1.2 s (72 frames) reach neither screen.
    for (int frame = 1; frame < 72; ++frame) {
        backKey();
        stepFrames(1);
    }
    EXPECT_EQ(leaving->backs + arriving->backs, 0);

    backKey();
    EXPECT_EQ(arriving->backs, 1);
    EXPECT_EQ(leaving->backs, 0);
    // Balances the retain above.
    leaving->release();
}

TEST_F(NavigationTest, NullTargetLeavesTheSceneRunning) {
    Director* director = Director::sharedDirector();
    director->runWithScene(sceneWith(engine::createAutoreleased<BackCounter>()));
    stepFrames(1);
    engine::Scene* running = director->getRunningScene();
    replaceSceneWithFade(nullptr);
    stepFrames(1);
    EXPECT_EQ(running, director->getRunningScene());
    EXPECT_FALSE(director->isChangingScreen()) << "nothing was asked for, so the keys stay live";
}

}  // namespace
