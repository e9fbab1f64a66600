/*
 * Runs the application through its host's entry points (`surfaceInit`, background, foreground) and
 * steps frames of 1/60 s to see what the director, audio and saved data do. `surfaceInit` comes
 * first in each test, because it brings up the application and the splash that the later lines
 * rely on. The director, `GameState` and `GameManager` are shared singletons, so the fixture
 * resets them around each test. Time is counted in frames: 60 are one second.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "app/GameScene.h"
#include "app/SurfaceEntry.h"
#include "app/splashLayer.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "menus/mainMenuLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

using engine::Director;

/// A phone-sized surface whose host has not yet called the surface entry.
class GameApplicationTest : public engine_test::EngineFixture {
  protected:
    // Two pixels to a point in both directions: 1136 / 568 = 640 / 320 = 2.
    GameApplicationTest() : EngineFixture({568, 320}, {1136, 640}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        GameState::resetForTests();
        GameManager::resetForTests();
        // With no view set, the `surfaceInit` call in a test counts as the first one and starts
        // the game.
        Director::sharedDirector()->setOpenGLView(nullptr);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        // Reset again after the test, so that coins won here do not leak into another suite in the
        // same process.
        GameState::resetForTests();
        GameManager::resetForTests();
    }

    /// The first child of `scene` as T, or null.
    template <class T>
    static T* screenOf(engine::Scene* scene) {
        // The cast also gives null when the first child is of another type, so one check against
        // null proves both that a screen exists and which one it is.
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren()[0])
                                                      : nullptr;
    }
};

TEST_F(GameApplicationTest, FirstSurfaceStartsTheSplashAndALaterOneKeepsIt) {
    surfaceInit(1136, 640);
    Director* director = Director::sharedDirector();
    engine::Application* application = engine::Application::sharedApplication();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(director->getWinSize(), engine::Size(568, 320));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    // A new scene becomes the running one when a frame starts, so one step is needed before asking
    // for it.
    stepFrames(1);
    engine::Scene* splash = director->getRunningScene();
    ASSERT_NE(screenOf<splashLayer>(splash), nullptr);

    engine::Texture2D* picture =
        engine::TextureCache::sharedTextureCache()->addImage("Default.png");
    ASSERT_NE(picture, nullptr);
    // Any nonzero name will do to mark the texture as uploaded; a second surface must set it back
    // to 0, because names from the old one mean nothing there.
    picture->setGLName(7);
    surfaceInit(1136, 640);
    EXPECT_EQ(engine::Application::sharedApplication(), application);
    EXPECT_EQ(picture->glName(), 0u) << "textures must be uploaded again to the new surface";
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), splash);
}

TEST_F(GameApplicationTest, SplashHandsOverToTheMenuAfterExactlyThreeSeconds) {
    surfaceInit(1136, 640);
    Director* director = Director::sharedDirector();
    // 179 / 60 is about 2.98 s, one frame short of the hand-over, so no other scene may be waiting
    // yet.
    stepFrames(179);
    EXPECT_EQ(director->getNextScene(), director->getRunningScene());
    stepFrames(1);
    // The 180th frame completes 3 s; the menu takes over at the start of the next one.
    ASSERT_NE(screenOf<splashLayer>(director->getRunningScene()), nullptr);
    EXPECT_NE(screenOf<mainMenuLayer>(director->getNextScene()), nullptr)
        << "the splash hands over directly, without a fade";
    stepFrames(1);
    EXPECT_NE(screenOf<mainMenuLayer>(director->getRunningScene()), nullptr);
}

TEST_F(GameApplicationTest, BackgroundStopsEveryClockUntilForeground) {
    surfaceInit(1136, 640);
    Director* director = Director::sharedDirector();
    engine::Application* application = engine::Application::sharedApplication();
    stepFrames(60);
    // Drops the calls made during start-up, so that the count of 1 below covers the pause alone.
    engine::AudioEngine::shared().clearCalls();

    application->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    ASSERT_EQ(engine::AudioEngine::shared().calls().size(), 1u);
    EXPECT_EQ(engine::AudioEngine::shared().calls()[0].kind, engine::AudioCall::Kind::PauseMusic);
    // 600 frames are 10 s, far more than the 2 s the splash has left; a clock still running would
    // have brought the menu.
    stepFrames(600);
    EXPECT_NE(screenOf<splashLayer>(director->getNextScene()), nullptr);

    application->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(engine::AudioEngine::shared().calls().back().kind,
              engine::AudioCall::Kind::ResumeMusic);
    // The splash's three seconds resume where they stopped: 60 frames before, 120 after.
    stepFrames(119);
    // 60 + 119 = 179 frames have counted, so the splash must still be there; the next frame is the
    // 180th.
    EXPECT_NE(screenOf<splashLayer>(director->getNextScene()), nullptr);
    stepFrames(1);
    EXPECT_NE(screenOf<mainMenuLayer>(director->getNextScene()), nullptr);
}

// A phone may end an app in the background without another call: what was bought or won
// just before must already be on disk.
TEST_F(GameApplicationTest, GoingToTheBackgroundWaitsForTheSaves) {
    surfaceInit(1136, 640);
    stepFrames(1);
    // No frame is stepped between this and the background call, so the save cannot depend on a
    // later update.
    GameState::sharedGameState()->incCoins(7);  // from a touch, between two frames
    engine::Application::sharedApplication()->applicationDidEnterBackground();

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::FileUtils::shared().readFile(dataDir() + "profiledata", bytes));
    ASSERT_EQ(bytes.size(), 724u);
    // 107 is the 100 coins of a reset state plus the 7 added; the low byte comes first, so the
    // next one is 0.
    EXPECT_EQ(bytes[720], 107);
    EXPECT_EQ(bytes[721], 0);
}

TEST_F(GameApplicationTest, LevelClockStandsStillInTheBackground) {
    surfaceInit(1136, 640);
    Director* director = Director::sharedDirector();
    director->replaceScene(createScene(1));
    stepFrames(1);
    auto* level = engine_test::findNode<mainSceneLayer>(director->getRunningScene());
    ASSERT_NE(level, nullptr);
    // 150 frames are 2.5 s, which puts the pause between two ticks of the clock and not right on
    // one.
    stepFrames(150);
    const int clock = level->session.clock;

    engine::Application::sharedApplication()->applicationDidEnterBackground();
    stepFrames(600);
    EXPECT_EQ(level->session.clock, clock);
    engine::Application::sharedApplication()->applicationWillEnterForeground();
    stepFrames(60);
    // The clock counts down in seconds, so 60 frames take off exactly one, with nothing made up
    // for the 600 spent in the background.
    EXPECT_EQ(level->session.clock, clock - 1);
}

}  // namespace
