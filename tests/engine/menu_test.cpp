/*
 * Sends simulated touches to menus in a running scene and checks which items light up and which
 * are activated. The fixture stacks two buttons of 100 x 40 in one menu at the window centre. A
 * touch goes from the fixture's helpers to the menu, which selects the item under the finger and,
 * on release, calls the handler of the screen. The screen appends the sender to a list, and the
 * tests compare that list with what the gesture should have done. The scene is started and one
 * frame stepped before any touch is sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

/// The screen that owns the menus: counts which items were activated.
class Screen : public Layer {
  public:
    static Screen* create() { return createAutoreleased<Screen>(); }
    // Senders are kept in order with repeats, so an item activated twice by one gesture shows up
    // as two entries. The cast relies on this handler being given to menu items alone.
    void pressed(Ref* sender) { activated.push_back(static_cast<MenuItem*>(sender)); }
    std::vector<MenuItem*> activated;
};

// The node draws nothing; its size is what matters, since it gives the item its width and its
// touch area.
Node* picture(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MenuTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        screen = Screen::create();
        scene->addChild(screen);
        top = item();
        bottom = item();
        menu = Menu::create({top, bottom});
        // Two heights of 40 and a gap of 10 make 90, so the column runs from +45 to -45 and the
        // centres lie 25 from the middle.
        menu->alignItemsVerticallyWithPadding(10);  // items at y +25 and -25 around (240, 160)
        screen->addChild(menu);
        Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
    }
    MenuItemSprite* item() {
        return MenuItemSprite::create(picture(100, 40), nullptr, nullptr, screen,
                                      menuHandler(&Screen::pressed));
    }

    static constexpr Point kTop{240, 185};
    static constexpr Point kBottom{240, 135};
    // The buttons span x from 190 to 290, so this point misses both.
    static constexpr Point kOutside{20, 20};

    Screen* screen = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* top = nullptr;
    MenuItemSprite* bottom = nullptr;
};

TEST_F(MenuTest, PressDragAndReleaseDecideWhatIsActivated) {
    struct Case {
        const char* what;
        std::vector<Point> path;  // down at the first point, moves through the rest
        bool cancel;
        std::vector<bool> selectedBeforeLift;  // top, bottom
        int activatedTop, activatedBottom;
    };
    const Case cases[] = {
        {"tap", {kTop}, false, {true, false}, 1, 0},
        {"drag onto the other item", {kTop, kBottom}, false, {false, true}, 0, 1},
        {"drag out", {kTop, kOutside}, false, {false, false}, 0, 0},
        {"drag out and back", {kTop, kOutside, kTop}, false, {true, false}, 1, 0},
        {"cancelled", {kTop}, true, {true, false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one screen and menu, so activations from the case before have to go.
        screen->activated.clear();
        touchDown(c.path[0]);
        for (size_t i = 1; i < c.path.size(); ++i)
            touchMove(c.path[i]);
        // Selection is read while the finger is still down, because lifting or cancelling clears
        // it in either case.
        EXPECT_EQ(top->isSelected(), c.selectedBeforeLift[0]);
        EXPECT_EQ(bottom->isSelected(), c.selectedBeforeLift[1]);
        if (c.cancel) {
            touchCancel(c.path.back());
        } else {
            touchUp(c.path.back());
        }
        EXPECT_FALSE(top->isSelected());
        EXPECT_FALSE(bottom->isSelected());
        // Counting per item catches a wrong target as well as a double activation.
        const auto count = [&](MenuItem* which) {
            return int(std::count(screen->activated.begin(), screen->activated.end(), which));
        };
        EXPECT_EQ(count(top), c.activatedTop);
        EXPECT_EQ(count(bottom), c.activatedBottom);
    }
}

TEST_F(MenuTest, OnlyEnabledVisibleItemsOfAnEnabledMenuArePressed) {
    top->setIsEnabled(false);
    bottom->setVisible(false);
    tap(kTop);
    tap(kBottom);
    // The item is usable again before the menu is disabled, so the menu alone can block the next
    // tap.
    top->setIsEnabled(true);
    menu->setEnabled(false);
    tap(kTop);
    EXPECT_TRUE(screen->activated.empty());
    menu->setEnabled(true);
    // This last tap shows that the point does hit the item; otherwise the empty list above would
    // prove nothing.
    tap(kTop);
    EXPECT_EQ(screen->activated.size(), 1u);
}

TEST_F(MenuTest, AlignmentCentresTheItemsOnTheMenu) {
    MenuItemSprite* wide = item();
    wide->setContentSize(Size(60, 20));
    wide->setScale(2);  // 120 x 40 on screen
    Menu* row = Menu::create({item(), wide});
    row->alignItemsHorizontallyWithPadding(20);  // 100 + 20 + 120 = 240 wide
    // The row runs from -120 to 120. The first centre is -120 + 50 = -70, and the second is -70 +
    // 50 + 20 + 60 = 60, using the scaled width of the wide item.
    EXPECT_EQ(row->getChildren()[0]->getPosition(), Point(-70, 0));
    EXPECT_EQ(row->getChildren()[1]->getPosition(), Point(60, 0));
    EXPECT_EQ(top->getPosition(), Point(0, 25));
    EXPECT_EQ(bottom->getPosition(), Point(0, -25));
    EXPECT_EQ(menu->getPosition(), Point(240, 160)) << "menus sit at the window centre";
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    Node* normal = picture(100, 40);
    Node* pressedPicture = picture(100, 40);
    Node* disabledPicture = picture(100, 40);
    MenuItemSprite* three = MenuItemSprite::create(normal, pressedPicture, disabledPicture, screen,
                                                   menuHandler(&Screen::pressed));
    struct Case {
        bool enabled, selected;
        bool normal, pressed, disabled;
    };
    // Disabled wins over selected: the last two rows show the same picture whatever the selection
    // is.
    const Case cases[] = {
        {true, false, true, false, false},
        {true, true, false, true, false},
        {false, false, false, false, true},
        {false, true, false, false, true},
    };
    for (const Case& c : cases) {
        three->setIsEnabled(c.enabled);
        c.selected ? three->selected() : three->unselected();
        EXPECT_EQ(normal->isVisible(), c.normal);
        EXPECT_EQ(pressedPicture->isVisible(), c.pressed);
        EXPECT_EQ(disabledPicture->isVisible(), c.disabled);
    }
    // Without a pressed picture the normal one stays while pressed.
    top->selected();
    // This item was made with null for the other two pictures, so selecting it must not hide the
    // only one it has.
    EXPECT_TRUE(top->getNormalImage()->isVisible());
    top->unselected();

    three->setColor(Color3B{200, 200, 200});
    EXPECT_EQ(disabledPicture->getColor(), (Color3B{200, 200, 200}));
}

TEST_F(MenuTest, ToggleSwitchesStateBeforeCallingBack) {
    std::vector<int> seen;
    struct Owner : Layer {
        void tapped(Ref* sender) {
            // The index is read inside the callback, so the recorded value shows whether the
            // switch had already happened.
            seen->push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        }
        std::vector<int>* seen = nullptr;
    };
    auto* owner = createAutoreleased<Owner>();
    // The pointer leads to a local of the test, which outlives the taps below.
    owner->seen = &seen;
    screen->addChild(owner);
    MenuItemToggle* toggle =
        MenuItemToggle::create(owner, menuHandler(&Owner::tapped), {item(), item()});
    ASSERT_NE(toggle, nullptr);
    // The toggle covers y from 40 to 80, clear of the lower fixture button, which ends at 115, so
    // the taps reach one menu only.
    toggle->setPosition(0, -100);  // (240, 60) on screen
    screen->addChild(Menu::create({toggle}));
    tap(Point(240, 60));
    tap(Point(240, 60));
    tap(Point(240, 60));
    // The toggle starts at index 0, so three taps report 1, 0 and 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(MenuItemToggle::create(owner, menuHandler(&Owner::tapped), {}), nullptr);
}

TEST_F(MenuTest, MenuRemovedDuringAPressForgetsIt) {
    touchDown(kTop);
    EXPECT_TRUE(top->isSelected());
    // The extra reference keeps the item readable after its menu is gone; without it the next
    // check would touch freed memory. The release at the end balances it.
    top->retain();
    menu->removeFromParentAndCleanup(true);  // menu and items freed, top kept by us
    EXPECT_FALSE(top->isSelected());
    // The finger moves to where the second button used to be and lifts there. The rest of the
    // touch must not reach the removed menu.
    touchMove(kBottom);
    touchUp(kBottom);
    EXPECT_TRUE(screen->activated.empty());
    top->release();
}

}  // namespace
