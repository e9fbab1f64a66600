/*
 * Turns a touch into a press on one of the menu's items, and lays the items out in a column or row
 * centred on the menu's origin. A touch that begins on an item starts tracking, moves pass the
 * selected look between items, and the end activates the item selected last. While tracking_ is
 * set, selected_ holds a retained item, or null when the touch has slid off them all.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    if (menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    menu->release();
    return nullptr;
}

bool Menu::initWithItems(std::initializer_list<MenuItem*> items) {
    if (!Layer::init())
        return false;
    // The menu's origin is its position: items at (0, 0) show at the menu's place.
    const Size win = Director::sharedDirector()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    for (MenuItem* item : items) {
        if (item) {
            addChild(item, 0);
        } else {
            log("Menu: a missing item was left out");
        }
    }
    setTouchEnabled(true);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts one padding short because the loop adds one per child. Heights 40 and 60 with padding
    // 10 make 110, so the centres land at y = 35 and -25. This relies on the centre anchor that
    // MenuItem sets.
    float height = -padding;
    for (const Node* child : children_)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (const Node* child : children_)
        width += child->getContentSize().width * child->getScaleX() + padding;
    // Runs left to right from the negative half: widths 40 and 60 with padding 10 put the centres
    // at x = -35 and 25.
    float x = -width / 2;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    // Item boxes are in the menu's space, so the touch is brought there first.
    const Point local = convertToNodeSpace(touch->getLocation());
    // From the top down, so an item drawn over another is the one pressed.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->boundingBox().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // One press at a time: another touch is refused until this one ends or is cancelled.
    if (tracking_ || !enabled_ || !isVisible())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    tracking_ = true;
    assignRetained(selected_, item);
    selected_->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_)
        return;
    MenuItem* item = itemForTouch(touch);
    // Also true when both are null, as the touch wanders outside the items. Tracking goes on
    // there, so sliding back onto an item selects it again.
    if (item == selected_)
        return;
    if (selected_)
        selected_->unselected();
    assignRetained(selected_, item);
    if (selected_)
        selected_->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_)
        return;
    tracking_ = false;
    // Taken out of selected_ first: the callback may start another press on this menu.
    MenuItem* item = selected_;
    // The reference held by selected_ passes to the local, and the release() at the end gives it
    // back after the callback.
    selected_ = nullptr;
    if (!item)
        return;
    // Must come before activate(): a toggle swaps its shown item there, and the look has to come
    // off the one that received it.
    item->unselected();
    item->activate();
    item->release();
}

void Menu::touchCancelled(Touch* touch) {
    if (!tracking_)
        return;
    tracking_ = false;
    if (selected_)
        selected_->unselected();
    releaseAndClear(selected_);
}

void Menu::onExit() {
    // A press cut short by leaving the scene ends without activating anything.
    if (tracking_) {
        tracking_ = false;
        if (selected_)
            selected_->unselected();
        releaseAndClear(selected_);
    }
    Layer::onExit();
}

}  // namespace engine
