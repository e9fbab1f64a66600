/*
 * Plays the level-select screen as a player would, by tap, drag and key, and checks what is shown,
 * what is stored and which screen follows. Where a test needs progress it writes scores into the
 * profile before calling showLevels, which builds the layer and keeps it in layer_ for the helpers
 * to search. A score of 0 stands for a locked level, 65535 for an open level not yet passed, and
 * the other scores used here are results of passed levels. Tests that show the screen more than
 * once purge the director in between, and layer_ then has to be replaced by another showLevels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScreenTest.h"
#include "engine/Log.h"
#include "engine/MenuFocus.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

using engine::Point;

// Expected positions are worked out from this screen size in points. A chapter is one W wide, so
// chapter c is in view when the layer stands at -c * W, for example -1136 for chapter 2.
constexpr float W = 568, H = 320;

class LevelLayerTest : public ScreenTest {
  protected:
    levelLayer* showLevels() {
        layer_ = levelLayer::create();
        showLayer(layer_);
        return layer_;
    }

    // The tag alone is not trusted to single out a board: the button must also carry star sprites.
    // The result is null when nothing matches, and the tree is searched anew on each call, so
    // nothing is remembered from an earlier screen.
    ZoomButton* board(int level) const {
        for (ZoomButton* button : engine_test::collectNodes<ZoomButton>(layer_)) {
            if (button->getTag() == level && button->starSprites[0])
                return button;
        }
        return nullptr;
    }

    // Stars are told apart by their picture, not by visibility. The board is used without a null
    // check, so `level` must be one that the shown layer has a board for.
    int yellowStars(int level) const {
        int n = 0;
        for (engine::Sprite* star : board(level)->starSprites)
            n += pictureOf(star) == "yellowstar.png";
        return n;
    }

    // Gives -1 when no marker is visible. If two are, the expectation fails but the loop goes on,
    // and the later index is returned.
    int shownMarker() const {
        int shown = -1;
        for (int c = 0; c < levelLayer::chapterCount; ++c) {
            if (layer_->chapterMarkers[c]->isVisible()) {
                EXPECT_EQ(shown, -1) << "only one marker may show";
                shown = c;
            }
        }
        return shown;
    }

    /// A finger dragged along the top of the screen, clear of every board, by `dx` points.
    void drag(float dx) {
        // The two rows of boards are centred at 0.7 H and 0.45 H, so a touch at 0.93 H, about 298
        // points up, begins above both.
        const Point start{W * 0.5f, H * 0.93f};
        touchDown(start);
        stepFrames(1);
        // Both moves are measured from the start, not from each other, so the finger ends `dx`
        // away and not one and a half times that.
        touchMove(start + Point(dx / 2, 0));
        touchMove(start + Point(dx, 0));
        stepFrames(1);
        touchUp(start + Point(dx, 0));
    }

    // Null until showLevels has run; the helpers above use it unchecked.
    levelLayer* layer_ = nullptr;
};

TEST_F(LevelLayerTest, AFreshProfileOpensLevelOneAndLocksTheRestOnChapterZero) {
    showLevels();
    ZoomButton* first = board(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(captionOf(first), "1");
    EXPECT_TRUE(first->mainLabel->isVisible());
    EXPECT_EQ(yellowStars(1), 0);
    for (engine::Sprite* star : first->starSprites)
        EXPECT_TRUE(star->isVisible());

    std::vector<engine::Sprite*> locks = spritesShowing(layer_, "lock.png");
    // Levels 2 to 50 are locked on a fresh profile, which makes 49 locks.
    ASSERT_EQ(locks.size(), 49u);
    for (int level = 2; level <= 50; ++level) {
        ZoomButton* locked = board(level);
        ASSERT_NE(locked, nullptr) << level;
        EXPECT_FALSE(locked->isEnabled()) << level;
        EXPECT_EQ(locked->getColor(), (engine::Color3B{200, 200, 200}));
        EXPECT_FALSE(locked->mainLabel->isVisible()) << level;
        for (engine::Sprite* star : locked->starSprites)
            EXPECT_FALSE(star->isVisible()) << level;
        // Relies on the locks being found in level order: index 0 belongs to level 2 and index 48
        // to level 50. The lock is compared with the board's parent, because that node holds the
        // place on the page.
        EXPECT_EQ(locks[level - 2]->getPosition(), locked->getParent()->getPosition()) << level;
        EXPECT_EQ(locks[level - 2]->getZOrder(), 2);
    }
    EXPECT_FLOAT_EQ(layer_->getPositionX(), 0);
    EXPECT_EQ(shownMarker(), 0);
    EXPECT_EQ(hostCalls(HostBridgeCall::Kind::showAD), 1);
    EXPECT_TRUE(session().menuMusicOn);
}

TEST_F(LevelLayerTest, BoardsLieInFiveChaptersOfTwoRows) {
    showLevels();
    // Corner boards are enough to pin the grid. Level 50 is the last of its ten, so it lies four
    // screens along, in the fifth column of the lower row: x = 4 * 568 + 5 * 568 / 6, about 2745,
    // and y = 144.
    const struct {
        int level;
        Point at;
    } cases[] = {{1, {W / 6, H * 0.7f}},      {5, {5 * W / 6, H * 0.7f}},
                 {6, {W / 6, H * 0.45f}},     {10, {5 * W / 6, H * 0.45f}},
                 {11, {W + W / 6, H * 0.7f}}, {50, {4 * W + 5 * W / 6, H * 0.45f}}};
    for (const auto& c : cases) {
        const Point at = board(c.level)->getParent()->getPosition();
        EXPECT_NEAR(at.x, c.at.x, 1e-3) << c.level;
        EXPECT_NEAR(at.y, c.at.y, 1e-3) << c.level;
    }
    for (int c = 0; c < levelLayer::chapterCount; ++c)
        EXPECT_FLOAT_EQ(layer_->chapterOffsets[c], c * -W);
    const float d = layer_->chapterDots[0]->getContentSize().width;
    for (int c = 0; c < levelLayer::chapterCount; ++c) {
        // Dots stand one and a half dot widths apart around the middle of the screen: for c = 2
        // the terms -3d and +3d cancel, leaving W / 2.
        EXPECT_EQ(centreOnScreen(layer_->chapterDots[c]),
                  Point(W * 0.5f - 3 * d + c * 1.5f * d, H * 0.05f));
    }
}

TEST_F(LevelLayerTest, StarsFollowTheBestScores) {
    // 150 and 151 pin both sides of the first star's limit. 65535 is the largest number here but
    // means open and not passed, so it must earn no star.
    const int scores[] = {150, 151, 301, 401, 65535};
    for (int i = 0; i < 5; ++i)
        profile().setScore(i + 1, scores[i]);
    showLevels();
    const int expected[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(yellowStars(i + 1), expected[i]) << scores[i];
}

TEST_F(LevelLayerTest, OpensOnTheChapterOfTheLatestPassedLevel) {
    // Twelve levels are passed and the thirteenth is open. Counting ten boards to a chapter, level
    // 12 lies on chapter 1, so the layer must open one screen to the left.
    for (int level = 1; level <= 12; ++level)
        profile().setScore(level, 200);
    profile().setScore(13, 65535);
    showLevels();
    EXPECT_FLOAT_EQ(layer_->getPositionX(), -W);
    EXPECT_EQ(layer_->scrollPosition, Point(-W, 0));
    EXPECT_EQ(shownMarker(), 1);
    // The page dots and the corner buttons stay put on screen.
    EXPECT_EQ(centreOnScreen(layer_->chapterMarkers[1]), centreOnScreen(layer_->chapterDots[1]));
    EXPECT_NEAR(centreOnScreen(layer_->chapterDots[2]).x, W * 0.5f, 1e-3);
}

TEST_F(LevelLayerTest, ADragFollowsTheFingerAndSnapsToTheNearestChapter) {
    const struct {
        float dx;
        int chapter;
    } drags[] = {
        {-0.5f * W, 0},   // exactly halfway: the lower chapter
        {-0.51f * W, 1},  // just past halfway
        {-6 * W, 4},      // far past the last chapter
        {0.3f * W, 0},    // beyond the first chapter
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.dx);
        // Dropping the previous screen makes each drag begin on chapter 0 with a new layer. The
        // renderer is handed over again before anything is shown.
        director().purge();
        director().setRenderer(&renderer());
        showLevels();
        drag(d.dx);
        // The position is not held within the chapters while the finger leads: after -6 W the
        // layer stands at -3408, though the marker already shows chapter 4. Only the following
        // half second brings it to rest at a chapter.
        EXPECT_FLOAT_EQ(layer_->getPositionX(), d.dx) << "the layer follows the finger";
        EXPECT_EQ(shownMarker(), d.chapter);
        stepFrames(30);
        EXPECT_FLOAT_EQ(layer_->getPositionX(), d.chapter * -W);
        EXPECT_EQ(layer_->scrollPosition, Point(d.chapter * -W, 0));
    }
}

TEST_F(LevelLayerTest, ADragDuringTheFadeInDoesNotCostTheBackKey) {
    showLevels();
    // A fifth of a screen is too short to change the chapter, so the drag's snap back runs while
    // the fade-in is still under way. Afterwards the back key must still come alive.
    drag(-0.2f * W);
    stepFrames(80);
    backKey();
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
    EXPECT_TRUE(backKeyChangesNothing());
}

TEST_F(LevelLayerTest, TheBackKeyWaitsForTheFadeIn) {
    showLevels();
    // The back key comes alive after 1.2 s, which is 72 frames; 70 stop just short of that.
    stepFrames(70);
    backKey();
    EXPECT_TRUE(staysPut());
}

TEST_F(LevelLayerTest, AnOpenBoardStartsItsLevel) {
    profile().setScore(1, 300);
    // Level 2 is open without having been passed, so this also shows that 65535 unlocks a board.
    profile().setScore(2, 65535);
    showLevels();
    tapOn(board(2));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(session().currentLevel, 2);
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr);
    EXPECT_TRUE(backKeyChangesNothing());
}

TEST_F(LevelLayerTest, LockedBoardsAndUnknownTagsDoNothing) {
    showLevels();
    // Set to a number that no level has, so that a wrongful write by either tap would show.
    session().currentLevel = 0;
    tapOn(board(3));
    EXPECT_TRUE(effectsPlayed().empty());
    engine::Node* stranger = engine::Node::create();
    // One past the last level. The action is called directly, since no board carries this tag: it
    // plays the click but neither records a level nor changes the screen.
    stranger->setTag(51);
    layer_->actionEnterGame(stranger);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(session().currentLevel, 0);
    EXPECT_TRUE(staysPut());
}

TEST_F(LevelLayerTest, ClearingLocksTheLevelsAndKeepsCoinsAndPurchases) {
    for (int level = 1; level <= 30; ++level)
        profile().setScore(level, 250);
    profile().setCoins(777);
    profile().buyProduct(3);
    profile().activeWheel = 2;
    profile().activeTruck = 1;
    profile().save();
    showLevels();
    // Thirty passed levels put the screen on chapter 2, so the fresh layer's position of 0 below
    // is a real change.
    ASSERT_EQ(shownMarker(), 2);

    ZoomButton* clear = buttonShowing(layer_, "clearscores.png");
    ASSERT_NE(clear, nullptr);
    EXPECT_NEAR(centreOnScreen(clear).x, W * 0.01f + clear->getContentSize().width / 2, 1e-3);
    // A tap clears at once, whereas a key press on the same button asks first, as a later test
    // shows.
    tapOn(clear);
    levelLayer* fresh = fadesTo<levelLayer>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 0);

    GameState::resetForTests();  // what the file now holds
    // Level one returns to open and not passed; the others return to locked.
    EXPECT_EQ(profile().getScore(1), 65535);
    for (int level = 2; level <= 50; ++level)
        EXPECT_EQ(profile().getScore(level), 0) << level;
    EXPECT_EQ(profile().getCoins(), 777);
    EXPECT_TRUE(profile().havingProduct(3));
    EXPECT_EQ(profile().activeWheel, 2);
    EXPECT_EQ(profile().activeTruck, 1);
}

TEST_F(LevelLayerTest, TheMenuButtonLeadsBackAndTheLayerSaysGoodbye) {
    showLevels();
    ZoomButton* menu = buttonShowing(layer_, "menu.png");
    ASSERT_NE(menu, nullptr);
    EXPECT_NEAR(centreOnScreen(menu).x, W * 0.99f - menu->getContentSize().width / 2, 1e-3);
    EXPECT_NEAR(centreOnScreen(menu).y, H * 0.02f + menu->getContentSize().height / 2, 1e-3);
    tapOn(menu);
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
    // Eighty frames outlast the 72 of the fade, after which the old layer is let go and logs its
    // end. From then on layer_ must not be used.
    stepFrames(80);
    EXPECT_TRUE(engine::logContains("levelLayer dealloc."));
}

using Direction = engine::MenuFocus::Direction;

/// Levels 1..passed passed, the next one open, the rest locked.
void setPassed(int passed) {
    // Every level is written, so no score from an earlier case lingers. With `passed` at 5, levels
    // 1 to 5 get 200, level 6 gets 65535 and the rest get 0.
    for (int level = 1; level <= levelLayer::levelCount; ++level)
        GameState::sharedGameState()->setScore(level, level <= passed       ? 200
                                                      : level == passed + 1 ? 65535
                                                                            : 0);
}

TEST_F(LevelLayerTest, KeysStartOnTheLevelToPlayAndReachTheClearButtonLast) {
    // A `played` of 0 means no level was played. In the last case level 11 is open but lies on
    // chapter 1, while the screen opens on chapter 0 with level 10, so the focus takes level 10.
    const struct {
        const char* what;
        int passed, played, focused;
    } cases[] = {
        {"a fresh profile: level one", 0, 0, 1},
        {"the first open level", 5, 0, 6},
        {"the level last played", 12, 11, 11},
        {"the open level on the next chapter: the latest passed here", 10, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setPassed(c.passed);
        session().currentLevel = c.played;
        showLevels();
        engine::MenuFocus focus;
        EXPECT_EQ(focus.move(director().getRunningScene(), Direction::right),
                  engine::MenuFocus::MoveResult::moved);
        EXPECT_EQ(focus.focused(), board(c.focused));
        // The focus lets go of its button before the purge takes the screen away.
        focus.clear();
        director().purge();
        director().setRenderer(&renderer());
    }

    // Play, Right, Return starts level one; the clear button is reached from the menu button.
    setPassed(0);
    session().currentLevel = 0;
    showLevels();
    engine::Scene* scene = director().getRunningScene();
    engine::MenuFocus focus;
    ZoomButton* clear = buttonShowing(layer_, "clearscores.png");
    // Only board one is open, so left from it lands directly on the clear button, while down goes
    // to the menu button and a further left is needed to reach clear.
    const struct {
        Direction way;
        ZoomButton* focused;
    } steps[] = {{Direction::right, board(1)},
                 {Direction::left, clear},
                 {Direction::up, board(1)},
                 {Direction::down, buttonShowing(layer_, "menu.png")},
                 {Direction::left, clear}};
    for (const auto& step : steps) {
        focus.move(scene, step.way);
        EXPECT_EQ(focus.focused(), step.focused);
    }
    focus.move(scene, Direction::right);
    ASSERT_EQ(focus.focused(), board(1));
    focus.press(scene);
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr);
    focus.clear();
}

TEST_F(LevelLayerTest, ClearingByKeyAsksFirstAndTheQuestionTakesEveryInput) {
    for (int level = 1; level <= 30; ++level)
        profile().setScore(level, 250);
    profile().setScore(31, 65535);
    showLevels();
    stepFrames(75);  // the back key is live
    engine::Scene* scene = director().getRunningScene();
    ZoomButton* clear = buttonShowing(layer_, "clearscores.png");
    engine::MenuFocus focus;
    // Reaches the clear button by keys alone. The captures are references, so the new `scene` and
    // `clear` assigned further down are used by the last call. A failed assertion leaves only this
    // lambda, not the test.
    auto keyPressOnClear = [&] {
        focus.clear();
        for (Direction way :
             {Direction::right, Direction::down, Direction::down, Direction::down, Direction::left})
            focus.move(scene, way);
        ASSERT_EQ(focus.focused(), clear);
        focus.press(scene);
        focus.refresh(scene);
    };

    keyPressOnClear();
    EXPECT_TRUE(layer_->isClearQuestionShown());
    EXPECT_EQ(profile().getScore(2), 250);
    EXPECT_TRUE(staysPut());
    ASSERT_NE(layer_->clearNoButton, nullptr);
    EXPECT_EQ(focus.focused(), layer_->clearNoButton) << "the focus starts on no";
    EXPECT_EQ(centreOnScreen(layer_->clearNoButton).y, H * 0.5f);

    // Nothing behind it answers: keys, a tap on a board, a drag, the corner button.
    for (Direction way : {Direction::up, Direction::left, Direction::down, Direction::right}) {
        focus.move(scene, way);
        EXPECT_TRUE(focus.focused() == layer_->clearNoButton ||
                    focus.focused() == layer_->clearYesButton);
    }
    // Board 22 is passed and lies on the chapter in view, so without the question this tap would
    // start its level.
    tapOn(board(22));
    tapOn(buttonShowing(layer_, "menu.png"));
    // Unblocked, 0.8 of a screen would be enough to move on to chapter 3.
    drag(-W * 0.8f);
    stepFrames(40);
    EXPECT_TRUE(staysPut());
    EXPECT_FLOAT_EQ(layer_->getPositionX(), -2 * W);

    // The back key and no both put the question away and keep every score.
    backKey();
    EXPECT_FALSE(layer_->isClearQuestionShown());
    EXPECT_TRUE(staysPut());
    keyPressOnClear();
    // No is the right-hand answer, so a move to the right leaves the focus where it is; left from
    // it reaches yes, as used below.
    focus.move(scene, Direction::right);
    EXPECT_EQ(focus.focused(), layer_->clearNoButton);
    focus.press(scene);
    EXPECT_FALSE(layer_->isClearQuestionShown());
    EXPECT_EQ(profile().getScore(30), 250);
    tapOn(board(22));
    EXPECT_NE(fadesTo<mainSceneLayer>(), nullptr) << "the boards answer again";
    director().purge();
    director().setRenderer(&renderer());

    // Yes clears.
    showLevels();
    scene = director().getRunningScene();
    clear = buttonShowing(layer_, "clearscores.png");
    keyPressOnClear();
    focus.move(scene, Direction::left);
    EXPECT_EQ(focus.focused(), layer_->clearYesButton);
    focus.press(scene);
    EXPECT_NE(fadesTo<levelLayer>(), nullptr);
    EXPECT_EQ(profile().getScore(2), 0);
    focus.clear();
}

}  // namespace
