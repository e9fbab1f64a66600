/*
 * Checks the main menu: its buttons, the sound toggle, the exit question and the truck that drives
 * to and fro on a physics simulation. showMenu builds the scene, runs a first frame and stores the
 * menu for the helpers; tests that must look at or change the menu before that frame build the
 * scene themselves. The tests advance time in frames, so slides, fades and physics steps are all
 * counted that way, with 72 frames making the 1.2 s before the back key works. The leftover step
 * time, menuStepAccumulator, lives outside the menu and is set to zero before a scene is built
 * wherever a test counts on it.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <numbers>

#include "ScreenTest.h"
#include "data/LinkSettings.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItem.h"
#include "menus/PurchaseLayer.h"
#include "menus/adLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "scene/Truck.h"

namespace {

using engine::Point;

constexpr float W = 568, H = 320;
// Size of the truck's motor speed. The sign gives the direction: negative drives it to the right,
// positive to the left with the picture flipped.
constexpr float halfPi = std::numbers::pi_v<float> / 2;

class MainMenuTest : public ScreenTest {
  protected:
    // The accumulator outlives a menu, so time left by an earlier test would otherwise add to the
    // first frame here and could cause an extra physics step. The menu is looked up because
    // scene() returns the whole scene, banner included.
    mainMenuLayer* showMenu(double firstFrame = 1.0 / 60) {
        menuStepAccumulator = 0;
        engine::Scene* scene = mainMenuLayer::scene();
        show(scene, firstFrame);
        menu_ = engine_test::findNode<mainMenuLayer>(scene);
        return menu_;
    }

    /// Vertical speed of the truck's chassis, m/s.
    float fallSpeed() const { return menu_->demoTruck->body->GetLinearVelocity().y; }

    engine::MenuItemToggle* soundToggle() const {
        return engine_test::findNode<engine::MenuItemToggle>(menu_);
    }

    /// Moves the truck, wheels and all, so that its chassis stands at `x` points.
    void moveTruckTo(float x) const {
        Truck* truck = menu_->demoTruck;
        // Physics works in metres at 32 points each: 1.31 W is about 744 points, or 23.25 m. The
        // shift has no vertical part, so the truck keeps its height.
        const b2Vec2 shift(x / 32 - truck->body->GetPosition().x, 0);
        const TruckBodies& parts = menu_->demoBodies;
        // Chassis and wheels move by the same amount and keep their angles. Moving the chassis
        // alone would stretch the joints, and the solver would pull the truck about in the next
        // step.
        for (b2Body* body : {parts.chassis, parts.leftWheel, parts.rightWheel})
            body->SetTransform(body->GetPosition() + shift, body->GetAngle());
    }

    mainMenuLayer* menu_ = nullptr;
};

TEST_F(MainMenuTest, TheSceneHoldsTheMenuWithTheBannerAboveIt) {
    engine::Scene* scene = mainMenuLayer::scene();
    // The order matters: the banner is the second child and so lies above the menu.
    ASSERT_EQ(scene->getChildren().size(), 2u);
    EXPECT_NE(dynamic_cast<mainMenuLayer*>(scene->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<adLayer*>(scene->getChildren()[1]), nullptr);
}

TEST_F(MainMenuTest, BuildingPlaysTheMenuTuneAndHidesTheBanner) {
    showMenu();
    EXPECT_TRUE(session().menuMusicOn);
    EXPECT_EQ(hostCalls(HostBridgeCall::Kind::hideAD), 1);
    EXPECT_EQ(pictureOf(menu_->titleSprite), "morvalen_title.png");
    EXPECT_EQ(menu_->titleSprite->getPosition(),
              Point(W / 2, H - 2 * menu_->titleSprite->getContentSize().height));
}

TEST_F(MainMenuTest, TheThreeButtonsStackWithTheirLeftEdgesInLine) {
    showMenu();
    EXPECT_EQ(menu_->mainMenu->getPosition(), Point(W / 2, H * 0.38f));
    EXPECT_EQ(menu_->mainMenu->getZOrder(), 90);
    ZoomButton* column[] = {menu_->playButton, menu_->moreGamesButton, menu_->garageButton};
    const char* pictures[] = {"play.png", "moregames.png", "garage.png"};
    const float gap = menu_->moreGamesButton->getContentSize().height * 0.5f;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(column[i], nullptr);
        EXPECT_EQ(pictureOf(column[i]), pictures[i]);
        // The button's own origin is its lower left corner, so this compares left edges with the
        // middle of the screen, whatever the widths of the pictures.
        EXPECT_FLOAT_EQ(column[i]->convertToWorldSpace({0, 0}).x, W / 2);
        if (i > 0) {
            // Centres lie one button height plus the gap apart. For buttons of equal height that
            // is one and a half heights, for example 60 points for buttons 40 high.
            EXPECT_NEAR(centreOnScreen(column[i - 1]).y - centreOnScreen(column[i]).y,
                        column[i]->getContentSize().height + gap, 1e-3);
        }
    }
}

TEST_F(MainMenuTest, AStalledFrameStepsOnceAndShortFramesAddUp) {
    // Built by hand, because the motors have to be stopped before the first frame makes a physics
    // step.
    menuStepAccumulator = 0;
    engine::Scene* scene = mainMenuLayer::scene();
    menu_ = engine_test::findNode<mainMenuLayer>(scene);
    // With the motors still the truck falls freely, so its speed counts the steps.
    menu_->demoBodies.setMotorSpeed(0);
    show(scene, 0.2);
    EXPECT_NEAR(fallSpeed(), -10.0f / 60, 1e-4) << "0.2 s must make one step, not twelve";
    // Nothing of the long frame is carried over. The first 0.01 s therefore falls short of 1/60 s,
    // the second brings the total to 0.02 s, one step is taken and about 0.0033 s remains.
    stepFrames(1, 0.01);
    EXPECT_NEAR(fallSpeed(), -10.0f / 60, 1e-4) << "0.01 s is not a whole step";
    stepFrames(1, 0.01);
    EXPECT_NEAR(fallSpeed(), -20.0f / 60, 1e-4) << "two short frames make one step";
    EXPECT_NEAR(menuStepAccumulator, 0.02 - 1.0 / 60, 1e-6);
}

TEST_F(MainMenuTest, TheTruckAppearsOnlyOnceItStandsOnItsBody) {
    menuStepAccumulator = 0;
    engine::Scene* scene = mainMenuLayer::scene();
    mainMenuLayer* menu = engine_test::findNode<mainMenuLayer>(scene);
    ASSERT_NE(menu->demoTruck, nullptr);
    // Before the first frame the sprites have not yet been placed from their bodies, so they are
    // hidden, though the motor speed is already set.
    EXPECT_FALSE(menu->demoTruck->isVisible());
    EXPECT_FALSE(menu->demoTruck->leftWheel->isVisible());
    EXPECT_FALSE(menu->demoTruck->rightWheel->isVisible());
    EXPECT_FLOAT_EQ(menu->demoBodies.motorSpeed(), -halfPi);
    show(scene);
    EXPECT_TRUE(menu->demoTruck->isVisible());
    EXPECT_TRUE(menu->demoTruck->rightWheel->isVisible());
    const b2Vec2 body = menu->demoTruck->body->GetPosition();
    EXPECT_NEAR(menu->demoTruck->getPositionX(), body.x * 32, 1e-3);
    // The start lies a quarter screen beyond the left edge, at -142 points. The tolerance of one
    // point leaves room for what the first step moves.
    EXPECT_NEAR(menu->demoTruck->getPositionX(), -0.25f * W, 1);
}

TEST_F(MainMenuTest, TheTruckTurnsBackBeyondEitherEdge) {
    showMenu();
    Truck* truck = menu_->demoTruck;
    // Just past the turning point on the right. The truck is examined only when a frame runs,
    // hence the step before each check.
    moveTruckTo(1.31f * W);
    stepFrames(1);
    EXPECT_TRUE(truck->isFlipX());
    EXPECT_FLOAT_EQ(menu_->demoBodies.motorSpeed(), halfPi);
    // The direction changes only beyond an edge, so a truck on its way back must stay flipped in
    // mid-screen.
    moveTruckTo(0.5f * W);
    stepFrames(1);
    EXPECT_TRUE(truck->isFlipX()) << "between the edges it keeps going";
    moveTruckTo(-0.31f * W);
    stepFrames(1);
    EXPECT_FALSE(truck->isFlipX());
    EXPECT_FLOAT_EQ(menu_->demoBodies.motorSpeed(), -halfPi);
}

TEST_F(MainMenuTest, TheDemonstrationKeepsDrivingToAndFro) {
    showMenu();
    float lowest = 0, highest = 0;
    bool flipped = false, unflippedAgain = false;
    // Ends as soon as the truck has turned twice; the limit of 7200 frames, two minutes, keeps a
    // truck that never returns from running the test forever.
    for (int frame = 0; frame < 60 * 120 && !unflippedAgain; ++frame) {
        stepFrames(1);
        const float x = menu_->demoTruck->getPositionX();
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        flipped = flipped || menu_->demoTruck->isFlipX();
        unflippedAgain = flipped && !menu_->demoTruck->isFlipX();
    }
    EXPECT_GT(highest, 1.3f * W);
    EXPECT_TRUE(unflippedAgain) << "the truck came back past the left edge";
}

TEST_F(MainMenuTest, MutingLastsForTheNextVisitButIsNotSaved) {
    showMenu();
    ASSERT_NE(soundToggle(), nullptr);
    EXPECT_EQ(soundToggle()->getSelectedIndex(), 0);
    EXPECT_EQ(pictureOf(dynamic_cast<ZoomButton*>(soundToggle()->selectedItem())),
              "effectOnNormal.png");
    EXPECT_EQ(centreOnScreen(soundToggle()), Point(W * 0.15f, H * 0.08f));
    tapOn(soundToggle());
    EXPECT_EQ(soundToggle()->getSelectedIndex(), 1);
    // One toggle silences both the music and the effects, so both volumes are checked.
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 0);

    // A new menu is built from nothing, so the toggle can show the muted state only if it was kept
    // outside the old layer.
    director().purge();
    director().setRenderer(&renderer());
    showMenu();
    EXPECT_EQ(soundToggle()->getSelectedIndex(), 1);
    EXPECT_EQ(pictureOf(dynamic_cast<ZoomButton*>(soundToggle()->selectedItem())),
              "effectOffNormal.png");
    tapOn(soundToggle());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 1);
}

TEST_F(MainMenuTest, TheBackKeyShowsHidesAndShowsTheExitQuestion) {
    showMenu();
    backKey();
    // The question's buttons do not exist until it is first asked. From then on they stay and are
    // only hidden, which is why the later presses check visibility and not null.
    EXPECT_EQ(menu_->exitYesButton, nullptr) << "the key waits for the fade-in";
    stepFrames(72);
    const float titleHeight = menu_->titleSprite->getContentSize().height;
    // While the question shows, the buttons wait below the screen at -121.6 and the title two of
    // its heights above the top. The third press shows that the question can be asked again after
    // being put away.
    const struct {
        bool shown;
        float menuY, titleY;
    } presses[] = {{true, -0.38f * H, H + 2 * titleHeight},
                   {false, 0.38f * H, H - 2 * titleHeight},
                   {true, -0.38f * H, H + 2 * titleHeight}};
    for (const auto& press : presses) {
        backKey();
        ASSERT_NE(menu_->exitYesButton, nullptr);
        // Visibility changes with the key press itself, before the slide; positions are checked
        // only after 31 frames, when the slide is over.
        EXPECT_EQ(menu_->exitYesButton->isVisible(), press.shown);
        EXPECT_EQ(menu_->exitNoButton->isVisible(), press.shown);
        EXPECT_EQ(menu_->exitNotice->isVisible(), press.shown);
        stepFrames(31);
        EXPECT_NEAR(menu_->mainMenu->getPositionY(), press.menuY, 1e-3);
        EXPECT_NEAR(menu_->titleSprite->getPositionY(), press.titleY, 1e-3);
    }
    EXPECT_EQ(captionOf(menu_->exitYesButton), "是");
    EXPECT_EQ(captionOf(menu_->exitNoButton), "否");
    EXPECT_EQ(menu_->exitNotice->getPosition(), Point(W / 2, H * 0.75f));
    EXPECT_EQ(menu_->exitNotice->getZOrder(), 100);
    EXPECT_TRUE(staysPut());
}

TEST_F(MainMenuTest, InEnglishTheExitQuestionAnswersYesOrNo) {
    // Set before the menu is built; without this call the captions come out in Chinese, as in the
    // test above.
    setLanguage(Language::en);
    showMenu();
    stepFrames(75);  // the back key is live after 1.2 s
    backKey();
    ASSERT_NE(menu_->exitYesButton, nullptr);
    EXPECT_EQ(captionOf(menu_->exitYesButton), "Yes");
    EXPECT_EQ(captionOf(menu_->exitNoButton), "No");
}

TEST_F(MainMenuTest, NoSlidesTheButtonsBackAndYesEndsTheDirector) {
    showMenu();
    stepFrames(72);
    backKey();
    stepFrames(31);
    tapOn(menu_->exitNoButton);
    EXPECT_FALSE(menu_->exitYesButton->isVisible());
    stepFrames(31);
    EXPECT_NEAR(menu_->mainMenu->getPositionY(), 0.38f * H, 1e-3);
    EXPECT_FALSE(director().hasEnded());

    backKey();
    tapOn(menu_->exitYesButton);
    EXPECT_TRUE(director().hasEnded());
    // Yes only marks the director as ended. The scene is let go in the next frame, which also
    // destroys the menu, so menu_ must not be used after this.
    stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_TRUE(engine::logContains("mainMenuLayer dealloc"));
}

TEST_F(MainMenuTest, WhileTheExitQuestionShowsOnlyItsAnswersTakeTapsAndKeys) {
    showMenu();
    stepFrames(72);
    engine::Scene* scene = director().getRunningScene();
    engine::MenuFocus focus;
    // Puts the focus on something behind the question, so that the refresh below has to take it
    // away from there.
    focus.move(scene, engine::MenuFocus::Direction::down);
    ASSERT_NE(focus.focused(), nullptr);
    backKey();
    stepFrames(31);
    // The focus is taken to the answers, and starts on no.
    focus.refresh(scene);
    EXPECT_EQ(focus.focused(), menu_->exitNoButton);

    // What lay behind: the sound, a social link, the banner's more-games button.
    tapOn(soundToggle());
    tapOn(buttonShowing(menu_, "facebookNormal.png"));
    // The banner is a sibling of the menu, not its child, so its button is searched for from the
    // scene.
    tapOn(buttonShowing(engine_test::findNode<adLayer>(scene), "more_games.png"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 1);
    EXPECT_TRUE(openedUrls().empty());
    using Direction = engine::MenuFocus::Direction;
    for (Direction way : {Direction::up, Direction::left, Direction::down, Direction::right,
                          Direction::up, Direction::left}) {
        focus.move(scene, way);
        EXPECT_TRUE(focus.focused() == menu_->exitYesButton ||
                    focus.focused() == menu_->exitNoButton);
    }

    // Answered no, everything works again.
    focus.clear();
    tapOn(menu_->exitNoButton);
    stepFrames(31);
    tapOn(soundToggle());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0);
    focus.move(scene, Direction::up);
    EXPECT_NE(focus.focused(), nullptr);
    EXPECT_NE(focus.focused(), menu_->exitNoButton);
}

TEST_F(MainMenuTest, ButtonsLeadWhereTheySayAndLinksOpenTheBaseUrl) {
    showMenu();
    stepFrames(72);
    tapOn(menu_->moreGamesButton);
    tapOn(buttonShowing(menu_, "facebookNormal.png"));
    tapOn(buttonShowing(menu_, "twitterNormal.png"));
    EXPECT_EQ(openedUrls(), std::vector<std::string>(3, linkBaseUrl()));
    // Three taps open the link three times, yet only one of them plays the click.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.mp3"});
    EXPECT_TRUE(staysPut());

    tapOn(menu_->playButton);
    EXPECT_NE(fadesTo<levelLayer>(), nullptr);
    EXPECT_TRUE(backKeyChangesNothing());
    // The second entry is the play button's click; the first is left from the links above.
    EXPECT_EQ(effectsPlayed().size(), 2u);

    director().purge();
    director().setRenderer(&renderer());
    showMenu();
    tapOn(menu_->garageButton);
    EXPECT_NE(fadesTo<PurchaseLayer>(), nullptr);
    EXPECT_EQ(effectsPlayed().back(), "click.mp3");
}

}  // namespace
