/*
 * Feeds touches, tilts and the back key to the director and checks which layers and menu items
 * hear them, and in what order. Listener layers append a line to a journal for each call, so one
 * comparison covers both the receivers and their order. One fixture starts with a scene already
 * running, holding two stacked layers and a menu button under the front one; the other starts with
 * no scene, to test input that comes before the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

namespace {

using namespace engine;

/// A layer that writes what it hears into a shared journal.
class Listener : public Layer {
  public:
    // The journal is kept as a bare pointer, so it must outlive the layer; the fixtures hold it as
    // a member. Touches are switched on here, while tilt and back key are left for a test to
    // enable.
    static Listener* create(std::string name, std::vector<std::string>* journal) {
        auto* layer = createAutoreleased<Listener>();
        layer->name_ = std::move(name);
        layer->journal_ = journal;
        layer->setTouchEnabled(true);
        return layer;
    }
    void touchesBegan(const TouchSet& t) override { note("began", t); }
    void touchesMoved(const TouchSet& t) override { note("moved", t); }
    void touchesEnded(const TouchSet& t) override { note("ended", t); }
    void didAccelerate(const Acceleration& a) override {
        // Tilt is noted in whole tenths, so a sample of 0.5 reads "tilt 5".
        journal_->push_back(name_ + " tilt " + std::to_string(int(a.x * 10)));
    }
    void keyBackClicked() override {
        // Noted before the callback runs, so the entry precedes whatever the callback sets off.
        journal_->push_back(name_ + " back");
        if (onBack)
            onBack();
    }
    void pressed(Ref*) { journal_->push_back(name_ + " item"); }

    // Optional; when left empty, the back key is only noted.
    std::function<void()> onBack;
    Point lastLocation;

  private:
    // Writes one line per call with the ids of all its touches, such as "front began 5 6", which
    // shows whether touches came together or apart. The set must not be empty, since its first
    // touch gives lastLocation.
    void note(const char* what, const TouchSet& touches) {
        std::string line = name_ + " " + what;
        for (Touch* t : touches) {
            // Appended apart: gcc 12 at -O3 sees a false overlap in " " + std::string.
            line += ' ';
            line += std::to_string(t->getId());
        }
        journal_->push_back(line);
        lastLocation = touches.front()->getLocation();
    }
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

class TouchDispatchTest : public engine_test::EngineFixture {
  protected:
    // Logical 480 x 320 on a 960 x 640 surface, so the pixel conversion is exercised.
    TouchDispatchTest() : EngineFixture({480, 320}, {960, 640}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        back = Listener::create("back", &journal);
        front = Listener::create("front", &journal);
        scene->addChild(back, 0);
        scene->addChild(front, 1);
        Node* picture = Node::create();
        picture->setContentSize(Size(100, 40));
        // The item's target is the back layer, so an activation appears in the journal as "back
        // item".
        button = MenuItemSprite::create(picture, nullptr, nullptr, back,
                                        menuHandler(&Listener::pressed));
        back->addChild(Menu::create({button}));  // at (240, 160), under the front layer
        Director::sharedDirector()->runWithScene(scene);
        // One frame puts the scene on show before a test sends input.
        stepFrames(1);
    }

    std::vector<std::string> journal;
    Scene* scene = nullptr;
    Listener* back = nullptr;
    Listener* front = nullptr;
    MenuItemSprite* button = nullptr;
};

// Finger 1 goes down on the button and never shows up in a layer's line, although the front layer
// lies above the menu. Its lift comes before finger 2's, so "back item" precedes both "ended"
// lines.
TEST_F(TouchDispatchTest, MenuKeepsItsTouchAndLayersGetTheRestTopFirst) {
    touchDown(Point(240, 160), 1);  // on the button
    touchDown(Point(50, 50), 2);
    touchMove(Point(241, 161), 1);
    touchMove(Point(60, 60), 2);
    touchUp(Point(241, 161), 1);
    touchUp(Point(60, 60), 2);
    const std::vector<std::string> expected{
        "front began 2", "back began 2",  "front moved 2", "back moved 2",
        "back item",     "front ended 2", "back ended 2",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(front->lastLocation, Point(60, 60)) << "locations arrive in points";
}

TEST_F(TouchDispatchTest, SeveralTouchesInOneEventShareOneSet) {
    const int ids[] = {4, 5, 6};
    // The director takes surface pixels, not points: on this surface of twice the logical size,
    // (240, 160) becomes (480, 320).
    const Point pixels[] = {GLView::sharedOpenGLView()->pointsToPixels(Point(240, 160)),
                            GLView::sharedOpenGLView()->pointsToPixels(Point(10, 10)),
                            GLView::sharedOpenGLView()->pointsToPixels(Point(400, 300))};
    const float xs[] = {pixels[0].x, pixels[1].x, pixels[2].x};
    const float ys[] = {pixels[0].y, pixels[1].y, pixels[2].y};
    Director::sharedDirector()->handleTouchesBegin(3, ids, xs, ys);
    // The menu keeps finger 4, which is on the button; the other two reach each layer in a single
    // call.
    EXPECT_EQ(journal, (std::vector<std::string>{"front began 5 6", "back began 5 6"}));
    EXPECT_TRUE(button->isSelected());
}

TEST_F(TouchDispatchTest, HiddenDisabledOrLeavingLayersHearNothing) {
    // The two layers are silenced for different reasons: one is hidden with touches on, the other
    // visible with touches off.
    front->setVisible(false);
    back->setTouchEnabled(false);
    tap(Point(50, 50));
    EXPECT_TRUE(journal.empty());
    front->setVisible(true);

    // A layer that removes another while the event is delivered.
    struct Remover : Layer {
        // Acts on the down event only, so the lift that follows does not try to remove the victim
        // again.
        void touchesBegan(const TouchSet&) override { victim->removeFromParentAndCleanup(true); }
        Node* victim = nullptr;
    };
    auto* remover = createAutoreleased<Remover>();
    remover->setTouchEnabled(true);
    remover->victim = front;
    // Order 5 puts this layer above the front one, so it hears the touch first and the victim is
    // gone before its own turn. The back layer still has touches off and adds nothing.
    scene->addChild(remover, 5);
    touchDown(Point(50, 50));
    touchUp(Point(50, 50));
    EXPECT_TRUE(journal.empty()) << "the removed layer is not called";
}

TEST_F(TouchDispatchTest, NoInputWhilePausedOrFading) {
    Director::sharedDirector()->pause();
    tap(Point(50, 50));
    tilt(0.5);
    backKey();
    Director::sharedDirector()->resume();
    EXPECT_TRUE(journal.empty());

    Director::sharedDirector()->replaceScene(TransitionFade::create(1.2f, Scene::create()));
    // A single frame starts the transition, and at 1.2 seconds it is still running when the tap
    // comes.
    stepFrames(1);
    tap(Point(240, 160));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(button->isSelected());
}

TEST_F(TouchDispatchTest, SamplesAndBackKeyGoToLayersThatAskedTopFirst) {
    back->setAccelerometerEnabled(true);
    front->setAccelerometerEnabled(true);
    back->setKeypadEnabled(true);
    front->setKeypadEnabled(true);
    // The top layer's handler switches the other off and asks for another scene.
    front->onBack = [this] {
        // The back layer is switched off while the key is being delivered, so it must be skipped
        // although it was listening when the key was pressed.
        back->setKeypadEnabled(false);
        Director::sharedDirector()->replaceScene(Scene::create());
    };
    tilt(0.5);
    backKey();
    EXPECT_EQ(journal, (std::vector<std::string>{"front tilt 5", "back tilt 5", "front back"}));
    // The replacement takes effect with the next frame, not inside the handler.
    stepFrames(1);
    EXPECT_NE(Director::sharedDirector()->getRunningScene(), scene);
}

TEST_F(TouchDispatchTest, MenuThatLosesItsTouchIsToldAndStaysUsable) {
    // The finger lifts while the director is paused: the menu must not wait for it for ever.
    touchDown(Point(240, 160));
    Director::sharedDirector()->pause();
    touchUp(Point(240, 160));
    Director::sharedDirector()->resume();
    // The press ends without activating the item: the journal checked below holds only the entry
    // from the later tap.
    EXPECT_FALSE(button->isSelected());
    tap(Point(240, 160));
    EXPECT_EQ(journal, (std::vector<std::string>{"back item"}));

    // Hidden mid-press: the menu hears a cancel and the lift activates nothing.
    journal.clear();
    Node* menu = button->getParent();
    touchDown(Point(240, 160));
    menu->setVisible(false);
    touchMove(Point(240, 160));
    EXPECT_FALSE(button->isSelected());
    // Shown again before the lift, so the button is back under the finger and only the earlier
    // cancel keeps it from activating.
    menu->setVisible(true);
    touchUp(Point(240, 160));
    EXPECT_TRUE(journal.empty()) << "nor does the lost touch go to the layers";
}

TEST_F(TouchDispatchTest, TooManyFingersAndStrayEventsAreHarmless) {
    // Ids 0 to 9 use up the ten places and id 10 is refused with a log line. All eleven are
    // lifted, including the one that was never taken.
    for (int id = 0; id < 11; ++id)
        touchDown(Point(50, 50), id);
    EXPECT_TRUE(logContains("Touch 10 ignored: more than 10 fingers"));
    for (int id = 0; id < 11; ++id)
        touchUp(Point(50, 50), id);
    journal.clear();
    touchMove(Point(50, 50), 99);  // never began
    touchUp(Point(50, 50), 99);
    // A count of 2 with null arrays must be ignored rather than read.
    Director::sharedDirector()->handleTouchesBegin(2, nullptr, nullptr, nullptr);
    EXPECT_TRUE(journal.empty());
    // An ordinary tap still works, so the places taken above were given back.
    tap(Point(50, 50), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"front began 3", "back began 3", "front ended 3",
                                                 "back ended 3"}));
}

class FirstFrameInputTest : public engine_test::EngineFixture {
  protected:
    FirstFrameInputTest() : EngineFixture({480, 320}, {960, 640}) {}
    std::vector<std::string> journal;
};

TEST_F(FirstFrameInputTest, InputBeforeTheFirstFrameReachesTheSceneItShows) {
    // A first scene given and replaced before any frame, as a run that starts in a level does:
    // a finger already down, a sample and the back key reach the scene the frame shows.
    Director::sharedDirector()->runWithScene(Scene::create());
    Scene* shown = Scene::create();
    Listener* layer = Listener::create("shown", &journal);
    layer->setAccelerometerEnabled(true);
    layer->setKeypadEnabled(true);
    shown->addChild(layer);
    Director::sharedDirector()->replaceScene(shown);
    touchDown(Point(400, 160));
    tilt(0.3);
    backKey();
    // No frame has been stepped yet, so the input was delivered at once to the replacing scene
    // rather than kept for later.
    ASSERT_EQ(journal, (std::vector<std::string>{"shown began 0", "shown tilt 3", "shown back"}));
    EXPECT_EQ(layer->lastLocation, Point(400, 160));

    stepFrames(1);
    EXPECT_EQ(Director::sharedDirector()->getRunningScene(), shown);
    touchUp(Point(400, 160));
    EXPECT_EQ(journal.back(), "shown ended 0") << "the finger is the scene's to the end";
}

TEST_F(FirstFrameInputTest, AFirstSceneThatFadesInTakesNoInput) {
    Scene* inner = Scene::create();
    // The listener sits in the scene being faded in, so any input let through would show in the
    // journal.
    inner->addChild(Listener::create("inner", &journal));
    Director::sharedDirector()->runWithScene(engine::TransitionFade::create(1.2f, inner));
    touchDown(Point(400, 160));
    stepFrames(80);
    touchUp(Point(400, 160));
    EXPECT_TRUE(journal.empty()) << "a finger that went down during the fade is never its";
}

}  // namespace
