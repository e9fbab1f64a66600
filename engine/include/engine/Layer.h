#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

/// A full-window node that can receive touches (as sets: began, moved, ended, cancelled),
/// accelerometer samples and the back key. Each input is off until switched on.
/// Touches that a menu takes are not passed on to layers.
class Layer : public Node {
  public:
    static Layer* create();
    Layer();
    bool init() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void touchesBegan(const TouchSet& touches) {}
    virtual void touchesMoved(const TouchSet& touches) {}
    virtual void touchesEnded(const TouchSet& touches) {}
    virtual void touchesCancelled(const TouchSet& touches) { touchesEnded(touches); }
    /// One-touch handling that can claim a touch before the layers see it (menus use it):
    /// return true from touchBegan to own the touch until it ends.
    virtual bool wantsTargetedTouches() const { return false; }
    virtual bool touchBegan(Touch* touch) { return false; }
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) { touchEnded(touch); }

    virtual void didAccelerate(const Acceleration& acceleration) {}
    virtual void keyBackClicked() {}

  private:
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool keypadEnabled_ = false;
};

/// A layer that fills itself with one colour.
class LayerColor : public Layer {
  public:
    static LayerColor* create(Color4B color);
    using Layer::init;
    bool init(Color4B color);
    void draw(Renderer& renderer) override;
};

}  // namespace engine
