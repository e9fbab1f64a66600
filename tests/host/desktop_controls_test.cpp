#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "app/GameApplication.h"
#include "engine/MenuItem.h"
#include "host/desktop/DesktopControls.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

using C = DesktopControl;
using Source = ControlSource;

/// The desktop's controls over the game's own screens, headless, frames stepped by hand as
/// the desktop host steps them.
class DesktopControlsTest : public ScreenTest {
  protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            controls.beforeFrame(1.0 / 60);
            stepFrames(1);
        }
    }
    void tapControl(C control, Source source = Source::keyboard) {
        controls.hold(control, source, true);
        controls.hold(control, source, false);
    }
    mainSceneLayer* showLevel(int level) {
        session().currentLevel = level;
        show(mainSceneLayer::scene2());
        step();
        return engine_test::findNode<mainSceneLayer>(director().getRunningScene());
    }
    int audioCalls(engine::AudioCall::Kind kind) const {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls())
            n += call.kind == kind;
        return n;
    }

    void TearDown() override {
        // The focus keeps its button until it is told to let go.
        controls.dropFocus();
        ScreenTest::TearDown();
    }

    GameApplication application;
    DesktopControls controls;
};

TEST_F(DesktopControlsTest, InMenusTheArrowsMoveAFocusThatEnterPresses) {
    show(mainMenuLayer::scene());
    auto* menu = engine_test::findNode<mainMenuLayer>(director().getRunningScene());
    step();
    // From the top: the banner strip on the press, the menu's first button on the key's
    // repeat.
    controls.hold(C::down, Source::keyboard, true);
    controls.repeat(C::down);
    controls.hold(C::down, Source::keyboard, false);
    controls.repeat(C::down);  // a late repeat of a key let go
    EXPECT_EQ(controls.focus().focused(), menu->playButton);
    EXPECT_TRUE(menu->playButton->isSelected());
    EXPECT_FALSE(controls.keyboard().held(DriveKey::down));
    EXPECT_TRUE(staysPut());

    // The pad's A presses as Enter does.
    tapControl(C::press, Source::gamepad);
    EXPECT_NE(fadesTo<levelLayer>(), nullptr);
}

TEST_F(DesktopControlsTest, AtTheEdgeOfAPageTheFocusSwipesToTheNextOne) {
    for (int level = 1; level <= 12; ++level)
        profile().setScore(level, 200);
    profile().setScore(13, 65535);
    show(levelLayer::scene());
    auto* levels = engine_test::findNode<levelLayer>(director().getRunningScene());
    step();
    ASSERT_FLOAT_EQ(levels->getPosition().x, -568);  // chapter 1, levels 11..20

    // From the left edge: the clear-scores corner, then the page's first open board.
    tapControl(C::right);
    tapControl(C::right);
    ASSERT_NE(controls.focus().focused(), nullptr);
    EXPECT_EQ(controls.focus().focused()->getTag(), 11);
    // Back left past the corner: nothing more on the window, chapter 0 lies beyond its edge.
    tapControl(C::left);
    tapControl(C::left);
    step(40);
    EXPECT_FLOAT_EQ(levels->getPosition().x, 0);
    EXPECT_TRUE(levels->chapterMarkers[0]->isVisible());
    tapControl(C::right);
    const engine::MenuItem* board = controls.focus().focused();
    ASSERT_NE(board, nullptr);
    EXPECT_GE(board->getTag(), 1);
    EXPECT_LE(board->getTag(), 10);
}

TEST_F(DesktopControlsTest, InALevelTheKeysAndThePadDriveUntilTheLevelEnds) {
    mainSceneLayer* level = showLevel(1);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(controls.driving());

    controls.hold(C::right, Source::keyboard, true);
    controls.hold(C::throttle, Source::gamepad, true);
    controls.hold(C::right, Source::keyboard, false);
    // The pad's trigger still holds the right half.
    EXPECT_TRUE(controls.keyboard().held(DriveKey::right));
    controls.hold(C::brake, Source::gamepad, true);
    controls.hold(C::up, Source::keyboard, true);
    step();
    EXPECT_TRUE(controls.keyboard().held(DriveKey::left));
    EXPECT_LT(controls.keyboard().tilt(), 0);
    // Enter has nothing to press while driving.
    tapControl(C::press);
    EXPECT_EQ(controls.focus().focused(), nullptr);

    // The level ends with everything still held: the fingers lift, the keys move the focus.
    level->levelEnded = true;
    step();
    EXPECT_FALSE(controls.driving());
    for (DriveKey key : {DriveKey::right, DriveKey::left, DriveKey::up})
        EXPECT_FALSE(controls.keyboard().held(key));
}

TEST_F(DesktopControlsTest, PauseStandsTheGameStillUntilNeitherItNorTheWindowHoldsIt) {
    mainSceneLayer* level = showLevel(1);
    ASSERT_NE(level, nullptr);
    engine::AudioEngine::shared().clearCalls();
    controls.hold(C::right, Source::keyboard, true);

    tapControl(C::pause);
    EXPECT_TRUE(controls.gamePaused());
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(audioCalls(engine::AudioCall::Kind::PauseMusic), 1);
    // Lifted while the game could still hear it.
    EXPECT_FALSE(controls.keyboard().held(DriveKey::right));
    const int clock = level->clock;
    step(60);
    EXPECT_EQ(level->clock, clock);

    // The window goes away and comes back: still paused by the key.
    controls.setWindowBackground(true);
    controls.setWindowBackground(false);
    EXPECT_TRUE(director().isPaused());
    // Start on the pad resumes, and the key still held drives again.
    tapControl(C::pause, Source::gamepad);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audioCalls(engine::AudioCall::Kind::ResumeMusic), 1);
    EXPECT_TRUE(controls.keyboard().held(DriveKey::right));

    controls.setWindowBackground(true);
    tapControl(C::pause);
    controls.setWindowBackground(false);
    EXPECT_TRUE(director().isPaused());
    tapControl(C::pause);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audioCalls(engine::AudioCall::Kind::PauseMusic), 2);
}

}  // namespace
