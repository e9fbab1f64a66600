/*
 * Makes the desktop's captions and keeps each one's nodes from attach until destruction.
 * Constructing a caption only stores its text and relative place, so it can be made before the
 * font can be loaded; attach then builds a dark box and a label under one root node. Showing,
 * hiding and moving act on that root alone, while the stored box keeps the place attach gave it.
 * Until attach has run there is no root, and those calls do nothing.
 */
#include "host/desktop/OverlayCaption.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "data/Captions.h"
#include "data/LinkSettings.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "host/desktop/KeyBindings.h"

namespace {

constexpr float captionFontSize = 20;
/// The dark box behind the text, points: at least this wide, this much wider than the text.
constexpr float minBoxWidth = 120;
constexpr float boxMargin = 24;
constexpr float boxHeight = 36;
/// Heights the caption tries, as fractions of the window's, nearest the middle first.
constexpr float placesTried[] = {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f, 0.2f, 0.9f, 0.1f};

// Edges that only touch do not count: a box whose top is at 178 is clear of a button that starts
// at 178.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

/// True when a visible button of a visible menu under `node` overlaps `box`.
bool coversButton(const engine::Node* node, const engine::Rect& box, bool inMenu) {
    if (!node->isVisible())
        return false;
    if (auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
        if (!inMenu)
            return false;
        const engine::Size size = item->getContentSize();
        const engine::Point a = item->convertToWorldSpace(engine::Point(0, 0));
        const engine::Point b = item->convertToWorldSpace(engine::Point(size.width, size.height));
        // The corners are sorted because a flipped or negatively scaled parent can put the second
        // one left of or below the first, which would give a negative size.
        const engine::Rect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                std::fabs(b.y - a.y));
        return overlaps(rect, box);
    }
    inMenu = inMenu || dynamic_cast<const engine::Menu*>(node) != nullptr;
    for (const engine::Node* child : node->getChildren()) {
        if (coversButton(child, box, inMenu))
            return true;
    }
    return false;
}

}  // namespace

OverlayCaption OverlayCaption::pause() {
    return OverlayCaption(caption("暂停"), 0.5f, 0.5f);
}

OverlayCaption OverlayCaption::watching(const KeyBindings& bindings) {
    std::string key = bindings.keyNames(DesktopControl::back);
    // Only the first key is named: "Escape / Backspace" becomes "Escape". A single name has no
    // separator, and find's npos then keeps it whole.
    key = key.substr(0, key.find(" / "));
    if (key.empty())
        return OverlayCaption(caption("回放"), 0.5f, 0.16f);
    char text[128];
    std::snprintf(text, sizeof text, caption("回放  %s 返回"), key.c_str());
    return OverlayCaption(text, 0.5f, 0.16f);
}

OverlayCaption OverlayCaption::settingsNotice(const SettingsLinesIgnored& ignored) {
    char text[128];
    if (ignored.count == 1) {
        std::snprintf(text, sizeof text, caption("settings.ini 第 %d 行已略过"), ignored.firstLine);
    } else {
        std::snprintf(text, sizeof text, caption("settings.ini 有 %d 行已略过"), ignored.count);
    }
    return OverlayCaption(text, 0.5f, 0.16f);
}

OverlayCaption OverlayCaption::folderInUse() {
    // English in both languages: the caption font has no glyphs for a Chinese sentence yet.
    return OverlayCaption("Not saving: another copy is open", 0.5f, 0.08f);
}

OverlayCaption::OverlayCaption(std::string text, float x, float y)
    : text_(std::move(text)), x_(x), y_(y) {}

OverlayCaption::OverlayCaption(OverlayCaption&& other) noexcept
    : text_(std::move(other.text_)),
      x_(other.x_),
      y_(other.y_),
      root_(other.root_),
      box_(other.box_) {
    // The node stays under the overlay and its one retained reference passes to the new caption.
    // Without the null, both destructors would remove and release it.
    other.root_ = nullptr;
}

OverlayCaption::~OverlayCaption() {
    // Null when the caption was never attached or has been moved from. Otherwise the node leaves
    // the overlay first, then the reference taken in attach is given back.
    if (root_) {
        root_->removeFromParentAndCleanup(true);
        root_->release();
    }
}

void OverlayCaption::attach(engine::Node* overlay) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const engine::Point centre(win.width * x_, win.height * y_);
    root_ = engine::Node::create();
    root_->retain();
    root_->setVisible(false);
    engine::Label* label = engine::Label::create(text_.c_str(), "Moire.ttf", captionFontSize);
    // A text 80 points wide gives 80 + 2 × 24 = 128; one of 60 gives 108, so the minimum of 120
    // holds, as it does when there is no label.
    const float width =
        std::max(minBoxWidth, label ? label->getContentSize().width + 2 * boxMargin : 0);
    // Dark under the text, so it reads over a bright sky as well as a dark menu.
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B{0, 0, 0, 160});
    box->setContentSize(engine::Size(width, boxHeight));
    box->setPosition(engine::Point(centre.x - width / 2, centre.y - boxHeight / 2));
    box_ = engine::Rect(centre.x - width / 2, centre.y - boxHeight / 2, width, boxHeight);
    root_->addChild(box);
    if (label) {
        label->setPosition(centre);
        root_->addChild(label);
    }
    overlay->addChild(root_);
}

void OverlayCaption::placeClearOf(const engine::Node* root) {
    if (!root_)
        return;
    const float windowHeight = engine::Director::sharedDirector()->getWinSize().height;
    // Each try is measured from the box attach placed, not from the current position, so repeated
    // calls do not add up. In a window 320 high, a centred box spans 142 to 178. If a button below
    // it spans 140 to 180, the tries at 0.6 (174 to 210) and 0.4 (110 to 146) still overlap, and
    // 0.7 wins with a shift of 64. When every place is covered the shift stays 0, which also
    // undoes an earlier move.
    float shift = 0;
    for (float y : placesTried) {
        const float tried = (y - y_) * windowHeight;
        engine::Rect moved = box_;
        moved.origin.y += tried;
        if (!root || !coversButton(root, moved, false)) {
            shift = tried;
            break;
        }
    }
    root_->setPosition(engine::Point(0, shift));
}

engine::Rect OverlayCaption::box() const {
    if (!root_)
        return {};
    engine::Rect moved = box_;
    moved.origin.y += root_->getPositionY();
    return moved;
}

void OverlayCaption::setShown(bool shown) {
    if (root_)
        root_->setVisible(shown);
}

bool OverlayCaption::isShown() const {
    return root_ && root_->isVisible();
}
