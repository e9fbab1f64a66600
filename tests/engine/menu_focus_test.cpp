/*
 * Drives MenuFocus, which lets a player without a pointer move between menu buttons and press
 * them, over a fixed screen of buttons. The fixture builds the scene and maps button pointers to
 * short names, so tests can state where the focus should land. A test calls move, press or refresh
 * with the running scene, then reads the focused name and the lists of handlers that ran. The
 * positions matter: many expected results rest on equal distances or on a button lying in the way.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace {

using namespace engine;
using Direction = MenuFocus::Direction;
using MoveResult = MenuFocus::MoveResult;

class Screen : public Layer {
  public:
    static Screen* create() { return createAutoreleased<Screen>(); }
    // The two handlers fill separate lists, so a test can tell an ordinary activation from one
    // that came through the focus handler.
    void pressed(Ref* sender) { activated.push_back(sender); }
    void pressedByFocus(Ref* sender) { activatedByFocus.push_back(sender); }
    std::vector<Ref*> activated;
    std::vector<Ref*> activatedByFocus;
};

/// A 480 x 320 window with a grid of buttons a player can reach (a, b, c on top, d, e below;
/// d and e share a menu) and others a finger could not press: a disabled item, items of a
/// hidden and of a disabled menu, and one scrolled past the right edge.
class MenuFocusTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        screen = Screen::create();
        scene->addChild(screen);
        place("a", {80, 240});
        place("b", {240, 240});
        place("c", {400, 240});
        MenuItem* d = button("d");
        MenuItem* e = button("e");
        Menu* pair = Menu::create({d, e});
        // Two items 50 wide with a gap of 100 span 200. Centred on x 240 they reach from 140 to
        // 340, which puts their centres at 165 and 315.
        pair->alignItemsHorizontallyWithPadding(100);  // d at 165, e at 315
        pair->setPosition(Point(240, 100));
        screen->addChild(pair);
        // Lies straight between b and the lower row, so a move down from b would stop here if
        // disabled items counted.
        place("disabled", {240, 170})->setIsEnabled(false);
        // Below the lower row, like offMenu, so either one would catch a move down from d if it
        // counted as reachable.
        place("hidden", {240, 40})->getParent()->setVisible(false);
        static_cast<Menu*>(place("offMenu", {80, 40})->getParent())->setEnabled(false);
        // Enabled and visible, but x 600 is outside the 480 wide window: it can only be reported
        // as beyond the edge until the page scrolls.
        place("beyond", {600, 240});
        Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override {
        // The focus keeps its button alive, so it must let go before the engine is torn down.
        focus.clear();
        EngineFixture::TearDown();
    }

    // The picture's 50 x 30 size gives the item its area. The item is entered in names here, so
    // every button made this way can be looked up.
    MenuItem* button(const char* name) {
        Node* picture = Node::create();
        picture->setContentSize(Size(50, 30));
        MenuItem* item = MenuItemSprite::create(picture, nullptr, nullptr, screen,
                                                menuHandler(&Screen::pressed));
        names[item] = name;
        return item;
    }
    // Searches by value, since the map is keyed by pointer. Callers use the result without a
    // check, so the name must belong to a button SetUp made.
    MenuItem* named(const std::string& name) const {
        for (const auto& [item, itemName] : names) {
            // The map's keys are const to match the lookup in focusedName; the items themselves
            // were created mutable, so the cast is valid.
            if (itemName == name)
                return const_cast<MenuItem*>(item);
        }
        return nullptr;
    }
    // Gives the button a menu of its own, so hiding or disabling its parent affects no other
    // button.
    MenuItem* place(const char* name, Point at) {
        MenuItem* item = button(name);
        Menu* menu = Menu::create({item});
        menu->setPosition(at);
        screen->addChild(menu);
        return item;
    }
    // With no focus the lookup is for a null pointer, which is never a key, so the answer is an
    // empty name.
    std::string focusedName() const {
        auto it = names.find(focus.focused());
        return it == names.end() ? "" : it->second;
    }

    Scene* scene = nullptr;
    Screen* screen = nullptr;
    MenuFocus focus;
    std::map<const MenuItem*, std::string> names;
};

TEST_F(MenuFocusTest, MovesGoToTheNearestReachableButtonThatWay) {
    struct Step {
        Direction direction;
        MoveResult result;
        const char* focused;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The starts follow from the 480 wide window, whose middle is x 240. In the top row b is
    // exactly there. In the bottom row d and e are both 75 away, and the earlier one, d, wins; the
    // same tie decides the move down from b.
    const Case cases[] = {
        {"down without a focus starts at the top", {{Direction::down, MoveResult::moved, "b"}}},
        {"right without a focus starts at the left edge",
         {{Direction::right, MoveResult::moved, "a"}}},
        {"up without a focus starts at the bottom", {{Direction::up, MoveResult::moved, "d"}}},
        {"along a row, then onto the row below past the disabled button",
         {{Direction::down, MoveResult::moved, "b"},
          {Direction::left, MoveResult::moved, "a"},
          {Direction::right, MoveResult::moved, "b"},
          {Direction::down, MoveResult::moved, "d"},
          {Direction::right, MoveResult::moved, "e"}}},
        {"nothing further down: the focus stays",
         {{Direction::up, MoveResult::moved, "d"}, {Direction::down, MoveResult::none, "d"}}},
        {"buttons past the right edge are reported, not focused",
         {{Direction::down, MoveResult::moved, "b"},
          {Direction::right, MoveResult::moved, "c"},
          {Direction::right, MoveResult::beyondEdge, "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case starts without a focus, while the steps inside it build on each other.
        focus.clear();
        for (const Step& step : c.steps) {
            EXPECT_EQ(focus.move(scene, step.direction), step.result);
            EXPECT_EQ(focusedName(), step.focused);
        }
    }
}

TEST_F(MenuFocusTest, TheFocusedButtonLooksPressedAndPressActivatesIt) {
    // A press without a focus only shows where the focus is.
    EXPECT_TRUE(focus.press(scene));
    EXPECT_EQ(focusedName(), "b");
    EXPECT_TRUE(screen->activated.empty());
    // Kept because the focus moves on, and b must then be seen to lose its pressed look.
    MenuItem* b = focus.focused();
    EXPECT_TRUE(b->isSelected());

    focus.move(scene, Direction::left);
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(focus.focused()->isSelected());
    EXPECT_TRUE(focus.press(scene));
    ASSERT_EQ(screen->activated.size(), 1u);
    EXPECT_EQ(screen->activated[0], focus.focused());

    // A button that became disabled under the focus is not pressed.
    focus.focused()->setIsEnabled(false);
    screen->activated.clear();
    // The focus sits on a, now disabled. This press moves it to b and activates neither.
    focus.press(scene);
    EXPECT_TRUE(screen->activated.empty());
    EXPECT_EQ(focusedName(), "b");
}

TEST_F(MenuFocusTest, AFocusThatScrolledAwayResumesFromTheEdgeItLeftBy) {
    focus.move(scene, Direction::down);
    focus.move(scene, Direction::right);
    ASSERT_EQ(focusedName(), "c");
    // The page scrolls one window to the left, as a swipe does: "beyond" comes in and c goes.
    screen->setPosition(Point(-360, 0));
    // After the shift "beyond" stands at 600 - 360 = 240, inside the window, so it can now take
    // the focus instead of being reported as past the edge.
    EXPECT_EQ(focus.move(scene, Direction::right), MoveResult::moved);
    EXPECT_EQ(focusedName(), "beyond");
}

TEST_F(MenuFocusTest, AFocusedButtonThatLeftTheSceneIsKeptAliveUntilCleared) {
    focus.move(scene, Direction::down);
    MenuItem* b = focus.focused();
    b->getParent()->removeFromParentAndCleanup();
    // A frame runs after the removal, so what the engine releases at the end of a frame is gone.
    // The pointer checked next is valid because the focus holds the button.
    stepFrames(1);
    EXPECT_EQ(focus.focused(), b);
    // b no longer has a place in the scene to move from, so the search starts afresh. a at 80 and
    // c at 400 are both 160 from the middle.
    EXPECT_EQ(focus.move(scene, Direction::down), MoveResult::moved);
    EXPECT_EQ(focusedName(), "a");  // from the top edge again: a and c are level, a came first
}

TEST_F(MenuFocusTest, RolesPickWhereAFreshFocusStartsWhatComesLastAndWhatIsLeftOut) {
    using Role = MenuItem::FocusRole;
    named("e")->setFocusRole(Role::start);
    named("b")->setFocusRole(Role::skip);
    named("c")->setFocusRole(Role::last);
    // Hidden so that c is the one button to the right of e in the cases below.
    named("beyond")->getParent()->setVisible(false);
    struct Step {
        Direction direction;
        const char* focused;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // From e at x 315, b is 75 and c 85 to the side, while a is 235 away. Going up still lands on
    // a, because b is skipped and c gives way to any ordinary button.
    const Case cases[] = {
        {"any first move lands on the start", {{Direction::left, "e"}}},
        {"up from the start passes the last-kept and the skipped",
         {{Direction::down, "e"}, {Direction::up, "a"}}},
        {"the last-kept is reached when nothing else lies that way",
         {{Direction::down, "e"}, {Direction::right, "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus.clear();
        for (const Step& step : c.steps) {
            EXPECT_EQ(focus.move(scene, step.direction), MoveResult::moved);
            EXPECT_EQ(focusedName(), step.focused);
        }
    }

    // A page beyond the edge comes before the last-kept button.
    named("beyond")->getParent()->setVisible(true);
    focus.clear();
    focus.move(scene, Direction::up);
    ASSERT_EQ(focusedName(), "e");
    // c lies to the right inside the window, but a button kept for last must not hide that there
    // is another page that way.
    EXPECT_EQ(focus.move(scene, Direction::right), MoveResult::beyondEdge);

    // Straight along its row it comes before an ordinary item off to the side.
    named("c")->setFocusRole(Role::normal);
    named("d")->setFocusRole(Role::last);
    focus.clear();
    focus.move(scene, Direction::up);
    // From e, d is in the same row, while the ordinary a is 140 higher. d wins although it is
    // marked last.
    focus.move(scene, Direction::left);
    EXPECT_EQ(focusedName(), "d");

    // A fresh press only shows the start.
    focus.clear();
    EXPECT_TRUE(focus.press(scene));
    EXPECT_EQ(focusedName(), "e");
    EXPECT_TRUE(screen->activated.empty());
}

TEST_F(MenuFocusTest, AFocusHandlerTakesTheKeysPressButNotTheTouch) {
    MenuItem* a = named("a");
    a->setFocusHandler(menuHandler(&Screen::pressedByFocus));
    focus.move(scene, Direction::right);
    ASSERT_EQ(focusedName(), "a");
    focus.press(scene);
    EXPECT_EQ(screen->activatedByFocus, std::vector<Ref*>{a});
    EXPECT_TRUE(screen->activated.empty());
    // Calls the item directly, as a touch would, and so runs the ordinary handler. The focus
    // handler replaces it for focus.press only.
    a->activate();
    EXPECT_EQ(screen->activated, std::vector<Ref*>{a});
}

TEST_F(MenuFocusTest, AFocusThatCanNoLongerBePressedGoesToTheStartOrIsCleared) {
    focus.move(scene, Direction::up);
    ASSERT_EQ(focusedName(), "d");
    MenuItem* d = focus.focused();
    // Naming a start does not pull an existing focus away; it matters once the focused button can
    // not be pressed.
    named("a")->setFocusRole(MenuItem::FocusRole::start);
    focus.refresh(scene);
    EXPECT_EQ(focusedName(), "d");  // still pressable: it stays

    // A question takes the menus behind it: d's menu is switched off.
    static_cast<Menu*>(d->getParent())->setEnabled(false);
    focus.refresh(scene);
    EXPECT_EQ(focusedName(), "a");
    EXPECT_FALSE(d->isSelected());

    static_cast<Menu*>(named("a")->getParent())->setEnabled(false);
    focus.refresh(scene);
    // b and c could still be pressed, but refresh falls back to the start alone and otherwise
    // clears the focus.
    EXPECT_EQ(focus.focused(), nullptr);
}

}  // namespace
