#pragma once

#include <initializer_list>

#include "engine/Layer.h"

namespace engine {

class MenuItem;

/// Holds menu items and presses them by touch: a touch that starts on an enabled visible item
/// belongs to the menu; moving onto another item moves the press; lifting on the pressed item
/// activates it; a cancelled touch activates nothing. Placed at the window centre by default.
class Menu : public Layer {
  public:
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool initWithItems(std::initializer_list<MenuItem*> items);

    /// Stacks the items top to bottom, centred on the menu, `padding` points apart.
    void alignItemsVerticallyWithPadding(float padding);
    /// Lines the items up left to right, centred on the menu, `padding` points apart.
    void alignItemsHorizontallyWithPadding(float padding);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool wantsTargetedTouches() const override { return true; }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    MenuItem* selectedItem() const { return selected_; }

  private:
    MenuItem* itemForTouch(Touch* touch) const;

    MenuItem* selected_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
