#include "host/desktop/OverlayCaption.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/Captions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "host/desktop/KeyBindings.h"

namespace {

constexpr float captionFontSize = 20;
/// The dark box behind the text, points: at least this wide, this much wider than the text.
constexpr float minBoxWidth = 120;
constexpr float boxMargin = 24;
constexpr float boxHeight = 36;

}  // namespace

OverlayCaption OverlayCaption::pause() {
    return OverlayCaption("paused", 0.5f, 0.5f);
}

OverlayCaption OverlayCaption::watching(const KeyBindings& bindings) {
    std::string key = bindings.keyNames(DesktopControl::back);
    key = key.substr(0, key.find(" / "));
    if (key.empty())
        return OverlayCaption(caption("回放"), 0.5f, 0.16f);
    char text[128];
    std::snprintf(text, sizeof text, caption("回放  %s 返回"), key.c_str());
    return OverlayCaption(text, 0.5f, 0.16f);
}

OverlayCaption OverlayCaption::folderInUse() {
    // English in both languages: the caption font has no glyphs for a Chinese sentence yet.
    return OverlayCaption("Not saving: another copy is open", 0.5f, 0.08f);
}

OverlayCaption::OverlayCaption(std::string text, float x, float y)
    : text_(std::move(text)), x_(x), y_(y) {}

OverlayCaption::OverlayCaption(OverlayCaption&& other) noexcept
    : text_(std::move(other.text_)), x_(other.x_), y_(other.y_), root_(other.root_) {
    other.root_ = nullptr;
}

OverlayCaption::~OverlayCaption() {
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
    const float width =
        std::max(minBoxWidth, label ? label->getContentSize().width + 2 * boxMargin : 0);
    // Dark under the text, so it reads over a bright sky as well as a dark menu.
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B{0, 0, 0, 160});
    box->setContentSize(engine::Size(width, boxHeight));
    box->setPosition(engine::Point(centre.x - width / 2, centre.y - boxHeight / 2));
    root_->addChild(box);
    if (label) {
        label->setPosition(centre);
        root_->addChild(label);
    }
    overlay->addChild(root_);
}

void OverlayCaption::setShown(bool shown) {
    if (root_)
        root_->setVisible(shown);
}

bool OverlayCaption::isShown() const {
    return root_ && root_->isVisible();
}
