/*
 * Checks the garage, where trucks and wheels lie on two strips and one button buys, chooses or
 * merely reports the item on show. showShop sets the coins before building the layer and waits for
 * the first item to slide in, because the shop ignores its arrows and strip buttons during a
 * slide. The tests then move along a strip with press, act on the choose button and compare
 * captions, coins and the stored profile. Items count from 1 in shownIndex but from 0 in the
 * sprite arrays and in the profile's active truck and wheel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScreenTest.h"
#include "engine/Log.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"

namespace {

using engine::Point;

constexpr float W = 568, H = 320;

class PurchaseLayerTest : public ScreenTest {
  protected:
    PurchaseLayer* showShop(int coins = 100) {
        profile().setCoins(coins);
        shop_ = PurchaseLayer::create();
        showLayer(shop_);
        stepFrames(30);  // the first truck has slid in
        return shop_;
    }

    // shownIndex counts from 1 and the sprites from 0, so the fourth truck is
    // productSprites[0][3].
    engine::Sprite* onShow() const {
        return shop_
            ->productSprites[shop_->currentCategory][shop_->shownIndex[shop_->currentCategory] - 1];
    }

    std::string price() const { return shop_->priceLabel->getString(); }

    /// Taps a button of the shop by its picture, then lets the slide it may start finish.
    void press(const char* picture) {
        tapOn(buttonShowing(shop_, picture));
        stepFrames(30);
    }

    /// The wheel strip, moved on to its item `index` (1-based).
    void showWheelItem(int index) {
        // Opening the strip puts it at its first item, so item 4 takes three presses to the right.
        // Each press waits for its slide; quicker taps would be ignored.
        press("shop_wheel.png");
        for (int i = 1; i < index; ++i)
            press("shop_right.png");
        ASSERT_EQ(shop_->shownIndex[1], index);
    }

    PurchaseLayer* shop_ = nullptr;
};

TEST_F(PurchaseLayerTest, AFreshProfileOpensOnTheTruckInUse) {
    showShop();
    EXPECT_EQ(pictureOf(onShow()), "truck.png");
    EXPECT_EQ(onShow()->getPosition(), Point(W / 2, H * 0.38f));
    // The first truck has product id 9 and is in use from the start, so it has no price to show
    // and nothing to choose.
    EXPECT_EQ(shop_->currentProductId(), 9);
    EXPECT_EQ(captionOf(shop_->chooseButton), "选定");
    EXPECT_FALSE(shop_->chooseButton->isEnabled());
    EXPECT_EQ(price(), "");
    EXPECT_FALSE(shop_->lockSprite->isVisible());
    EXPECT_EQ(captionOf(shop_->coinsSign), "100");
    EXPECT_EQ(shop_->productCounts[0], 8);
    EXPECT_EQ(shop_->productCounts[1], 9);
    EXPECT_EQ(hostCalls(HostBridgeCall::Kind::hideAD), 1);
}

TEST_F(PurchaseLayerTest, InEnglishTheGaragesCaptionsReadInEnglish) {
    setLanguage(Language::en);
    showShop();
    EXPECT_EQ(captionOf(shop_->chooseButton), "Chosen");
    EXPECT_NE(buttonCaptioned(shop_, "Back"), nullptr);
    EXPECT_NE(buttonCaptioned(shop_, "Menu"), nullptr);
    press("shop_right.png");
    EXPECT_EQ(price(), "2000 coins");
    EXPECT_EQ(captionOf(shop_->chooseButton), "Buy");
}

TEST_F(PurchaseLayerTest, TheNextTruckIsTooDearAndLocked) {
    showShop();
    press("shop_right.png");
    EXPECT_EQ(pictureOf(onShow()), "truck2.png");
    EXPECT_EQ(price(), "2000 金币");
    EXPECT_EQ(captionOf(shop_->chooseButton), "买");
    EXPECT_TRUE(shop_->lockSprite->isVisible());
    EXPECT_FALSE(shop_->chooseButton->isEnabled());
    // The first truck slid out to the left and stays there.
    EXPECT_EQ(shop_->productSprites[0][0]->getPosition(), Point(0, H * 0.38f));
}

TEST_F(PurchaseLayerTest, ArrowsDoNothingAtTheEndsOrWhileAnItemSlides) {
    showShop();
    press("shop_left.png");
    EXPECT_EQ(shop_->shownIndex[0], 1);

    // Tapped without waiting, unlike press, so the slide is still running. The three taps that
    // follow must be ignored, leaving item 2 of the same strip.
    tapOn(buttonShowing(shop_, "shop_right.png"));
    EXPECT_TRUE(shop_->sliding);
    tapOn(buttonShowing(shop_, "shop_right.png"));
    tapOn(buttonShowing(shop_, "shop_left.png"));
    tapOn(buttonShowing(shop_, "shop_wheel.png"));
    EXPECT_EQ(shop_->shownIndex[0], 2);
    EXPECT_EQ(shop_->currentCategory, 0);
    stepFrames(30);
    EXPECT_FALSE(shop_->sliding);

    // Ten presses from item 2 would pass the end; the strip stops at its eighth and last truck.
    for (int i = 0; i < 10; ++i)
        press("shop_right.png");
    EXPECT_EQ(shop_->shownIndex[0], 8);
    EXPECT_EQ(pictureOf(onShow()), "truck8.png");
    EXPECT_EQ(onShow()->getPosition(), Point(W / 2, H * 0.38f));
}

TEST_F(PurchaseLayerTest, LeftArrowBringsThePreviousItemBackFromTheLeft) {
    showShop();
    press("shop_right.png");
    tapOn(buttonShowing(shop_, "shop_left.png"));
    stepFrames(15);
    // Fifteen of the slide's thirty frames put the item halfway from x = 0 to the middle of the
    // screen, that is at 142 points.
    EXPECT_NEAR(shop_->productSprites[0][0]->getPositionX(), W / 4, 1);
    stepFrames(15);
    EXPECT_EQ(pictureOf(onShow()), "truck.png");
    EXPECT_EQ(shop_->productSprites[0][1]->getPosition(), Point(W, H * 0.38f));
}

TEST_F(PurchaseLayerTest, BuyingWheelsTakesThePriceAndChoosingPutsThemToUse) {
    showShop(600);
    // Item 4 of this strip is product 2, and the profile counts wheels from 0, so choosing it
    // later writes 1 to activeWheel.
    showWheelItem(4);
    EXPECT_EQ(pictureOf(onShow()), "wheel2.png");
    EXPECT_EQ(price(), "500 金币");
    EXPECT_EQ(captionOf(shop_->chooseButton), "买");
    ASSERT_TRUE(shop_->chooseButton->isEnabled());

    tapOn(shop_->chooseButton);
    // 600 less the price of 500 leaves 100, and the coin sign must follow at once.
    EXPECT_EQ(profile().getCoins(), 100);
    EXPECT_EQ(captionOf(shop_->coinsSign), "100");
    EXPECT_TRUE(profile().havingProduct(2));
    EXPECT_EQ(profile().activeWheel, 0) << "buying does not put the wheels to use";
    EXPECT_EQ(captionOf(shop_->chooseButton), "Choose");
    EXPECT_TRUE(shop_->chooseButton->isEnabled());

    stepFrames(10);
    tapOn(shop_->chooseButton);
    EXPECT_EQ(profile().activeWheel, 1);
    EXPECT_EQ(captionOf(shop_->chooseButton), "选定");
    EXPECT_FALSE(shop_->chooseButton->isEnabled());

    GameState::resetForTests();  // what the file now holds
    EXPECT_EQ(profile().activeWheel, 1);
    EXPECT_EQ(profile().getCoins(), 100);
    EXPECT_TRUE(profile().havingProduct(2));
}

TEST_F(PurchaseLayerTest, ChoosingATruckWritesTheActiveTruck) {
    // Product 12 is the fourth truck, since the trucks begin at 9. It is bought beforehand, so the
    // button offers choosing, and the profile receives 12 - 9 = 3.
    profile().buyProduct(12);
    showShop();
    for (int i = 1; i < 4; ++i)
        press("shop_right.png");
    EXPECT_EQ(captionOf(shop_->chooseButton), "Choose");
    tapOn(shop_->chooseButton);
    EXPECT_EQ(profile().activeTruck, 3);
    EXPECT_EQ(captionOf(shop_->chooseButton), "选定");
}

TEST_F(PurchaseLayerTest, ExactlyThePriceIsEnoughAndLeavesNothing) {
    // Having just the price is the limit case: the item must be unlocked and for sale, and the
    // purchase must end at zero coins.
    showShop(500);
    showWheelItem(4);
    EXPECT_TRUE(shop_->chooseButton->isEnabled());
    EXPECT_FALSE(shop_->lockSprite->isVisible());
    tapOn(shop_->chooseButton);
    EXPECT_EQ(profile().getCoins(), 0);
    EXPECT_TRUE(profile().havingProduct(2));
}

TEST_F(PurchaseLayerTest, ABoughtTimeCardIsInUseForGoodAndKeepsItsPrice) {
    showShop(2500);
    showWheelItem(1);
    EXPECT_EQ(pictureOf(onShow()), "vipcard.png");
    EXPECT_EQ(price(), "2000 金币");
    tapOn(shop_->chooseButton);
    EXPECT_EQ(profile().getCoins(), 500);
    EXPECT_TRUE(profile().havingProduct(32));
    // Unlike wheels, the card goes straight from bought to in use, with no step of choosing in
    // between.
    EXPECT_EQ(captionOf(shop_->chooseButton), "选定");
    EXPECT_FALSE(shop_->chooseButton->isEnabled());
    EXPECT_EQ(price(), "2000 金币");
    const int wheel = profile().activeWheel;
    // Called directly because the button is disabled. A second call must neither take the price
    // again nor put the card in place of the active wheels.
    shop_->actionChoose(nullptr);
    EXPECT_EQ(profile().activeWheel, wheel);
    EXPECT_EQ(profile().getCoins(), 500);
}

TEST_F(PurchaseLayerTest, ABalanceTooLowForThePriceBuysNothing) {
    showShop(300);
    showWheelItem(4);
    ASSERT_FALSE(shop_->chooseButton->isEnabled());
    // Goes past the disabled button to show that the action compares the balance itself: 300 coins
    // do not pay for 500.
    shop_->actionChoose(nullptr);
    EXPECT_FALSE(profile().havingProduct(2));
    EXPECT_EQ(profile().getCoins(), 300);
    EXPECT_EQ(captionOf(shop_->chooseButton), "买");
}

TEST_F(PurchaseLayerTest, ChangingStripStartsItFromItsFirstItem) {
    showShop();
    press("shop_right.png");
    press("shop_wheel.png");
    EXPECT_EQ(shop_->currentCategory, 1);
    EXPECT_EQ(pictureOf(onShow()), "vipcard.png");
    // The truck strip went back to its waiting place.
    for (int i = 0; i < shop_->productCounts[0]; ++i)
        EXPECT_EQ(shop_->productSprites[0][i]->getPosition(), Point(W, H * 0.38f)) << i;
    // Moves to the second item first, so that tapping the strip already open shows that it too
    // starts again from item 1.
    press("shop_right.png");
    press("shop_wheel.png");
    EXPECT_EQ(shop_->shownIndex[1], 1);
    press("shop_truck.png");
    EXPECT_EQ(pictureOf(onShow()), "truck.png");
    EXPECT_EQ(captionOf(shop_->chooseButton), "选定");
}

TEST_F(PurchaseLayerTest, TheCoinSignSwingsFromItsHinge) {
    showShop();
    engine::Node* sign = shop_->coinsSign;
    const float hangLength = sign->getContentSize().height / 2;
    float widest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        widest = std::max(widest, std::fabs(sign->getRotation()));
        // The top edge's middle stays at the hinge, the menu's origin lifted by half a sign.
        const float radians = sign->getRotation() * 3.14159265f / 180;
        // Takes the sign's centre and adds half its height along its tilted axis, which gives the
        // middle of the top edge. Upright, the centre is at 0, 0; with a half height of 20 and a
        // tilt of 10 degrees it must move to about -3.5, 0.3 for the top to stay put.
        const Point top = sign->getPosition() +
                          Point(hangLength * std::sin(radians), hangLength * std::cos(radians));
        ASSERT_NEAR(top.x, 0, 0.5f) << frame;
        ASSERT_NEAR(top.y, hangLength, 0.5f) << frame;
    }
    // A sign that hung still would pass the hinge checks too, so it must also tilt by more than a
    // degree.
    EXPECT_GT(widest, 1);
    EXPECT_EQ(captionOf(shop_->coinsSign), "100");
    EXPECT_EQ(sign->getParent()->getPosition(), Point(W / 2, H * 0.92f));
}

TEST_F(PurchaseLayerTest, BackLeadsToLevelSelectAndMenuToTheMainMenu) {
    showShop();
    ZoomButton* back = buttonCaptioned(shop_, "返回");
    ZoomButton* menu = buttonCaptioned(shop_, "菜单");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(menu, nullptr);
    // The margins are measured to the buttons' outer edges: back ends at 0.99 W and menu begins at
    // 0.01 W.
    EXPECT_NEAR(centreOnScreen(back).x, W * 0.99f - back->getContentSize().width / 2, 1e-3);
    EXPECT_NEAR(centreOnScreen(menu).x, W * 0.01f + menu->getContentSize().width / 2, 1e-3);
    tapOn(back);
    EXPECT_NE(fadesTo<levelLayer>(), nullptr);
    EXPECT_TRUE(backKeyChangesNothing());

    director().purge();
    director().setRenderer(&renderer());
    showShop();
    tapOn(buttonCaptioned(shop_, "菜单"));
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
    stepFrames(80);
    EXPECT_TRUE(engine::logContains("PurchaseLayer dealloc"));
}

TEST_F(PurchaseLayerTest, TheBackKeyLeadsToTheMainMenuOnceTheFadeIsOver) {
    profile().setCoins(100);
    // showShop is not used, because its thirty extra frames would upset the count: 69 frames leave
    // the key dead, and three more reach the 72 after which it answers.
    shop_ = PurchaseLayer::create();
    showLayer(shop_);
    stepFrames(69);
    backKey();
    EXPECT_TRUE(staysPut());
    stepFrames(3);
    backKey();
    EXPECT_NE(fadesTo<mainMenuLayer>(), nullptr);
}

}  // namespace
