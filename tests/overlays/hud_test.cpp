/*
 * These tests put the in-game HUD on screen and check its boards, floating messages, progress bar,
 * buttons and drawing order. Most go through showHud, which links the HUD to a bare game layer;
 * they then call the HUD or tap it, step frames at 60 a second, and look at its nodes. The link
 * runs both ways: the HUD reads the way points from the game layer and marks its session as ended
 * when a button leaves the level. The last test swaps in a renderer that records one frame, as the
 * terrain line is drawn directly and has no node to inspect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTest.h"
#include "engine/Menu.h"
#include "engine/Texture2D.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "scene/mainSceneLayer.h"

namespace {

using engine::Color3B;
using engine::Point;

/// A HUD over a game layer that was never built: the HUD only reads its flag and way points.
class HudTest : public ScreenTest {
  protected:
    // The fixture owns the game layer, made with new in showHud, and gives it up here. game_ is
    // still null after a test that never called showHud.
    void TearDown() override {
        engine::releaseAndClear(game_);
        ScreenTest::TearDown();
    }

    // The game layer is linked before the HUD goes on screen, because drawing a frame and pressing
    // a button both reach through gameLayer.
    mainSceneHud* showHud(int level) {
        hud_ = mainSceneHud::create(level);
        game_ = new mainSceneLayer();
        hud_->gameLayer = game_;
        showLayer(hud_);
        return hud_;
    }

    mainSceneHud* hud_ = nullptr;
    mainSceneLayer* game_ = nullptr;
};

// After 540 frames, 9 s, the help still has its full size. At 630 frames it has shrunk to nothing,
// but the sprite still exists and can be read.
TEST_F(HudTest, LevelOneShowsItsCaptionAndAHelpThatShrinksAwayAfterTenSeconds) {
    mainSceneHud* hud = showHud(1);
    EXPECT_EQ(captionOf(hud->levelBoard), "关卡1");
    ASSERT_NE(hud->helpSprite, nullptr);
    EXPECT_EQ(pictureOf(hud->helpSprite), "help.png");
    EXPECT_EQ(hud->helpSprite->getPosition(), Point(284, 240));
    stepFrames(9 * 60);
    EXPECT_FLOAT_EQ(hud->helpSprite->getScale(), 1);
    stepFrames(90);  // 10.5 s in all
    EXPECT_FLOAT_EQ(hud->helpSprite->getScale(), 0);
}

TEST_F(HudTest, OtherLevelsHaveNoHelp) {
    mainSceneHud* hud = showHud(2);
    EXPECT_EQ(captionOf(hud->levelBoard), "关卡2");
    EXPECT_EQ(hud->helpSprite, nullptr);
    EXPECT_TRUE(spritesShowing(hud, "help.png").empty());
}

// These are the captions before the first setInfo call; the level caption already holds the real
// number.
TEST_F(HudTest, BoardsStartWithTheirPlaceholderCaptionsAndIcons) {
    mainSceneHud* hud = showHud(7);
    const std::vector<std::pair<ZoomButton*, std::string>> boards = {{hud->levelBoard, "关卡7"},
                                                                     {hud->coinsBoard, "0"},
                                                                     {hud->cargoBoard, "5 / 3"},
                                                                     {hud->clockBoard, "0:31"}};
    // Board centres as fractions of the 568 point wide screen: 56.8, 170.4, 284 and 397.6. All
    // four share the height 320 * 0.948, about 303.4.
    const float xs[] = {0.1f, 0.3f, 0.5f, 0.7f};
    for (size_t i = 0; i < boards.size(); ++i) {
        ZoomButton* board = boards[i].first;
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(captionOf(board), boards[i].second);
        EXPECT_TRUE(board->zoomDisabled);
        EXPECT_EQ(centreOnScreen(board), Point(568 * xs[i], 320 * 0.948f));
    }
    // The coin icon sits over the left end of its board.
    std::vector<engine::Sprite*> coins = spritesShowing(hud, "coins.png");
    ASSERT_EQ(coins.size(), 1u);
    const float boardWidth = hud->coinsBoard->getContentSize().width;
    // The board's centre less half its width is its left end; the icon's centre lies 0.6 of the
    // icon's width to the right of that.
    EXPECT_FLOAT_EQ(coins[0]->getPositionX(),
                    568 * 0.3f - boardWidth * 0.5f + coins[0]->getContentSize().width * 0.6f);
    EXPECT_EQ(spritesShowing(hud, "cargo.png").size(), 1u);
    EXPECT_EQ(spritesShowing(hud, "clock.png").size(), 1u);
}

TEST_F(HudTest, AnOwnedTimeCardShowsTheVipClock) {
    // Either card alone is enough for the VIP clock. The state is reset on each pass so that the
    // second card is not helped by the first.
    for (int card : {32, 33}) {
        SCOPED_TRACE(card);
        GameState::resetForTests();
        profile().buyProduct(card);
        mainSceneHud* hud = mainSceneHud::create(2);
        EXPECT_EQ(spritesShowing(hud, "clockvip.png").size(), 1u);
        EXPECT_TRUE(spritesShowing(hud, "clock.png").empty());
    }
}

// The goods board shows the first argument over the second, and the clock a bare number, unlike
// its "0:31" at the start. Captions written this way begin with six spaces, which the comparison
// includes.
TEST_F(HudTest, SetInfoWritesGoodsClockAndBalance) {
    mainSceneHud* hud = showHud(3);
    profile().setCoins(1234);
    hud->setInfo(4, 2, 57);
    EXPECT_EQ(captionOf(hud->cargoBoard), "      4 / 2");
    EXPECT_EQ(captionOf(hud->clockBoard), "      57");
    EXPECT_EQ(captionOf(hud->coinsBoard), "      1234");
    // The balance is no argument, and the required count changes on its own.
    profile().setCoins(99);
    hud->setInfo(4, 3, 57);
    EXPECT_EQ(captionOf(hud->cargoBoard), "      4 / 3");
    EXPECT_EQ(captionOf(hud->clockBoard), "      57");
    EXPECT_EQ(captionOf(hud->coinsBoard), "      99");
}

TEST_F(HudTest, CoinChangesFloatUpInTheirOwnWordsAndColours) {
    struct Case {
        int amount;
        std::string text;
        Color3B color;
    };
    // Zero takes the minus form and its colour. Of the gains, 1 has its own word, 5 its own
    // colour, and 7 shares the colour of 10, so it stands for the ordinary case.
    const Case cases[] = {
        {-10, "-10 金", {198, 41, 0}}, {0, "-0 金", {198, 41, 0}},    {1, "+1 COIN", {255, 226, 4}},
        {5, "+5 金", {252, 143, 5}},   {10, "+10 金", {255, 226, 4}}, {7, "+7 金", {255, 226, 4}},
    };
    mainSceneHud* hud = showHud(3);
    for (const Case& c : cases)
        hud->changeCoins({100, 150}, c.amount);
    // After 2 s the messages have doubled in size and faded out, yet they remain children of the
    // HUD, which is what lets the loop below find them.
    stepFrames(120);  // 2 s
    std::vector<engine::Label*> labels;
    // Looks at direct children alone, so the captions inside the boards are not counted. The
    // labels must come in the order of the changeCoins calls, since they are matched to the cases
    // by index.
    for (engine::Node* child : hud->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            labels.push_back(label);
    }
    ASSERT_EQ(labels.size(), std::size(cases));
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(cases[i].amount);
        EXPECT_EQ(labels[i]->getString(), cases[i].text);
        EXPECT_EQ(labels[i]->getColor(), cases[i].color);
        EXPECT_EQ(labels[i]->getPosition(), Point(100, 150));
        EXPECT_FLOAT_EQ(labels[i]->getScale(), 2);
        EXPECT_EQ(labels[i]->getOpacity(), 0);
        EXPECT_EQ(labels[i]->missingGlyphCount(), 0);
    }
}

// The language is set before the HUD is built, because the level caption is written at creation.
// The glyph count checks that the font can draw every character of each text.
TEST_F(HudTest, InEnglishTheLevelCoinsAndTimeOutReadInEnglish) {
    setLanguage(Language::en);
    mainSceneHud* hud = showHud(7);
    EXPECT_EQ(captionOf(hud->levelBoard), "Level 7");
    for (int amount : {-10, 1, 5, 10})
        hud->changeCoins({100, 150}, amount);
    hud->showTimeOut();
    std::vector<std::string> texts;
    for (engine::Node* child : hud->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            texts.push_back(label->getString());
            EXPECT_EQ(label->missingGlyphCount(), 0) << label->getString();
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"-10 coins", "+1 COIN", "+5 coins", "+10 coins",
                                               "Time's up"}));
}

TEST_F(HudTest, TimeOutGrowsFourfoldAndFadesInThreeSeconds) {
    mainSceneHud* hud = showHud(3);
    hud->showTimeOut();
    // The newest child is the last one, so this must be read straight after showTimeOut, before
    // anything else is added.
    auto* label = dynamic_cast<engine::Label*>(hud->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "时间到");
    EXPECT_EQ(label->getColor(), (Color3B{198, 41, 0}));
    EXPECT_EQ(label->getPosition(), Point(284, 160));
    // Halfway, at 1.5 s, the text must still be visible; the second 90 frames complete the 3 s.
    stepFrames(90);
    EXPECT_GT(label->getOpacity(), 0);
    stepFrames(90);
    EXPECT_FLOAT_EQ(label->getScale(), 4);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(HudTest, TheSmallTruckRidesTheBarFromItsStart) {
    mainSceneHud* hud = showHud(3);
    ASSERT_NE(hud->progressBoard, nullptr);
    ASSERT_NE(hud->progressTruck, nullptr);
    const Point board = hud->progressBoard->getPosition();
    EXPECT_EQ(board, Point(284, 16));
    EXPECT_EQ(hud->progressBoard->getZOrder(), -1);
    EXPECT_EQ(hud->progressTruck->getZOrder(), 0);
    // At the start the truck's left edge is flush with the bar's left edge: the bar's centre less
    // half the bar, plus half the truck.
    EXPECT_FLOAT_EQ(hud->progressTruck->getPositionX(),
                    board.x - hud->progressBoard->getContentSize().width * 0.5f +
                        hud->progressTruck->getContentSize().width * 0.5f);
    // The offset from the bar's centre is (fraction - 0.5) * 250, so 0 gives -125 and 1 gives 125.
    // The fraction is not clamped: 1.2 gives 0.7 * 250 = 175, beyond the end position.
    const struct {
        float fraction;
        float dx;
    } cases[] = {{0.5f, 0}, {1, 125}, {0, -125}, {1.2f, 175}};
    for (const auto& c : cases) {
        hud->setWay(c.fraction);
        EXPECT_FLOAT_EQ(hud->progressTruck->getPositionX(), board.x + c.dx) << c.fraction;
        EXPECT_FLOAT_EQ(hud->progressTruck->getPositionY(), board.y);
    }
}

// The first press ends the session and starts the fade. Later calls to either action must leave
// the same target scene in place, which is why the pointers are compared and not just the types.
TEST_F(HudTest, RestartLeavesOnceForTheSameLevel) {
    mainSceneHud* hud = showHud(1);
    EXPECT_EQ(centreOnScreen(hud->restartButton),
              Point(568 * 0.01f + hud->restartButton->getContentSize().width * 0.5f, 16));
    tapOn(hud->restartButton);
    EXPECT_TRUE(game_->session.levelEnded);
    engine::Scene* target = fadeTarget();
    ASSERT_NE(engine_test::findNode<mainSceneLayer>(target), nullptr);
    EXPECT_EQ(session().currentLevel, 1);
    hud->actionRestart(nullptr);
    hud->actionExit(nullptr);
    EXPECT_EQ(fadeTarget(), target);
}

// The mirror of the restart test: the button stands 1% of the width in from the right edge, and
// once it has been pressed a restart can't redirect the fade.
TEST_F(HudTest, ExitLeavesOnceForTheMainMenu) {
    mainSceneHud* hud = showHud(4);
    EXPECT_EQ(centreOnScreen(hud->exitButton),
              Point(568 * 0.99f - hud->exitButton->getContentSize().width * 0.5f, 16));
    tapOn(hud->exitButton);
    EXPECT_TRUE(game_->session.levelEnded);
    engine::Scene* target = fadeTarget();
    ASSERT_NE(engine_test::findNode<mainMenuLayer>(target), nullptr);
    hud->actionExit(nullptr);
    hud->actionRestart(nullptr);
    EXPECT_EQ(fadeTarget(), target);
}

// Here the level ends without a button press, so the session flag alone has to block both actions.
TEST_F(HudTest, ButtonsDoNothingOnceTheLevelHasEnded) {
    mainSceneHud* hud = showHud(4);
    game_->session.levelEnded = true;
    hud->actionRestart(nullptr);
    hud->actionExit(nullptr);
    EXPECT_TRUE(staysPut());
}

// The result overlay is a child of the HUD at z-order 100, above the HUD's own items. Those are
// disabled so that a tap can't get past the overlay and end the level a second time.
TEST_F(HudTest, TheResultOverlayDisablesEveryHudItem) {
    mainSceneHud* hud = showHud(4);
    hud->showPassLayer({4, LevelOutcome::failed, 0, FailReason::otherFailure});
    for (ZoomButton* button : {hud->levelBoard, hud->coinsBoard, hud->cargoBoard, hud->clockBoard,
                               hud->restartButton, hud->exitButton}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
    }
    auto* overlay = engine_test::findNode<PassLevelLayer>(hud);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), hud);
    EXPECT_EQ(overlay->getZOrder(), 100);
    // A tap where the restart button is no longer leaves the level.
    tap(centreOnScreen(hud->restartButton));
    EXPECT_FALSE(game_->session.levelEnded);
}

/// Remembers what a frame draws, in order: pictures by name and lines with their settings.
class RecordingRenderer final : public engine::Renderer {
  public:
    struct Line {
        std::vector<float> points;
        engine::Color4B color;
        float width;
        bool smooth;
        engine::BlendFunc blend;
    };

    // Clears the order but not the recorded lines, so lines would add up over several frames. The
    // test below draws a single frame and expects exactly one.
    void beginFrame(engine::Size, engine::Size) override { order.clear(); }
    void endFrame() override {}
    // A quad without a texture is noted under an empty name, which keeps its place in the order.
    void drawQuad(engine::Texture2D* texture, const Point[4], float, float, float, float,
                  engine::Color4B, engine::QuadBlend) override {
        order.push_back(texture ? texture->name() : "");
    }
    void drawShadedQuad(const Point[4], engine::Color4B, engine::Color4B) override {
        order.push_back("shade");
    }
    void bindTexture(engine::Texture2D*) override {}
    void setColorArrayEnabled(bool) override {}
    void setTexEnv(engine::TexEnv) override {}
    void drawTriangles(const float*, const float*, int) override {}
    // The points come as x, y pairs, so 2 * count floats are copied. The blend function is stored
    // with the line because the caller may change it again right after drawing.
    void drawLineStrip(const float* points, int count, engine::Color4B color, float width,
                       bool smooth) override {
        order.push_back("line");
        lines.push_back(
            {std::vector<float>(points, points + 2 * count), color, width, smooth, blend_});
    }
    // Reports what was last set, so drawing code can save the blend function, change it and put it
    // back.
    engine::BlendFunc blendFunc() const override { return blend_; }
    void setBlendFunc(engine::BlendFunc blend) override { blend_ = blend; }
    void fillWindow(engine::Color4B) override {}

    std::vector<std::string> order;
    std::vector<Line> lines;

  private:
    engine::BlendFunc blend_;
};

// Gives the size of the list when the name is missing, a value greater than every real index. That
// lets the comparisons in the test below also catch a picture that was not drawn.
size_t indexOf(const std::vector<std::string>& order, const std::string& name) {
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == name)
            return i;
    }
    return order.size();
}

TEST_F(HudTest, TheTerrainMiniatureLiesBetweenTheBarAndTheSmallTruck) {
    showHud(3);
    // The first and last points are 250 apart in x, the same span the truck covers between
    // fractions 0 and 1. The line must pass through them unchanged, flattened to x, y pairs.
    const Point way[] = {{159, 14}, {200, 20}, {300, 12}, {409, 18}};
    for (size_t i = 0; i < std::size(way); ++i)
        game_->wayPoints[i] = way[i];
    game_->wayPointCount = static_cast<int>(std::size(way));

    RecordingRenderer recorder;
    // Set beforehand and different from the blend the line uses, so the test can tell a restored
    // blend function from one left behind.
    const engine::BlendFunc additive{engine::BlendFactor::srcAlpha, engine::BlendFactor::one};
    recorder.setBlendFunc(additive);
    // The recorder is a local object, so the director gets the fixture's renderer back right after
    // the one frame.
    director().setRenderer(&recorder);
    stepFrames(1);
    director().setRenderer(&renderer());

    ASSERT_EQ(recorder.lines.size(), 1u);
    const RecordingRenderer::Line& line = recorder.lines[0];
    EXPECT_EQ(line.points, (std::vector<float>{159, 14, 200, 20, 300, 12, 409, 18}));
    EXPECT_EQ(line.color, (engine::Color4B{230, 230, 230, 128}));
    EXPECT_FLOAT_EQ(line.width, 2);
    EXPECT_TRUE(line.smooth);
    EXPECT_EQ(line.blend.src, engine::BlendFactor::srcAlpha);
    EXPECT_EQ(line.blend.dst, engine::BlendFactor::oneMinusSrcAlpha);
    EXPECT_EQ(recorder.blendFunc().dst, additive.dst) << "the blend function is put back";

    const size_t board = indexOf(recorder.order, "progress_board.png");
    const size_t miniature = indexOf(recorder.order, "line");
    const size_t truck = indexOf(recorder.order, "progress_truck.png");
    // The three checks form a chain. A missing bar or line would have the size of the list as its
    // index and fail to be less than the next; the final check does the same for the truck.
    EXPECT_LT(board, miniature);
    EXPECT_LT(miniature, truck);
    EXPECT_LT(truck, recorder.order.size());
}

}  // namespace
