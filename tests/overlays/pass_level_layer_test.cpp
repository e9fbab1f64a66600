/*
 * These tests build the result overlay for a given outcome and check its notice, stars, badge,
 * buttons and the scenes they lead to. showOutcome sets the session's current level and then
 * creates the overlay, since the ways on start from that level. The overlay animates in, so a test
 * steps frames at 60 a second before it taps a button or compares resting positions. Where a test
 * shows several outcomes in turn, it purges the director between them and sets the renderer again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

using engine::Point;

// The screen size in points; positions below are written as fractions of it.
constexpr float W = 568, H = 320;

class PassLevelLayerTest : public ScreenTest {
  protected:
    /// `result` and `failReason` as the reports number them.
    PassLevelLayer* showOutcome(int result, int failReason, int level, int score) {
        session().currentLevel = level;  // as the level's game scene left it
        // The casts let a test pass a number that matches no known reason, such as 7.
        overlay_ = PassLevelLayer::create(
            {level, static_cast<LevelOutcome>(result), score, static_cast<FailReason>(failReason)});
        showLayer(overlay_);
        return overlay_;
    }

    /// The four buttons, top to bottom as they stand on screen.
    std::vector<ZoomButton*> buttons() const {
        std::vector<ZoomButton*> found = engine_test::collectNodes<ZoomButton>(overlay_);
        // The y axis points up, so the greatest y comes first. Sorting makes the result
        // independent of the order in which the nodes are collected.
        std::sort(found.begin(), found.end(), [](ZoomButton* a, ZoomButton* b) {
            return centreOnScreen(a).y > centreOnScreen(b).y;
        });
        return found;
    }

    std::vector<std::string> captions() const {
        std::vector<std::string> texts;
        for (ZoomButton* button : buttons())
            texts.push_back(captionOf(button));
        return texts;
    }

    PassLevelLayer* overlay_ = nullptr;
};

// One row of the outcome table: the four arguments for showOutcome, then what the screen must
// show. Yellow and grey add up to three for a passed level and to zero for a failed one.
struct Outcome {
    const char* name;
    int result, failReason, level, score;
    const char* notice;
    bool badge;
    int yellow, grey;
    std::vector<std::string> captions;
};

// Only a pass with a level after it offers the way on. The last level shares the other set with
// the failures, so retry moves up to the top.
const std::vector<std::string> passedCaptions = {"继续", "重试", "车库", "选择关卡"};
const std::vector<std::string> otherCaptions = {"重试", "菜单", "车库", "选择关卡"};

TEST_F(PassLevelLayerTest, EachOutcomeShowsItsNoticeStarsAndButtons) {
    // The scores sit around the star limits: 150 gives none, 151 one, 350 two and 401 three. The
    // score 65535 counts as unscored, so it earns no star despite being the largest number.
    const Outcome outcomes[] = {
        {"pass with 350", 0, 0, 3, 350, "congratulations.png", false, 2, 1, passedCaptions},
        {"pass with 150", 0, 0, 3, 150, "congratulations.png", false, 0, 3, passedCaptions},
        {"pass with 151", 0, 0, 3, 151, "congratulations.png", false, 1, 2, passedCaptions},
        {"pass unscored", 0, 0, 3, 65535, "congratulations.png", false, 0, 3, passedCaptions},
        {"last level", 2, 0, 50, 401, "goodjob.png", true, 3, 0, otherCaptions},
        {"wreck", 1, 1, 5, 0, "gameover_crash.png", false, 0, 0, otherCaptions},
        {"too few goods", 1, 0, 5, 0, "gameover_less_item.png", false, 0, 0, otherCaptions},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        // Drops the scene of the previous row, so that its sprites and fades can't reach this one.
        // The renderer has to be set again after a purge.
        director().purge();
        director().setRenderer(&renderer());
        PassLevelLayer* overlay = showOutcome(o.result, o.failReason, o.level, o.score);
        // Three seconds is enough for the slides to end and for the stars to be fully visible and
        // back at scale 1.
        stepFrames(3 * 60);

        EXPECT_EQ(captions(), o.captions);
        std::vector<ZoomButton*> column = buttons();
        ASSERT_EQ(column.size(), 4u);
        for (size_t i = 0; i < column.size(); ++i) {
            EXPECT_EQ(pictureOf(column[i]), "board1.png");
            EXPECT_FLOAT_EQ(centreOnScreen(column[i]).x, W * 0.5f);
            if (i > 0) {
                // Neighbouring centres are one button height plus a gap of 3% of the screen height
                // apart, 320 * 0.03 = 9.6 points.
                EXPECT_NEAR(centreOnScreen(column[i - 1]).y - centreOnScreen(column[i]).y,
                            column[i]->getContentSize().height + H * 0.03f, 1e-3);
            }
        }
        // With four buttons, the middle of the column lies halfway between the second and the
        // third, at 320 * 0.35 = 112.
        EXPECT_NEAR((centreOnScreen(column[1]).y + centreOnScreen(column[2]).y) / 2, H * 0.35f,
                    1e-3);

        std::vector<engine::Sprite*> notice = spritesShowing(overlay, o.notice);
        ASSERT_EQ(notice.size(), 1u);
        EXPECT_EQ(notice[0]->getPosition(), Point(W * 0.5f, H * 0.75f));
        EXPECT_EQ(spritesShowing(overlay, "mission_completed.png").size(), o.badge ? 1u : 0u);

        std::vector<engine::Sprite*> stars = spritesShowing(overlay, "yellowstarbig.png");
        EXPECT_EQ(static_cast<int>(stars.size()), o.yellow);
        std::vector<engine::Sprite*> grey = spritesShowing(overlay, "greystarbig.png");
        EXPECT_EQ(static_cast<int>(grey.size()), o.grey);
        // Yellow stars fill the row from the left and grey ones follow, so the joined list runs
        // left to right. The centres are at 0.4, 0.5 and 0.6 of the width: 227.2, 284 and 340.8.
        stars.insert(stars.end(), grey.begin(), grey.end());
        for (size_t k = 0; k < stars.size(); ++k) {
            EXPECT_EQ(stars[k]->getPosition(), Point(W * (0.4f + 0.1f * k), H * 0.6f));
            EXPECT_EQ(stars[k]->getOpacity(), 255);
            EXPECT_FLOAT_EQ(stars[k]->getScale(), 1);
        }
    }
}

TEST_F(PassLevelLayerTest, InEnglishTheButtonsReadInEnglishAndStillLeadOn) {
    setLanguage(Language::en);
    showOutcome(1, 1, 5, 0);
    stepFrames(3 * 60);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Retry", "Menu", "Garage", "Levels"}));
    director().purge();
    director().setRenderer(&renderer());
    showOutcome(0, 0, 3, 350);
    stepFrames(3 * 60);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Continue", "Retry", "Garage", "Levels"}));
    // Finds the button by its translated caption; level 3 then leads on to 4, just as in Chinese.
    tapOn(buttonCaptioned(overlay_, "Continue"));
    EXPECT_EQ(session().currentLevel, 4);
}

// A reason outside the known ones leaves out the picture, but the player still gets the buttons to
// go on.
TEST_F(PassLevelLayerTest, AnUnknownFailReasonShowsNoNotice) {
    PassLevelLayer* overlay = showOutcome(1, 7, 5, 0);
    for (const char* picture :
         {"gameover_crash.png", "gameover_less_item.png", "congratulations.png", "goodjob.png"})
        EXPECT_TRUE(spritesShowing(overlay, picture).empty()) << picture;
    EXPECT_EQ(captions(), otherCaptions);
}

TEST_F(PassLevelLayerTest, ButtonsAndNoticeSlideInAndStarsLightOneAfterAnother) {
    PassLevelLayer* overlay = showOutcome(0, 0, 3, 350);
    // The four buttons share one parent, and that node is what slides, from 1.35 screen heights
    // below the bottom edge. The notice comes from above the top edge.
    engine::Node* menu = buttons().front()->getParent();
    engine::Sprite* notice = spritesShowing(overlay, "congratulations.png").front();
    EXPECT_EQ(menu->getPosition(), Point(W * 0.5f, H * -1.35f));
    EXPECT_GT(notice->getPositionY(), H);

    // The overlay has already run one frame when it is shown, so 29 more make 30, or 0.5 s. The
    // times below include that frame too.
    stepFrames(29);  // 0.5 s: the notice has arrived, the buttons wait
    EXPECT_EQ(notice->getPosition(), Point(W * 0.5f, H * 0.75f));
    EXPECT_EQ(menu->getPosition(), Point(W * 0.5f, H * -1.35f));
    stepFrames(30);  // 1.0 s
    EXPECT_EQ(menu->getPosition(), Point(W * 0.5f, H * 0.35f));

    std::vector<engine::Sprite*> yellow = spritesShowing(overlay, "yellowstarbig.png");
    std::vector<engine::Sprite*> grey = spritesShowing(overlay, "greystarbig.png");
    ASSERT_EQ(yellow.size(), 2u);
    ASSERT_EQ(grey.size(), 1u);
    // The stars exist from the start but are transparent, so they can be collected before they
    // light up.
    EXPECT_EQ(yellow[0]->getOpacity(), 0);
    stepFrames(16);  // 1.27 s: the first star is in and grows
    EXPECT_EQ(yellow[0]->getOpacity(), 255);
    EXPECT_EQ(yellow[1]->getOpacity(), 0);
    stepFrames(12);  // 1.47 s
    EXPECT_GT(yellow[0]->getScale(), 1.5f);
    EXPECT_EQ(grey[0]->getOpacity(), 0);
    stepFrames(26);  // 1.9 s: the second star is in and grows, the grey one waits
    EXPECT_EQ(yellow[1]->getOpacity(), 255);
    EXPECT_GT(yellow[1]->getScale(), 1);
    EXPECT_EQ(grey[0]->getOpacity(), 0);
    stepFrames(24);  // 2.3 s: the grey star is in without growing
    EXPECT_EQ(grey[0]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(grey[0]->getScale(), 1);
}

// Fifteen frames bring the badge to its place, tilt and normal size, half the time after which the
// notice is checked.
TEST_F(PassLevelLayerTest, TheLastLevelsBadgeFliesInAtDoubleSpeed) {
    PassLevelLayer* overlay = showOutcome(2, 0, 50, 200);
    engine::Sprite* badge = spritesShowing(overlay, "mission_completed.png").front();
    stepFrames(15);  // 0.25 s
    EXPECT_EQ(badge->getPosition(), Point(W * 0.8f, H * 0.6f));
    EXPECT_FLOAT_EQ(badge->getRotation(), -45);
    EXPECT_FLOAT_EQ(badge->getScale(), 1);
}

TEST_F(PassLevelLayerTest, BuildingSwitchesToTheMenuTuneAndShowsTheBanner) {
    // Called before the overlay is built, because building it is what must switch the tune. The
    // banner must be asked for exactly once.
    session().playBgAudio(false);
    showOutcome(1, 0, 5, 0);
    EXPECT_TRUE(session().menuMusicOn);
    EXPECT_EQ(hostCalls(HostBridgeCall::Kind::showAD), 1);
}

TEST_F(PassLevelLayerTest, ContinueStartsTheNextLevel) {
    showOutcome(0, 0, 3, 350);
    // By now the buttons have stopped sliding, so the tap meets the button where it is seen. The
    // tests below wait for the same reason.
    stepFrames(60);
    tapOn(buttonCaptioned(overlay_, "继续"));
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr);
    EXPECT_EQ(session().currentLevel, 4);
    EXPECT_TRUE(backKeyChangesNothing());
}

TEST_F(PassLevelLayerTest, TappingContinueTwiceBeforeTheFadeStartsStillLeadsToTheNextLevel) {
    showOutcome(0, 0, 3, 350);
    stepFrames(60);
    // Taps queued while the first one builds the next level reach the screen before the
    // frame that starts the fade.
    const Point at = centreOnScreen(buttonCaptioned(overlay_, "继续"));
    // No frame is stepped between the two presses. If both counted, the session would end up on
    // level 5 instead of 4.
    for (int press = 0; press < 2; ++press) {
        touchDown(at);
        touchUp(at);
    }
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr);
    EXPECT_EQ(session().currentLevel, 4);
}

// Leaving for the menu must not move on from level 50, as there is no next level.
TEST_F(PassLevelLayerTest, AfterTheLastLevelTheFirstWayOnIsRetryAndMenuLeavesTheLevelAlone) {
    showOutcome(2, 0, 50, 401);
    stepFrames(60);
    tapOn(buttonCaptioned(overlay_, "菜单"));
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
    EXPECT_EQ(session().currentLevel, 50);
}

TEST_F(PassLevelLayerTest, RetryGarageAndLevelSelectLeadWhereTheySay) {
    // fadesTo needs its target type at compile time, so each row carries a small function that
    // asks for its own scene.
    struct Way {
        const char* caption;
        bool (*arrives)();
    };
    const Way ways[] = {
        {"重试", [] { return fadesTo<mainSceneLayer>() != nullptr; }},
        {"车库", [] { return fadesTo<PurchaseLayer>() != nullptr; }},
        {"选择关卡", [] { return fadesTo<levelLayer>() != nullptr; }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.caption);
        director().purge();
        director().setRenderer(&renderer());
        showOutcome(1, 1, 9, 0);
        stepFrames(80);
        tapOn(buttonCaptioned(overlay_, way.caption));
        EXPECT_TRUE(way.arrives());
        EXPECT_TRUE(backKeyChangesNothing());
        // None of the three ways changes the level, unlike the continue button, which adds one.
        EXPECT_EQ(session().currentLevel, 9);
    }
}

// With the frame run on showing, the first key comes at 71 frames, 1.18 s, and is ignored. Three
// frames later, at 74 or 1.23 s, it works. Once the overlay is leaving, another press must not
// start a second change of scene.
TEST_F(PassLevelLayerTest, TheBackKeyWaitsForTheFadeThenLeadsToTheMainMenu) {
    showOutcome(1, 0, 5, 0);
    stepFrames(70);  // 1.18 s
    backKey();
    EXPECT_TRUE(staysPut());
    stepFrames(3);
    backKey();
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
    EXPECT_TRUE(backKeyChangesNothing());
}

}  // namespace
