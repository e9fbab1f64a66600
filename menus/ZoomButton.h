#pragma once

#include "engine/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The button of every screen: a picture that grows to 1.2 × its resting scale while pressed,
/// greys itself when disabled and may carry a caption, or a level number with three stars.
/// Labels and stars are children of the button.
class ZoomButton : public engine::MenuItemSprite {
  public:
    /// Tag of the running press or release scale action.
    static constexpr int zoomActionTag = static_cast<int>(0xc0c06102u);

    /// Text variant: `text` at `fontSize` centred on the picture. Autoreleased; null when the
    /// picture cannot be loaded. `target` is not retained.
    static ZoomButton* initFromNormalImage3(const char* file, const char* text, int fontSize,
                                            engine::Ref* target, engine::MenuHandler handler);
    /// Level-board variant: `level` as a number and `stars` (1..3, else none) of three stars
    /// lit. `text` is not used. Autoreleased; null when the picture cannot be loaded.
    static ZoomButton* initFromNormalImage2(const char* file, int level, int stars,
                                            const char* text, engine::Ref* target,
                                            engine::MenuHandler handler);
    /// Picture-only variant; `pressed` may be null. Autoreleased; null when the normal picture
    /// cannot be loaded.
    static ZoomButton* itemFromNormalImage4(const char* normal, const char* pressed,
                                            engine::Ref* target, engine::MenuHandler handler);

    bool initFromNormalImage3_(const char* file, const char* text, int fontSize,
                               engine::Ref* target, engine::MenuHandler handler);
    bool initFromNormalImage2_(const char* file, int level, int stars, const char* text,
                               engine::Ref* target, engine::MenuHandler handler);
    bool itemFromNormalImage4_(const char* normal, const char* pressed, engine::Ref* target,
                               engine::MenuHandler handler);

    ~ZoomButton() override;
    /// Greys the pictures (and the caption) when there is no disabled picture.
    void setIsEnabled(bool enabled) override;
    /// Zooms to 1.2 × the resting scale in 0.1 s.
    void selected() override;
    /// Zooms back to the resting scale in 0.1 s.
    void unselected() override;

    /// Sets `mainLabel`'s text; nothing when there is no label.
    void setCaption(const char* text);

    float restScale = 1.0f;
    engine::Label* mainLabel = nullptr;  ///< child; null without caption or without the font
    bool zoomDisabled = false;
    bool hideInfoWhenDisabled = false;    ///< only on buttons with stars
    engine::Sprite* starSprites[3] = {};  ///< children, left to right

  private:
    /// The normal picture only, the target and the handler.
    bool initWithPicture(const char* file, engine::Ref* target, engine::MenuHandler handler);
    void addLabel(const char* text, int fontSize, engine::Point position);
};
