/*
 * Builds a picture button in one of three variants and animates it as the menu presses, releases,
 * enables and disables it. Each static factory hands its arguments to the member of the same name
 * with a trailing underscore, which loads the picture and, except in the picture-only variant,
 * adds a label and perhaps stars on top. Press and release share one action tag and `restScale`:
 * the press records the scale to return to, the release goes back to it, and each stops the
 * other's unfinished action first.
 */
#include "menus/ZoomButton.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* captionFont = "Moire.ttf";
constexpr float zoomFactor = 1.2f;
constexpr float zoomSeconds = 0.1f;
constexpr int labelZOrder = 100;
constexpr int levelNumberFontSize = 20;

constexpr engine::Color3B white = {255, 255, 255};
constexpr engine::Color3B disabledTint = {200, 200, 200};
constexpr engine::Color3B disabledCaption = {128, 128, 128};

/// Star centres on a level board, in fractions of the button's size.
constexpr engine::Point starPlaces[3] = {{0.25f, 0.2f}, {0.5f, 0.2f}, {0.75f, 0.2f}};

// Owns the only reference until `init` has succeeded: a failed button is released on the spot and
// gives null, a good one goes to the autorelease pool, so the caller must retain it or add it to a
// parent to keep it. `init` runs before this returns, which is why the factories can capture their
// arguments by reference.
template <class Init>
ZoomButton* createButton(Init init) {
    auto* button = new ZoomButton();
    if (!init(*button)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

}  // namespace

ZoomButton* ZoomButton::initFromNormalImage3(const char* file, const char* text, int fontSize,
                                             engine::Ref* target, engine::MenuHandler handler) {
    return createButton([&](ZoomButton& button) {
        return button.initFromNormalImage3_(file, text, fontSize, target, handler);
    });
}

ZoomButton* ZoomButton::initFromNormalImage2(const char* file, int level, int stars,
                                             const char* text, engine::Ref* target,
                                             engine::MenuHandler handler) {
    return createButton([&](ZoomButton& button) {
        return button.initFromNormalImage2_(file, level, stars, text, target, handler);
    });
}

ZoomButton* ZoomButton::itemFromNormalImage4(const char* normal, const char* pressed,
                                             engine::Ref* target, engine::MenuHandler handler) {
    return createButton([&](ZoomButton& button) {
        return button.itemFromNormalImage4_(normal, pressed, target, handler);
    });
}

bool ZoomButton::initFromNormalImage3_(const char* file, const char* text, int fontSize,
                                       engine::Ref* target, engine::MenuHandler handler) {
    if (!initWithPicture(file, target, handler)) {
        return false;
    }
    const engine::Size size = getContentSize();
    addLabel(text, fontSize, engine::Point(size.width * 0.5f, size.height * 0.5f));
    return true;
}

bool ZoomButton::initFromNormalImage2_(const char* file, int level, int stars, const char* text,
                                       engine::Ref* target, engine::MenuHandler handler) {
    if (!initWithPicture(file, target, handler)) {
        return false;
    }
    const engine::Size size = getContentSize();
    // Room for any 32-bit int: the longest, -2147483648, takes 11 characters and the closing null.
    char number[16];
    std::snprintf(number, sizeof number, "%d", level);
    addLabel(number, levelNumberFontSize, engine::Point(size.width * 0.5f, size.height * 0.6f));

    // A count outside 1..3 (none yet, or a broken score) shows every star grey.
    const int lit = stars >= 1 && stars <= 3 ? stars : 0;
    // With `stars` at 2 the pictures run yellow, yellow, grey; with 4, `lit` is 0 and all three
    // are grey. A star that fails to load leaves a null entry, which `setIsEnabled` skips.
    for (int i = 0; i < 3; ++i) {
        starSprites[i] = engine::Sprite::create(i < lit ? "yellowstar.png" : "greystar.png");
        if (starSprites[i]) {
            starSprites[i]->setPosition(size.width * starPlaces[i].x,
                                        size.height * starPlaces[i].y);
            addChild(starSprites[i]);
        }
    }
    return true;
}

bool ZoomButton::itemFromNormalImage4_(const char* normal, const char* pressed, engine::Ref* target,
                                       engine::MenuHandler handler) {
    engine::Sprite* normalSprite = engine::Sprite::create(normal);
    if (!normalSprite) {
        return false;
    }
    // If the pressed picture is not given or does not load, null goes on to the item and the
    // button zooms instead of swapping pictures.
    engine::Sprite* pressedSprite = pressed ? engine::Sprite::create(pressed) : nullptr;
    return initWithNormalSprite(normalSprite, pressedSprite, nullptr, target, handler);
}

ZoomButton::~ZoomButton() = default;

bool ZoomButton::initWithPicture(const char* file, engine::Ref* target,
                                 engine::MenuHandler handler) {
    engine::Sprite* normal = engine::Sprite::create(file);
    return normal && initWithNormalSprite(normal, nullptr, nullptr, target, handler);
}

void ZoomButton::addLabel(const char* text, int fontSize, engine::Point position) {
    // Without the font there is simply no caption; the button still works.
    mainLabel = engine::Label::create(text ? text : "", captionFont, static_cast<float>(fontSize));
    if (!mainLabel) {
        return;
    }
    mainLabel->setColor(white);
    mainLabel->setPosition(position);
    addChild(mainLabel, labelZOrder);
}

void ZoomButton::setIsEnabled(bool enabled) {
    MenuItemSprite::setIsEnabled(enabled);
    // With a disabled picture the method ends here: no tint, no caption colour, and
    // `hideInfoWhenDisabled` has no effect.
    if (disabled_) {
        return;
    }
    setColor(enabled ? white : disabledTint);
    if (mainLabel) {
        mainLabel->setColor(enabled ? white : disabledCaption);
    }
    // Read on each call, so the flag has to be set before the button is disabled.
    if (hideInfoWhenDisabled) {
        if (mainLabel) {
            mainLabel->setVisible(enabled);
        }
        for (engine::Sprite* star : starSprites) {
            if (star) {
                star->setVisible(enabled);
            }
        }
    }
}

void ZoomButton::selected() {
    MenuItemSprite::selected();
    if (zoomDisabled || pressed_) {
        return;
    }
    // A press during the shrink-back zooms from the resting scale, not from the half-shrunk
    // one, so quick taps never make the button grow and grow.
    if (engine::Action* running = getActionByTag(zoomActionTag)) {
        stopAction(running);
    } else {
        restScale = getScale();
    }
    // From rest at 0.8 the zoom goes to 0.96. A second press caught at 0.9 on the way back keeps
    // 0.8 and aims at 0.96 again; taking 0.9 as the rest would aim at 1.08.
    engine::Action* zoom = engine::ScaleTo::create(zoomSeconds, restScale * zoomFactor);
    zoom->setTag(zoomActionTag);
    runAction(zoom);
}

void ZoomButton::unselected() {
    MenuItemSprite::unselected();
    // A button with a pressed picture never zoomed, so it has nothing to shrink back from
    // (and no resting scale of its own was taken).
    if (zoomDisabled || pressed_) {
        return;
    }
    // The press may still be growing the button; two scale actions at once would fight over the
    // same scale.
    stopActionByTag(zoomActionTag);
    engine::Action* zoom = engine::ScaleTo::create(zoomSeconds, restScale);
    zoom->setTag(zoomActionTag);
    runAction(zoom);
}

void ZoomButton::setCaption(const char* text) {
    if (mainLabel) {
        mainLabel->setString(text ? text : "");
    }
}
