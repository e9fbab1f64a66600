/*
 * Shows a fixed word on a dark box in the middle of the window. attach builds the nodes hidden,
 * and setShown then only switches their visibility; until attach has run, setShown does nothing
 * and isShown is false. The destructor detaches root_ before it gives back the reference taken in
 * attach.
 */
#include "host/desktop/PauseCaption.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"

namespace {

constexpr const char* captionText = "paused";
constexpr float captionFontSize = 20;
/// The dark box behind the text, points.
constexpr float boxWidth = 120;
constexpr float boxHeight = 36;

}  // namespace

PauseCaption::~PauseCaption() {
    if (root_) {
        root_->removeFromParentAndCleanup(true);
        root_->release();
    }
}

void PauseCaption::attach(engine::Node* overlay) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    root_ = engine::Node::create();
    root_->retain();
    root_->setVisible(false);
    // Dark under the text, so it reads over a bright sky as well as a dark menu.
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B{0, 0, 0, 160});
    box->setContentSize(engine::Size(boxWidth, boxHeight));
    // Half of the space left over goes on each side: in a window 480 wide the box starts at (480 -
    // 120) / 2 = 180.
    box->setPosition(engine::Point((win.width - boxWidth) / 2, (win.height - boxHeight) / 2));
    root_->addChild(box);
    if (engine::Label* label = engine::Label::create(captionText, "Moire.ttf", captionFontSize)) {
        label->setPosition(engine::Point(win.width / 2, win.height / 2));
        root_->addChild(label);
    }
    overlay->addChild(root_);
}

void PauseCaption::setShown(bool shown) {
    if (root_)
        root_->setVisible(shown);
}

bool PauseCaption::isShown() const {
    return root_ && root_->isVisible();
}
