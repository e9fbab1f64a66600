/*
 * Checks the zooming menu button in its three builds: with a caption, as a level board with number
 * and stars, and as a bare picture. Each button is put in a menu of a running scene, because its
 * zoom advances only as frames are stepped. Presses are made either by calling selected() and
 * unselected() directly or by real touches, which also reach the shared tap counter. The remaining
 * tests cover how disabling tints or hides the parts and how missing parts are tolerated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "menus/ZoomButton.h"

using engine::Color3B;
using engine::Point;

namespace {

constexpr Color3B white = {255, 255, 255};

// Derives from Ref so that a menu item can take it as its target; the sender is ignored.
class TapCounter : public engine::Ref {
  public:
    void onTap(engine::Ref*) { ++taps; }
    int taps = 0;
};

class ZoomButtonTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first, since the director needs its set-up. The frame at the end
        // makes the scene the running one before a button is added.
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        engine::Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
    }

    /// Puts `button` in a menu of the running scene, at the window centre.
    ZoomButton* show(ZoomButton* button) {
        // An ASSERT cannot be used in a function that returns a value, so a null button is only
        // reported here.
        EXPECT_NE(button, nullptr);
        scene->addChild(engine::Menu::create({button}));
        return button;
    }
    ZoomButton* textButton(const char* caption) {
        return show(ZoomButton::initFromNormalImage3("menu.png", caption, 14, &counter,
                                                     engine::menuHandler(&TapCounter::onTap)));
    }
    ZoomButton* levelBoard(int level, int stars) {
        return show(ZoomButton::initFromNormalImage2("levelboard1.png", level, stars, "", &counter,
                                                     engine::menuHandler(&TapCounter::onTap)));
    }
    /// The largest scale seen over `frames` frames.
    float stepWatchingScale(ZoomButton* button, int frames) {
        // Starts from the scale at the call and samples after each frame, so a short overshoot
        // between start and end is not missed.
        float largest = button->getScale();
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            largest = std::max(largest, button->getScale());
        }
        return largest;
    }

    TapCounter counter;
    engine::Scene* scene = nullptr;
};

TEST_F(ZoomButtonTest, PressZoomsFromTheRestingScaleHoweverFastTheTaps) {
    // A resting scale other than 1 shows that the zoom is relative: 0.8 grows to 0.96, not to 1.2.
    for (float rest : {1.0f, 0.8f}) {
        SCOPED_TRACE(rest);
        ZoomButton* button = textButton("Play");
        button->setScale(rest);
        button->selected();
        stepFrames(7);
        EXPECT_FLOAT_EQ(button->getScale(), rest * 1.2f);
        for (int tap = 0; tap < 5; ++tap) {
            button->unselected();
            stepFrames(2);  // half-way back
            button->selected();
            // Pressed again half-way back, at about 1.1, a zoom built on the current scale would
            // aim for 1.32 and grow with each tap. The bound holds only if the resting scale is
            // remembered; the small extra allows for rounding.
            EXPECT_LE(stepWatchingScale(button, 2), rest * 1.2f + 1e-5f);
        }
        // Five interrupted zooms must not have been mistaken for a new resting scale.
        EXPECT_FLOAT_EQ(button->restScale, rest);
        button->unselected();
        EXPECT_LE(stepWatchingScale(button, 8), rest * 1.2f + 1e-5f);
        EXPECT_FLOAT_EQ(button->getScale(), rest);
    }
}

TEST_F(ZoomButtonTest, ZoomDisabledStillCallsBack) {
    ZoomButton* button = textButton("Info");
    button->zoomDisabled = true;
    touchDown(Point(240, 160));
    // Watched while the finger is down and again after it is lifted, since either could start a
    // zoom.
    EXPECT_FLOAT_EQ(stepWatchingScale(button, 5), 1.0f);
    touchUp(Point(240, 160));
    EXPECT_FLOAT_EQ(stepWatchingScale(button, 5), 1.0f);
    EXPECT_EQ(counter.taps, 1);
    // No action was started at all, rather than one that happens to leave the scale alone.
    EXPECT_EQ(button->numberOfRunningActions(), 0);
}

TEST_F(ZoomButtonTest, LevelBoardShowsNumberAndLitStars) {
    struct Case {
        int stars;
        const char* pictures[3];
    };
    // Stars light up from the left. Counts outside 0 to 3 are not clamped: 4 lights none, just as
    // -1 does.
    const Case cases[] = {
        {0, {"greystar.png", "greystar.png", "greystar.png"}},
        {1, {"yellowstar.png", "greystar.png", "greystar.png"}},
        {2, {"yellowstar.png", "yellowstar.png", "greystar.png"}},
        {3, {"yellowstar.png", "yellowstar.png", "yellowstar.png"}},
        {4, {"greystar.png", "greystar.png", "greystar.png"}},
        {-1, {"greystar.png", "greystar.png", "greystar.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        ZoomButton* board = levelBoard(17, c.stars);
        const engine::Size size = board->getContentSize();
        ASSERT_NE(board->mainLabel, nullptr);
        EXPECT_EQ(board->mainLabel->getString(), "17");
        EXPECT_EQ(board->mainLabel->getColor(), white);
        EXPECT_EQ(board->mainLabel->getZOrder(), 100);
        EXPECT_EQ(board->mainLabel->getPosition(), Point(size.width * 0.5f, size.height * 0.6f));
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(board->starSprites[i], nullptr);
            EXPECT_EQ(board->starSprites[i]->getTexture()->name(), c.pictures[i]);
        }
        // The third star pins the row: three quarters across and a fifth of the way up the board.
        EXPECT_EQ(board->starSprites[2]->getPosition(),
                  Point(size.width * 0.75f, size.height * 0.2f));
    }
}

TEST_F(ZoomButtonTest, DisabledBoardHidesItsInfoUntilEnabled) {
    ZoomButton* board = levelBoard(3, 2);
    // Set before disabling, because setIsEnabled() is what acts on it.
    board->hideInfoWhenDisabled = true;
    board->setIsEnabled(false);
    EXPECT_EQ(board->getNormalImage()->getColor(), Color3B({200, 200, 200}));
    EXPECT_FALSE(board->mainLabel->isVisible());
    for (engine::Sprite* star : board->starSprites) {
        EXPECT_FALSE(star->isVisible());
    }
    board->setIsEnabled(true);
    EXPECT_EQ(board->getNormalImage()->getColor(), white);
    // Enabling must undo the grey of the caption as well as show it again.
    EXPECT_EQ(board->mainLabel->getColor(), white);
    EXPECT_TRUE(board->mainLabel->isVisible());
    for (engine::Sprite* star : board->starSprites) {
        EXPECT_TRUE(star->isVisible());
    }
}

TEST_F(ZoomButtonTest, DisabledTextButtonKeepsAGreyCaption) {
    ZoomButton* button = textButton("Shop");
    ASSERT_NE(button->mainLabel, nullptr);
    EXPECT_EQ(button->mainLabel->getPosition(),
              Point(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f));
    button->setIsEnabled(false);
    EXPECT_EQ(button->getNormalImage()->getColor(), Color3B({200, 200, 200}));
    // The caption is darker than the picture's tint of 200, and it stays visible because
    // hideInfoWhenDisabled was not set.
    EXPECT_EQ(button->mainLabel->getColor(), Color3B({128, 128, 128}));
    EXPECT_TRUE(button->mainLabel->isVisible());
    // A disabled button still accepts a new caption.
    button->setCaption("Garage");
    EXPECT_EQ(button->mainLabel->getString(), "Garage");
}

TEST_F(ZoomButtonTest, ButtonsWithoutLabelWorkAndStillHideTheirStars) {
    // Built with a picture alone, so the calls below must cope with a null mainLabel.
    ZoomButton* corner = show(ZoomButton::itemFromNormalImage4(
        "menu.png", nullptr, &counter, engine::menuHandler(&TapCounter::onTap)));
    EXPECT_EQ(corner->mainLabel, nullptr);
    corner->setCaption("ignored");
    corner->setIsEnabled(false);
    EXPECT_EQ(corner->getNormalImage()->getColor(), Color3B({200, 200, 200}));

    // As when the font cannot be loaded: the board has stars but no label.
    ZoomButton* board = levelBoard(5, 3);
    // Taken away after building. Hiding the stars must not depend on the label being there.
    board->mainLabel = nullptr;
    board->hideInfoWhenDisabled = true;
    board->setIsEnabled(false);
    for (engine::Sprite* star : board->starSprites) {
        EXPECT_FALSE(star->isVisible());
    }
    board->setCaption("5");
}

}  // namespace
