/*
 * Implements menu items: a base that calls a handler on a target, a picture item that shows one of
 * up to three child nodes, and a toggle that steps through other items. The create functions
 * return an autoreleased item, or null when initialisation fails. State changes go to the base
 * class first and then to the pictures or inner items, which are brought into line with it. A
 * toggle retains all its items but has only the chosen one as a child.
 */
#include "engine/MenuItem.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

MenuItem::MenuItem() {
    anchor_ = Point(0.5f, 0.5f);
}

bool MenuItem::initWithTarget(Ref* target, MenuHandler handler) {
    if (!Node::init())
        return false;
    setTarget(target, handler);
    return true;
}

void MenuItem::setTarget(Ref* target, MenuHandler handler) {
    // No retain is made here, so the target has to outlive the item or be replaced before it goes.
    target_ = target;
    handler_ = handler;
}

void MenuItem::activate() {
    if (!enabled_ || !target_ || !handler_)
        return;
    // The callback may take this item out of its menu; it stays valid until the call returns.
    retain();
    (target_->*handler_)(this);
    release();
}

void MenuItem::activateByFocus() {
    // A focus handler takes the place of activate(), which is then not called at all; without one,
    // a press by focus acts like any other activation.
    if (!focusHandler_) {
        activate();
        return;
    }
    if (!enabled_ || !target_)
        return;
    // Held for the same reason as in activate(): the handler may drop the last other reference.
    retain();
    (target_->*focusHandler_)(this);
    release();
}

Rect MenuItem::rect() const {
    return boundingBox();
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled, Ref* target,
                                       MenuHandler handler) {
    auto* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normal, pressed, disabled, target, handler)) {
        item->autorelease();
        return item;
    }
    // Failed initialisation gives up the reference that new created, which autorelease would
    // otherwise have taken over.
    item->release();
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* pressed, Node* disabled, Ref* target,
                                          MenuHandler handler) {
    if (!normal) {
        log("MenuItemSprite: no normal picture");
        return false;
    }
    if (!initWithTarget(target, handler))
        return false;
    // A picture that already belongs elsewhere cannot be shown here too.
    auto adopt = [this](Node* image, const char* which) -> Node* {
        // Null is allowed for the pressed and disabled pictures; updateImagesVisibility then falls
        // back to the normal one.
        if (!image)
            return nullptr;
        if (image->getParent()) {
            log("MenuItemSprite: the %s picture already has a parent", which);
            return nullptr;
        }
        // Anchor and position at zero put each picture's lower left corner on the item's, so the
        // pictures line up even when their sizes differ.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image, 0);
        return image;
    };
    normal_ = adopt(normal, "normal");
    if (!normal_)
        return false;
    pressed_ = adopt(pressed, "pressed");
    disabled_ = adopt(disabled, "disabled");
    // The normal picture alone sets the item's size; a larger pressed picture does not widen it.
    setContentSize(normal_->getContentSize());
    updateImagesVisibility();
    return true;
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImagesVisibility reads the state it changes.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setIsEnabled(bool enabled) {
    MenuItem::setIsEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(Color3B color) {
    MenuItem::setColor(color);
    // Hidden pictures are coloured too, so a later change of state shows the right colour.
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image)
            image->setColor(color);
    }
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image)
            image->setOpacity(opacity);
    }
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled wins over selected, and a state without its own picture shows the normal one. A
    // disabled, selected item with no disabled picture therefore shows normal_, not pressed_.
    const bool showDisabled = !enabled_ && disabled_;
    const bool showPressed = enabled_ && selected_ && pressed_;
    if (normal_)
        normal_->setVisible(!showDisabled && !showPressed);
    if (pressed_)
        pressed_->setVisible(showPressed);
    if (disabled_)
        disabled_->setVisible(showDisabled);
}

MenuItemImage* MenuItemImage::create(const char* normal, const char* pressed, const char* disabled,
                                     Ref* target, MenuHandler handler) {
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normal, pressed, disabled, target, handler)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const char* normal, const char* pressed,
                                        const char* disabled, Ref* target, MenuHandler handler) {
    if (!normal) {
        log("MenuItemImage: no normal picture file");
        return false;
    }
    // A missing picture is logged by the texture cache; only the normal one is required.
    Sprite* normalSprite = Sprite::create(normal);
    if (!normalSprite)
        return false;
    // A null name and a picture that fails to load both end as null, which initWithNormalSprite
    // accepts for these two.
    Sprite* pressedSprite = pressed ? Sprite::create(pressed) : nullptr;
    Sprite* disabledSprite = disabled ? Sprite::create(disabled) : nullptr;
    return initWithNormalSprite(normalSprite, pressedSprite, disabledSprite, target, handler);
}

MenuItemToggle* MenuItemToggle::create(Ref* target, MenuHandler handler,
                                       std::initializer_list<MenuItem*> items) {
    auto* toggle = new MenuItemToggle();
    if (toggle->initWithItems(target, handler, items)) {
        toggle->autorelease();
        return toggle;
    }
    toggle->release();
    return nullptr;
}

MenuItemToggle::~MenuItemToggle() {
    // Balances the retain made for each item in initWithItems.
    for (MenuItem* item : items_)
        item->release();
}

bool MenuItemToggle::initWithItems(Ref* target, MenuHandler handler,
                                   std::initializer_list<MenuItem*> items) {
    if (!initWithTarget(target, handler))
        return false;
    for (MenuItem* item : items) {
        // Items left out close up the indexes: of three items with the second null, the third
        // becomes index 1.
        if (!item || item->getParent()) {
            log("MenuItemToggle: a missing or already placed item was left out");
            continue;
        }
        item->retain();
        items_.push_back(item);
    }
    // An empty list fails here, so activate() never takes a remainder by zero on an initialised
    // toggle.
    if (items_.empty()) {
        log("MenuItemToggle: no items");
        return false;
    }
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (index < 0 || index >= int(items_.size())) {
        log("MenuItemToggle: no item %d of %d", index, int(items_.size()));
        return;
    }
    // Adding the current item again would give it a parent twice, so choosing the same index does
    // nothing.
    if (index == selectedIndex_)
        return;
    // Kept by items_, so taking it off the tree does not free it.
    if (selectedIndex_ >= 0)
        removeChild(items_[selectedIndex_], false);
    selectedIndex_ = index;
    MenuItem* item = items_[index];
    addChild(item, 0);
    const Size size = item->getContentSize();
    setContentSize(size);
    const Point anchor = item->getAnchorPoint();
    // Puts the item's lower left corner on the toggle's, whatever its anchor. An item of 100 by 40
    // with anchor (0.5, 0.5) goes to (50, 20).
    item->setPosition(Point(anchor.x * size.width, anchor.y * size.height));
}

MenuItem* MenuItemToggle::selectedItem() const {
    // A negative index means that nothing has been chosen yet.
    return selectedIndex_ >= 0 ? items_[selectedIndex_] : nullptr;
}

void MenuItemToggle::activate() {
    if (!enabled_)
        return;
    // Steps before the handler runs, so the handler sees the new choice. With three items, index 2
    // wraps to 0. The step happens even when there is no target to call.
    setSelectedIndex((selectedIndex_ + 1) % int(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Only the item on show takes the pressed look; the others are off the tree.
    if (MenuItem* item = selectedItem())
        item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem())
        item->unselected();
}

void MenuItemToggle::setIsEnabled(bool enabled) {
    MenuItem::setIsEnabled(enabled);
    // All items are switched, not just the one on show, so whichever comes up next matches the
    // toggle.
    for (MenuItem* item : items_)
        item->setIsEnabled(enabled);
}

}  // namespace engine
