/*
 * Checks how the director changes scenes, draws its overlay, maps host pixels to points and holds
 * input back. A replace, push or pop is only a request until the next frame, so tests step a frame
 * before they look at the outcome. `Tracked` scenes count their lifecycle calls and `Screen`
 * layers the input that reaches them. The delay and fade tests rest on 60 frames a second, which
 * makes 1.2 s 72 frames, and check the frame before the limit as well as the limit itself.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Ref;
using engine::Scene;

Director* director() {
    return Director::sharedDirector();
}

class DirectorTest : public engine_test::EngineFixture {};

/// A node that autoreleases a new node while it is being destroyed.
class Spawner : public Node {
  public:
    // When the pool's drain destroys the spawner, this puts a new node into the pool while it is
    // being emptied.
    ~Spawner() override { Node::create(); }
};

TEST_F(DirectorTest, PoolReleasesOncePerFrameAndKeepsLateComersForTheNext) {
    const int base = Ref::liveCount();
    Node* kept = Node::create();
    kept->retain();
    Node::create();
    engine::createAutoreleased<Spawner>();
    // The kept node, the plain one and the spawner. The first frame frees the last two but gains
    // the spawner's late node (+2), and the second frame frees that one too (+1).
    EXPECT_EQ(Ref::liveCount(), base + 3);
    stepFrames(1);
    EXPECT_EQ(Ref::liveCount(), base + 2) << "kept one and the node made during the drain";
    stepFrames(1);
    EXPECT_EQ(Ref::liveCount(), base + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), base);
}

// A scene that counts its lifecycle calls after passing each on to `Scene`, so it still behaves as
// one. `finishes` goes up in the first frame for a scene shown directly, but only at the end of
// the fade for one shown through a transition.
class Tracked : public Scene {
  public:
    static Tracked* create() { return engine::createAutoreleased<Tracked>(); }
    void onEnter() override {
        Scene::onEnter();
        ++enters;
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        ++finishes;
    }
    void onExit() override {
        Scene::onExit();
        ++exits;
    }
    int enters = 0, finishes = 0, exits = 0;
};

TEST_F(DirectorTest, SceneChangesApplyAtTheNextFrame) {
    Tracked* first = Tracked::create();
    director()->runWithScene(first);
    // So far the scene is only waiting; nothing has entered.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), first);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(first->enters, 1);
    EXPECT_EQ(first->finishes, 1);
    EXPECT_FALSE(engine::Scene::create() == nullptr);

    // The director lets go of the old scene when it is replaced, so the test needs its own
    // reference to read the counters afterwards.
    first->retain();
    // An action that never ends by itself, so only the cleanup can bring the count to 0.
    first->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 1)));
    Tracked* second = Tracked::create();
    director()->replaceScene(second);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(first->numberOfRunningActions(), 0) << "the old scene was cleaned up";
    first->release();

    // A null scene is logged and refused, and the running scene stays.
    director()->replaceScene(nullptr);
    EXPECT_TRUE(engine::logContains("Director::replaceScene: no scene given"));
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
}

TEST_F(DirectorTest, EndRemovesTheSceneAtTheNextFrame) {
    Tracked* scene = Tracked::create();
    director()->runWithScene(scene);
    stepFrames(1);
    scene->retain();
    director()->end();
    // The end is known at once, although the scene leaves only at the next frame.
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), scene) << "the handler that ended may still run";
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(scene->exits, 1);
    scene->release();
}

TEST_F(DirectorTest, APushedSceneKeepsTheOneUnderItAsItWasUntilPopped) {
    const int base = Ref::liveCount();
    Tracked* kept = Tracked::create();
    director()->runWithScene(kept);
    stepFrames(1);
    int ticks = 0;
    // Only the address matters: it identifies the schedule, and being static it outlives the test
    // body.
    static const int key = 0;
    // An interval of 0 means a call each frame, so the two frames below make two ticks.
    kept->schedule([&](float) { ++ticks; }, 0, &key);
    kept->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    stepFrames(2);
    const float turned = kept->getRotation();

    Tracked* shown = Tracked::create();
    ASSERT_TRUE(director()->pushScene(shown));
    EXPECT_TRUE(director()->hasKeptScene());
    // The refused scene is held by nobody and goes with the pool.
    EXPECT_FALSE(director()->pushScene(Tracked::create())) << "one kept scene at a time";
    stepFrames(30);
    EXPECT_EQ(director()->getRunningScene(), shown);
    EXPECT_EQ(kept->exits, 1);
    EXPECT_EQ(ticks, 2) << "its schedules wait";
    EXPECT_EQ(kept->getRotation(), turned) << "and so do its actions";

    shown->retain();
    ASSERT_TRUE(director()->popScene());
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), kept);
    EXPECT_EQ(kept->enters, 2);
    // The schedule already runs in the frame that brings the scene back, so 2 becomes 3.
    EXPECT_EQ(ticks, 3);
    EXPECT_GT(kept->getRotation(), turned);
    EXPECT_EQ(shown->exits, 1);
    EXPECT_EQ(shown->numberOfRunningActions(), 0);
    shown->release();
    EXPECT_FALSE(director()->popScene());

    // A replace while a scene is kept lets both go; a pop before the push took effect keeps
    // the running scene on.
    ASSERT_TRUE(director()->pushScene(Tracked::create()));
    ASSERT_TRUE(director()->popScene());
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), kept);
    // Still 1, from the first push: the push that was taken back never made the scene leave.
    EXPECT_EQ(kept->exits, 1);
    ASSERT_TRUE(director()->pushScene(Tracked::create()));
    stepFrames(1);
    director()->replaceScene(Scene::create());
    stepFrames(1);
    EXPECT_FALSE(director()->hasKeptScene());
    director()->replaceScene(Scene::create());
    stepFrames(2);
    // Seven scenes were made in this test, among them the refused one and the one popped before it
    // was shown; only the last replacement may remain.
    EXPECT_EQ(Ref::liveCount(), base + 1) << "only the scene on show is left";
}

/// Counts the frames that drew it.
class Counted : public Node {
  public:
    void draw(engine::Renderer&) override { ++draws; }
    int draws = 0;
};

TEST_F(DirectorTest, TheOverlayIsDrawnOverTheSceneEvenWhilePaused) {
    Scene* scene = Scene::create();
    Node* inScene = Node::create();
    scene->addChild(inScene);
    director()->runWithScene(scene);
    Node* overlay = Node::create();
    auto* caption = engine::createAutoreleased<Counted>();
    overlay->addChild(caption);
    director()->setOverlay(overlay);
    stepFrames(1);
    // A higher visit order means visited later, and so drawn on top.
    EXPECT_GT(caption->visitOrder(), inScene->visitOrder());

    director()->pause();
    stepFrames(1);
    // One draw from the running frame and one from the paused frame.
    EXPECT_EQ(caption->draws, 2);
    director()->resume();
    // The director keeps it alive until it is replaced (the fixture checks nothing leaks).
    director()->setOverlay(nullptr);
}

TEST_F(DirectorTest, ConvertsHostPixelsToPoints) {
    // 480 x 320 points on a 960 x 640 surface; the host's y runs down.
    engine::GLView::sharedOpenGLView()->setFrameSize(960, 640);
    // The scale is 960 / 480 = 2. The host's top row is y = 320 in points, and its bottom row 640
    // gives 320 - 640 / 2 = 0.
    EXPECT_EQ(director()->convertToGL(engine::Point(0, 0)), engine::Point(0, 320));
    EXPECT_EQ(director()->convertToGL(engine::Point(960, 640)), engine::Point(480, 0));
    // The size in points stays as designed; only the size in pixels follows the surface.
    EXPECT_EQ(director()->getWinSize(), engine::Size(480, 320));
    EXPECT_EQ(director()->getWinSizeInPixels(), engine::Size(960, 640));
}

// A window of another shape keeps the screens' proportions: bars beside them, touches mapped
// inside, and the corners of the screen on the corners of the viewport.
TEST_F(DirectorTest, AViewKeepingItsAspectLeavesBarsAndMapsTouchesInside) {
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(1200, 640);  // 480 x 320 points: 2 pixels a point, 120 px bars
    view->setKeepAspect(true);
    // The smaller ratio wins: 1200 / 480 is 2.5 but 640 / 320 is 2, so the viewport is 960 wide
    // and (1200 - 960) / 2 = 120 is left on each side.
    EXPECT_EQ(view->scaleX(), 2.0f);
    EXPECT_EQ(view->scaleY(), 2.0f);
    const engine::Rect viewport = view->viewportPixels();
    EXPECT_EQ(viewport.origin, engine::Point(120, 0));
    EXPECT_EQ(viewport.size, engine::Size(960, 640));
    // The bar comes off before scaling: (120 - 120) / 2 = 0 across, and 320 - 640 / 2 = 0 up.
    EXPECT_EQ(director()->convertToGL(engine::Point(120, 640)), engine::Point(0, 0));
    EXPECT_EQ(director()->convertToGL(engine::Point(1080, 0)), engine::Point(480, 320));
    // The way back adds the bar again: 120 + 240 * 2 = 600.
    EXPECT_EQ(view->pointsToPixels(engine::Point(240, 160)), engine::Point(600, 320));

    view->setFrameSize(960, 1000);  // taller: bars above and below
    // The width now sets the scale, 2 again, so the viewport is 640 high with (1000 - 640) / 2 =
    // 180 above and below. Host row 820 = 180 + 640 is therefore its bottom edge.
    EXPECT_EQ(view->viewportPixels().origin, engine::Point(0, 180));
    EXPECT_EQ(director()->convertToGL(engine::Point(0, 820)), engine::Point(0, 0));

    view->setKeepAspect(false);  // stretched to fill, as a phone's surface is
    // Each axis now has its own scale, 3.125 upwards against 2 across, and no bars are left.
    EXPECT_EQ(view->scaleY(), 1000.0f / 320);
    EXPECT_EQ(view->viewportPixels().size, engine::Size(960, 1000));
}

/// A screen that takes touches and the back key at once; the director holds the key back.
class Screen : public engine::Layer {
  public:
    static Screen* create() { return engine::createAutoreleased<Screen>(); }
    // The input kinds are switched on only after the base layer has set itself up; a failure there
    // is passed on.
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        setAccelerometerEnabled(true);
        return true;
    }
    void keyBackClicked() override { ++backs; }
    void touchesBegan(const engine::TouchSet&) override { ++touches; }
    void didAccelerate(const engine::Acceleration&) override { ++tilts; }
    int backs = 0, touches = 0, tilts = 0;
};

// The scene owns the layer as its child, so a test's plain `Screen` pointer is good only while
// that scene lives.
Scene* sceneWith(engine::Layer* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class BackKeyDelayTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director()->setBackKeyDelay(1.2);
    }
    /// Presses back and tells whether `screen` heard it.
    bool backReaches(Screen* screen) {
        // `backs` adds up over the whole test, so only a rise during this press counts.
        const int before = screen->backs;
        backKey();
        return screen->backs > before;
    }
};

TEST_F(BackKeyDelayTest, EachNewScreenHearsTheBackKeyOnly72RunningFramesAfterItAppears) {
    Screen* first = Screen::create();
    director()->runWithScene(sceneWith(first));
    // The frame in which the scene appears is the first of the 72, so this stops one short.
    stepFrames(71);
    EXPECT_FALSE(backReaches(first));
    stepFrames(1);
    EXPECT_TRUE(backReaches(first));

    // Touches are not held back, and frames of a paused director do not count.
    Screen* second = Screen::create();
    director()->replaceScene(sceneWith(second));
    stepFrames(30);
    tap(engine::Point(10, 10));
    EXPECT_EQ(second->touches, 1);
    director()->pause();
    // More than the whole delay, so counting paused frames would let the key through below.
    stepFrames(100);
    director()->resume();
    stepFrames(40);  // 71 running frames in all, the tap's included
    EXPECT_FALSE(backReaches(second));
    stepFrames(1);
    EXPECT_TRUE(backReaches(second));
}

TEST_F(BackKeyDelayTest, NoPressOrBackKeyReachesTheScreenWhileAChangeOfScreenWaits) {
    // With no delay set, a press that goes missing can only have been stopped by the waiting
    // change.
    director()->setBackKeyDelay(0);
    Screen* leaving = Screen::create();
    director()->runWithScene(sceneWith(leaving));
    stepFrames(1);
    ASSERT_TRUE(backReaches(leaving));

    director()->replaceScene(Scene::create());
    EXPECT_TRUE(director()->isChangingScreen());
    EXPECT_FALSE(backReaches(leaving));
    // A `tap` would run a frame and let the change take effect; a bare down and up leaves it
    // waiting.
    touchDown(engine::Point(10, 10));
    touchUp(engine::Point(10, 10));
    EXPECT_EQ(leaving->touches, 0);
    tilt(0.2);
    EXPECT_EQ(leaving->tilts, 1) << "the device's tilt is no press";
    stepFrames(1);
    EXPECT_FALSE(director()->isChangingScreen());
}

TEST_F(BackKeyDelayTest, AScreenShownWithoutAChangeCountsItsDelayAsAnActionWould) {
    Screen* screen = Screen::create();
    director()->runWithScene(sceneWith(screen));
    // Past the first delay, so the key is open before it is held again.
    stepFrames(80);
    ASSERT_TRUE(backReaches(screen));
    // Shown from a schedule, the frame it appears in counts; from an action, the next one.
    const struct {
        bool fromAction;
        // Frames after the one that called `holdBackKey` until the key gets through. From a
        // schedule that frame is itself one of the 72, which leaves 71; from an action all 72 are
        // still to come.
        int framesToGo;
    } cases[] = {{false, 71}, {true, 72}};
    for (const auto& c : cases) {
        if (c.fromAction) {
            screen->runAction(engine::CallFunc::create([] { director()->holdBackKey(); }));
        } else {
            // As a key only its address counts, and the lambda can name it without capturing
            // because it is static.
            static const char once = 0;
            screen->schedule(
                [screen](float) {
                    director()->holdBackKey();
                    // With an interval of 0 this would otherwise run each frame and start the
                    // delay over, so the key would never come free.
                    screen->unschedule(&once);
                },
                0, &once);
        }
        stepFrames(1);
        stepFrames(c.framesToGo - 1);
        EXPECT_FALSE(backReaches(screen)) << c.fromAction;
        stepFrames(1);
        EXPECT_TRUE(backReaches(screen)) << c.fromAction;
    }
}

TEST_F(BackKeyDelayTest, AScreenKeptAsideGetsWhatWasLeftOfItsDelayBack) {
    Screen* kept = Screen::create();
    director()->runWithScene(sceneWith(kept));
    stepFrames(50);
    Screen* pushed = Screen::create();
    ASSERT_TRUE(director()->pushScene(sceneWith(pushed)));
    // The pushed screen has a full delay of its own, whatever the kept one had left.
    stepFrames(71);
    EXPECT_FALSE(backReaches(pushed));
    ASSERT_TRUE(director()->popScene());
    // The kept screen had run 50 of its 72 frames, so 22 are left: the key is still held after 21,
    // the pop's own frame included, and free after one more.
    stepFrames(21);
    EXPECT_FALSE(backReaches(kept));
    stepFrames(1);
    EXPECT_TRUE(backReaches(kept));
}

class TransitionTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director()->setBackKeyDelay(1.2);
        oldScene = Tracked::create();
        director()->runWithScene(oldScene);
        stepFrames(1);
        // Made after the step because the pool would free them in it; a test has to hand
        // `newScene` over before it steps a frame.
        newScene = Tracked::create();
        screen = Screen::create();
        newScene->addChild(screen);
    }
    Tracked* oldScene = nullptr;
    Tracked* newScene = nullptr;
    Screen* screen = nullptr;
};

TEST_F(TransitionTest, NewSceneEntersAtStartAndRunsAfterTheFade) {
    // Keeps the old scene readable after the fade has let it go.
    oldScene->retain();
    auto* fade = engine::TransitionFade::create(1.2f, newScene);
    ASSERT_NE(fade, nullptr);
    director()->replaceScene(fade);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_EQ(newScene->enters, 1) << "entered when the fade starts";
    EXPECT_TRUE(oldScene->isRunning()) << "the old scene lives on while it fades out";

    stepFrames(70);  // 71 frames of the fade
    EXPECT_EQ(director()->getRunningScene(), fade);
    backKey();
    touchDown(engine::Point(10, 10));
    touchUp(engine::Point(10, 10));
    EXPECT_EQ(screen->backs, 0);
    EXPECT_EQ(screen->touches, 0) << "no input during the fade";

    // Frame 72 ends the fade, and the new scene takes over within that same frame.
    stepFrames(1);  // 1.2 s
    EXPECT_EQ(director()->getRunningScene(), newScene);
    EXPECT_EQ(newScene->enters, 1) << "not entered a second time";
    // The new scene entered 71 frames ago, but it is told that the transition is over only now.
    EXPECT_EQ(newScene->finishes, 1);
    EXPECT_EQ(oldScene->exits, 1);
    EXPECT_FALSE(oldScene->isRunning());
    backKey();
    EXPECT_EQ(screen->backs, 1) << "the back key's delay and the fade end together";
    oldScene->release();
}

TEST_F(TransitionTest, DrawsTheColourOverTheOutgoingThenTheIncomingScene) {
    // Each scene holds one colour layer, so a frame shows one quad plus the fade's fill.
    oldScene->addChild(engine::LayerColor::create(engine::Color4B{255, 0, 0, 255}));
    director()->replaceScene(engine::TransitionFade::create(1.2f, newScene));
    stepFrames(1);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 2);
    stepFrames(71);
    EXPECT_EQ(director()->getRunningScene(), newScene);
    // `newScene` holds only `screen`, a layer without a colour, so no draw call remains.
    EXPECT_EQ(renderer().drawCallsLastFrame(), 0) << "fade gone, the new scene draws nothing";
}

TEST_F(TransitionTest, ReplacedMidwayTakesBothScenesWithIt) {
    director()->replaceScene(engine::TransitionFade::create(1.2f, newScene));
    // 30 of the fade's 72 frames, so both scenes are still held by it when it is replaced.
    stepFrames(30);
    Tracked* third = Tracked::create();
    director()->replaceScene(third);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), third);
    // The count covers the whole action manager, so nothing the fade had running may be left
    // either.
    EXPECT_EQ(Director::sharedDirector()->getActionManager().count(), 0);
    // The fixture's leak check covers the two scenes left behind.
}

TEST_F(TransitionTest, FadeToTheRunningSceneIsRefused) {
    // A fade needs a scene other than the running one. Both refusals return null and log one line
    // each, which makes the two lines below.
    EXPECT_EQ(engine::TransitionFade::create(1.2f, oldScene), nullptr);
    EXPECT_EQ(engine::TransitionFade::create(1.2f, nullptr), nullptr);
    EXPECT_EQ(engine::logLines().size(), 2u);
}

}  // namespace
