#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ScreenTest.h"
#include "app/GameApplication.h"
#include "app/GameScene.h"
#include "bots/Autopilot.h"
#include "data/RandomState.h"
#include "data/ReplayStore.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "host/desktop/DesktopControls.h"
#include "host/runner/RunningScreen.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "scene/StepAccumulator.h"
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
        show(createScene(level));
        step();
        return engine_test::findNode<mainSceneLayer>(director().getRunningScene());
    }
    int audioCalls(engine::AudioCall::Kind kind) const {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls())
            n += call.kind == kind;
        return n;
    }

    void SetUp() override {
        ScreenTest::SetUp();
        ReplayStore::resetForTests();
    }
    void TearDown() override {
        // The focus keeps its button until it is told to let go.
        controls.dropFocus();
        ScreenTest::TearDown();
        ReplayStore::resetForTests();
    }

    GameApplication application;
    DesktopControls controls;
};

TEST_F(DesktopControlsTest, InMenusTheArrowsMoveAFocusThatEnterPresses) {
    show(mainMenuLayer::scene());
    auto* menu = engine_test::findNode<mainMenuLayer>(director().getRunningScene());
    step();
    // From the top, past the banner strip: play on the press, more games on the key's
    // repeat.
    controls.hold(C::down, Source::keyboard, true);
    EXPECT_EQ(controls.focus().focused(), menu->playButton);
    controls.repeat(C::down);
    EXPECT_EQ(controls.focus().focused(), menu->moreGamesButton);
    controls.hold(C::down, Source::keyboard, false);
    controls.repeat(C::down);  // a late repeat of a key let go
    EXPECT_EQ(controls.focus().focused(), menu->moreGamesButton);
    tapControl(C::up);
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

    // The first key lands on the page's open level; the clear-scores corner comes last, so
    // going left runs along the row and past the edge to chapter 0.
    tapControl(C::right);
    ASSERT_NE(controls.focus().focused(), nullptr);
    EXPECT_EQ(controls.focus().focused()->getTag(), 13);
    tapControl(C::left);
    tapControl(C::left);
    EXPECT_EQ(controls.focus().focused()->getTag(), 11);
    tapControl(C::left);
    step(40);
    EXPECT_FLOAT_EQ(levels->getPosition().x, 0);
    EXPECT_TRUE(levels->chapterMarkers[0]->isVisible());
    // The focus went with the page it left; the next key picks it up from that edge.
    tapControl(C::left);
    const engine::MenuItem* board = controls.focus().focused();
    ASSERT_NE(board, nullptr);
    EXPECT_GE(board->getTag(), 1);
    EXPECT_LE(board->getTag(), 10);
}

TEST_F(DesktopControlsTest, OnLevelSelectRightThenEnterPlaysAndClearingAsksFirst) {
    for (int level = 1; level <= 3; ++level)
        profile().setScore(level, 200);
    profile().setScore(4, 65535);
    show(levelLayer::scene());
    auto* levels = engine_test::findNode<levelLayer>(director().getRunningScene());
    step();
    tapControl(C::right);
    EXPECT_EQ(controls.focus().focused()->getTag(), 4);

    // To the clear-scores corner: down to the menu button, left along the bottom row.
    for (C way : {C::down, C::down, C::left})
        tapControl(way);
    ASSERT_EQ(controls.focus().focused(), buttonShowing(levels, "clearscores.png"));
    tapControl(C::press, Source::gamepad);
    EXPECT_TRUE(levels->isClearQuestionShown());
    EXPECT_EQ(controls.focus().focused(), levels->clearNoButton);
    tapControl(C::press);
    EXPECT_FALSE(levels->isClearQuestionShown());
    EXPECT_EQ(profile().getScore(3), 200);
    EXPECT_TRUE(staysPut());

    controls.dropFocus();
    tapControl(C::right);
    tapControl(C::press);
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr);
    EXPECT_EQ(session().currentLevel, 4);
}

TEST_F(DesktopControlsTest, TheExitQuestionTakesTheKeysFromTheMenuBehindIt) {
    show(mainMenuLayer::scene());
    auto* menu = engine_test::findNode<mainMenuLayer>(director().getRunningScene());
    step(75);
    tapControl(C::down);
    tapControl(C::back);
    step(31);
    // Arrows stay on the two answers; the focus starts on no.
    for (C control : {C::up, C::left, C::right, C::down, C::press})
        tapControl(control);
    EXPECT_FALSE(menu->exitYesButton->isVisible());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 1);
    step(31);

    // Up, Left, Return used to reach the sound button behind the question; now it is yes.
    tapControl(C::back);
    for (C control : {C::up, C::left, C::press})
        tapControl(control);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 1);
    EXPECT_TRUE(director().hasEnded());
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
    level->session.levelEnded = true;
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
    const int clock = level->session.clock;
    step(60);
    EXPECT_EQ(level->session.clock, clock);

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

TEST_F(DesktopControlsTest, InAPausedLevelTheKeysReachTheHudsRestartAndExitButtons) {
    mainSceneLayer* level = showLevel(1);
    ASSERT_NE(level, nullptr);
    auto* hud = engine_test::findNode<mainSceneHud>(director().getRunningScene());
    ASSERT_NE(hud, nullptr);
    tapControl(C::pause);
    tapControl(C::up);
    EXPECT_EQ(controls.focus().focused(), hud->restartButton);
    tapControl(C::right);
    EXPECT_EQ(controls.focus().focused(), hud->exitButton);
    EXPECT_FALSE(controls.keyboard().held(DriveKey::right)) << "paused: no finger goes down";
    // Resumed without pressing: the focus lets go and the keys drive again.
    tapControl(C::pause);
    EXPECT_EQ(controls.focus().focused(), nullptr);
    controls.hold(C::right, Source::keyboard, true);
    EXPECT_TRUE(controls.keyboard().held(DriveKey::right));
    controls.hold(C::right, Source::keyboard, false);

    // A board pressed does nothing; exit pressed resumes the game, so the fade to the menu
    // runs.
    tapControl(C::pause);
    tapControl(C::down);
    tapControl(C::press);
    EXPECT_TRUE(controls.gamePaused());
    EXPECT_TRUE(staysPut());
    tapControl(C::pause);
    tapControl(C::pause);
    tapControl(C::left);
    ASSERT_EQ(controls.focus().focused(), hud->exitButton);
    tapControl(C::press, Source::gamepad);
    EXPECT_FALSE(controls.gamePaused());
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
}

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(DesktopControlsTest, WatchPlaysTheAttemptAgainOverItsResultScreenAndLeavesNoTrace) {
    // A passed attempt at level 1, which pays coins, scores and unlocks level 2.
    const int coinsBefore = profile().getCoins();
    mainSceneLayer* level = showLevel(1);
    ASSERT_NE(level, nullptr);
    Autopilot pilot;
    for (int frame = 0; frame < 120 * 60 && !ReplayWatch::onResultScreen(); ++frame) {
        if (!level->session.levelEnded)
            pilot.update(level->snapshot());
        step();
    }
    ASSERT_TRUE(ReplayWatch::onResultScreen());
    ASSERT_EQ(session().levelResult, LevelOutcome::passed);
    profile().setScore(2, 0);  // locked again, so a watched pass would unlock it
    engine::Scene* result = director().getRunningScene();
    ReplayStore::flushShared();
    const std::vector<char> last = fileBytes(ReplayStore::lastPath());
    const int coins = profile().getCoins();
    const int score = profile().getScore(1);
    const int nextLevel = profile().getScore(2);
    const LevelOutcome levelResult = session().levelResult;
    std::uint16_t random[3];
    randomState::capture(random);
    const double remainder = stepAccumulator;
    auto untouched = [&](const char* when) {
        ReplayStore::flushShared();
        EXPECT_EQ(fileBytes(ReplayStore::lastPath()), last) << when;
        EXPECT_EQ(profile().getCoins(), coins) << when;
        EXPECT_EQ(profile().getScore(1), score) << when;
        EXPECT_EQ(profile().getScore(2), nextLevel) << when;
        EXPECT_EQ(session().levelResult, levelResult) << when;
        EXPECT_EQ(session().currentLevel, 1) << when;
        std::uint16_t now[3];
        randomState::capture(now);
        EXPECT_TRUE(std::equal(now, now + 3, random)) << when;
        EXPECT_EQ(stepAccumulator, remainder) << when;
    };

    tapControl(C::watch);
    ASSERT_TRUE(controls.watching());
    step(2);
    auto* watched = dynamic_cast<mainSceneLayer*>(mainLayerOf(director().getRunningScene()));
    ASSERT_NE(watched, nullptr);
    EXPECT_NE(watched, level);
    EXPECT_EQ(profile().getCoins(), coinsBefore) << "the watched attempt pays as it did";
    // The player's keys reach neither the watched level nor its buttons.
    controls.hold(C::right, Source::keyboard, true);
    tapControl(C::down);
    tapControl(C::press);
    EXPECT_FALSE(controls.driving());
    EXPECT_FALSE(controls.keyboard().held(DriveKey::right));
    EXPECT_EQ(controls.focus().focused(), nullptr);
    step(600);
    EXPECT_GT(watched->frameRuns, 590u);
    // Back comes back to the result screen as it was, the same scene and overlay.
    tapControl(C::back);
    EXPECT_FALSE(controls.watching());
    step();
    controls.hold(C::right, Source::keyboard, false);
    EXPECT_EQ(director().getRunningScene(), result);
    EXPECT_TRUE(ReplayWatch::onResultScreen());
    EXPECT_TRUE(staysPut()) << "back ended the watching, not the result screen";
    untouched("after back");

    // Watched to the end, paused on the way: the attempt ends as it did, then the result
    // screen is back by itself.
    tapControl(C::watch, Source::gamepad);
    ASSERT_TRUE(controls.watching());
    step(300);
    tapControl(C::pause);
    step(120);
    tapControl(C::pause);
    for (int frame = 0; frame < 120 * 60 && controls.watching(); ++frame)
        step();
    EXPECT_FALSE(controls.watching());
    EXPECT_TRUE(engine::logContains("replay: the watched attempt ended as it did"));
    step();
    EXPECT_EQ(director().getRunningScene(), result);
    untouched("after the end");

    // A replay that can not be read is said so and changes nothing.
    std::ofstream(ReplayStore::lastPath(), std::ios::trunc) << "MVRP damaged";
    tapControl(C::watch);
    EXPECT_FALSE(controls.watching());
    EXPECT_TRUE(engine::logContains("replay " + ReplayStore::lastPath() +
                                    " can not be watched: replay format version 25632, this "
                                    "game reads versions 2 and 3"));
    step();
    EXPECT_EQ(director().getRunningScene(), result);
}

}  // namespace
