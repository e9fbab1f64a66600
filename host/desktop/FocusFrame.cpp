/*
 * Builds a frame from four thin colour bars under one root node and lays them around the focused
 * button. attach() must come first, since follow() does nothing without a root. Each follow() call
 * works the place out afresh from the button's world corners, so no position is remembered between
 * frames.
 */
#include "host/desktop/FocusFrame.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace {

/// Bar thickness and gap to the button's edge, points.
constexpr float thickness = 2;
constexpr float gap = 2;
constexpr engine::Color4B frameColor{255, 210, 63, 255};

}  // namespace

FocusFrame::~FocusFrame() {
    if (root_) {
        root_->removeFromParentAndCleanup(true);
        root_->release();
    }
}

void FocusFrame::attach(engine::Node* overlay) {
    root_ = engine::Node::create();
    // Holds a reference of its own, so root_ stays valid for the destructor even if the overlay
    // lets go of it first.
    root_->retain();
    root_->setVisible(false);
    for (engine::LayerColor*& bar : bars_) {
        bar = engine::LayerColor::create(frameColor);
        root_->addChild(bar);
    }
    overlay->addChild(root_);
}

void FocusFrame::follow(const engine::MenuItem* focused) {
    if (!root_)
        return;
    const bool shown = focused && focused->isRunning() && focused->isVisible();
    root_->setVisible(shown);
    if (!shown)
        return;
    const engine::Size size = focused->getContentSize();
    // Converting both corners takes the button's scale in; min and max below keep the order right
    // if it is mirrored.
    const engine::Point a = focused->convertToWorldSpace(engine::Point(0, 0));
    const engine::Point b = focused->convertToWorldSpace(engine::Point(size.width, size.height));
    // Kept inside the window, so a corner button's frame is whole.
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const float left = std::max(std::min(a.x, b.x) - gap - thickness, 0.0f);
    // This is the right bar's own left edge. A button from x 100 to 180 gives left 96 and right
    // 182, so width is 182 + 2 - 96 = 88.
    const float right = std::min(std::max(a.x, b.x) + gap, win.width - thickness);
    const float bottom = std::max(std::min(a.y, b.y) - gap - thickness, 0.0f);
    const float top = std::min(std::max(a.y, b.y) + gap, win.height - thickness);
    const float width = right + thickness - left;
    const float height = top + thickness - bottom;
    // Bottom, top, left, right.
    const engine::Point places[4] = {{left, bottom}, {left, top}, {left, bottom}, {right, bottom}};
    const engine::Size sizes[4] = {
        {width, thickness}, {width, thickness}, {thickness, height}, {thickness, height}};
    for (int i = 0; i < 4; ++i) {
        bars_[i]->setPosition(places[i]);
        bars_[i]->setContentSize(sizes[i]);
    }
}

bool FocusFrame::isShown() const {
    return root_ && root_->isVisible();
}
