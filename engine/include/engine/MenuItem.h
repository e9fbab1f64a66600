#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

class Sprite;

/// A menu callback: a member function of the target taking the sender.
using MenuHandler = void (Ref::*)(Ref* sender);

/// Casts a member function of any Ref-derived class to a MenuHandler.
template <class T>
MenuHandler menuHandler(void (T::*method)(Ref*)) {
    return static_cast<MenuHandler>(method);
}

/// Something a menu can press: `selected` while a finger is on it, `unselected` when the
/// finger leaves or lifts, `activate` (the callback) when it lifts on it.
class MenuItem : public Node {
  public:
    /// How a keyboard or pad focus (MenuFocus) treats the item.
    enum class FocusRole {
        normal,
        start,  ///< the first move or press of a fresh focus lands here
        last,   ///< reached only when nothing else lies that way
        skip,   ///< never focused; touches still press it
    };

    MenuItem();
    bool initWithTarget(Ref* target, MenuHandler handler);

    virtual void activate();
    /// A press through the focus: the focus callback when there is one, else `activate`.
    void activateByFocus();
    /// A callback of the target's for a press through the focus, in place of the normal one,
    /// for an action a stray key must not take at once; null presses as a touch does.
    void setFocusHandler(MenuHandler handler) { focusHandler_ = handler; }
    void setFocusRole(FocusRole role) { focusRole_ = role; }
    FocusRole focusRole() const { return focusRole_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setIsEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    /// Hit area in the item's parent space.
    Rect rect() const;
    void setTarget(Ref* target, MenuHandler handler);

  protected:
    Ref* target_ = nullptr;  ///< not retained: targets are the screens that own the menus
    MenuHandler handler_ = nullptr;
    MenuHandler focusHandler_ = nullptr;
    FocusRole focusRole_ = FocusRole::normal;
    bool enabled_ = true;
    bool selected_ = false;
};

/// An item shown by pictures: normal, optional pressed and optional disabled.
/// Colour applies to all of them.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* pressed, Node* disabled, Ref* target,
                                  MenuHandler handler);
    bool initWithNormalSprite(Node* normal, Node* pressed, Node* disabled, Ref* target,
                              MenuHandler handler);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setIsEnabled(bool enabled) override;
    void setColor(Color3B color) override;
    void setOpacity(uint8_t opacity) override;

  protected:
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

/// MenuItemSprite built from picture files. Null when the normal picture cannot be loaded.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const char* normal, const char* pressed, const char* disabled,
                                 Ref* target, MenuHandler handler);
    bool initWithNormalImage(const char* normal, const char* pressed, const char* disabled,
                             Ref* target, MenuHandler handler);
};

/// Switches between its items on every activation, then calls back.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* create(Ref* target, MenuHandler handler,
                                  std::initializer_list<MenuItem*> items);
    ~MenuItemToggle() override;
    bool initWithItems(Ref* target, MenuHandler handler, std::initializer_list<MenuItem*> items);

    int getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setIsEnabled(bool enabled) override;

  private:
    std::vector<MenuItem*> items_;  ///< retained
    int selectedIndex_ = -1;
};

}  // namespace engine
