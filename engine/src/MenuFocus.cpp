#include "engine/MenuFocus.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace engine {

namespace {

/// Lateral distance counts this much more than distance along the move, so the item straight
/// ahead wins over a nearer one off to the side.
constexpr float lateralWeight = 2.0f;
/// From the window's edge the first row met wins; sideways distance only breaks ties.
constexpr float edgeLateralWeight = 0.001f;
/// Items less than this far ahead (points) count as level with the origin, not ahead of it.
constexpr float minimumAhead = 1.0f;

Point unit(MenuFocus::Direction direction) {
    switch (direction) {
        case MenuFocus::Direction::up:
            return Point(0, 1);
        case MenuFocus::Direction::down:
            return Point(0, -1);
        case MenuFocus::Direction::left:
            return Point(-1, 0);
        case MenuFocus::Direction::right:
            return Point(1, 0);
    }
    return Point(0, 0);
}

Point centreOf(const MenuItem* item) {
    const Size size = item->getContentSize();
    return item->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

}  // namespace

MenuFocus::~MenuFocus() {
    clear();
}

void MenuFocus::collect(Node* node, bool menuLive) {
    if (!node->isVisible())
        return;
    auto* item = dynamic_cast<MenuItem*>(node);
    if (item) {
        const MenuItem::FocusRole role = item->focusRole();
        if (role == MenuItem::FocusRole::skip)
            return;
        // Only an item that its menu would press by touch; the items inside a toggle are
        // pressed through the toggle.
        if (menuLive && item->isEnabled() && dynamic_cast<Menu*>(item->getParent())) {
            const Size win = Director::sharedDirector()->getWinSize();
            const Point centre = centreOf(item);
            const bool onWindow =
                centre.x >= 0 && centre.x <= win.width && centre.y >= 0 && centre.y <= win.height;
            candidates_.push_back({item, centre, onWindow, role == MenuItem::FocusRole::last,
                                   role == MenuItem::FocusRole::start});
        }
        return;
    }
    if (auto* menu = dynamic_cast<Menu*>(node))
        menuLive = menu->isEnabled() && menu->isTouchEnabled();
    for (Node* child : node->getChildren())
        collect(child, menuLive);
}

MenuFocus::MoveResult MenuFocus::move(Node* root, Direction direction) {
    candidates_.clear();
    if (root)
        collect(root, false);
    const Size win = Director::sharedDirector()->getWinSize();
    const Point d = unit(direction);

    // The move starts at the focused item if it is still there, brought back onto the window
    // if it scrolled away; otherwise at the edge the move leads away from.
    Point origin(win.width / 2 - d.x * win.width / 2, win.height / 2 - d.y * win.height / 2);
    origin = Point(origin.x - d.x, origin.y - d.y);
    const MenuItem* from = nullptr;
    float weight = edgeLateralWeight;
    for (const Candidate& c : candidates_) {
        if (c.item == focused_) {
            from = c.item;
            weight = lateralWeight;
            origin = Point(std::fmin(std::fmax(c.centre.x, -1.0f), win.width + 1),
                           std::fmin(std::fmax(c.centre.y, -1.0f), win.height + 1));
        }
    }

    if (!from) {
        if (MenuItem* start = startCandidate()) {
            candidates_.clear();
            focus(start);
            return MoveResult::moved;
        }
    }

    // A move out of an item's lane (its height across a sideways move, its width across an
    // upward or downward one) counts as straight ahead.
    float lane = 0;
    if (from) {
        const Size size = from->getContentSize();
        lane = (d.x != 0 ? size.height : size.width) / 2;
    }
    // [0] the ordinary items, [1] those kept for last.
    MenuItem* best[2] = {nullptr, nullptr};
    float bestScore[2] = {0, 0};
    MenuItem* laneLast = nullptr;
    float laneLastAhead = 0;
    float laneOrdinaryAhead = -1;
    bool beyond = false;
    for (const Candidate& c : candidates_) {
        if (c.item == from)
            continue;
        const float dx = c.centre.x - origin.x;
        const float dy = c.centre.y - origin.y;
        const float ahead = dx * d.x + dy * d.y;
        if (ahead < minimumAhead)
            continue;
        if (!c.onWindow) {
            beyond = beyond || !c.last;
            continue;
        }
        const float lateral = std::fabs(dx * d.y - dy * d.x);
        if (from && lateral <= lane) {
            if (c.last && (!laneLast || ahead < laneLastAhead)) {
                laneLast = c.item;
                laneLastAhead = ahead;
            } else if (!c.last && (laneOrdinaryAhead < 0 || ahead < laneOrdinaryAhead)) {
                laneOrdinaryAhead = ahead;
            }
        }
        const float score = ahead + weight * lateral;
        const int kind = c.last ? 1 : 0;
        if (!best[kind] || score < bestScore[kind]) {
            best[kind] = c.item;
            bestScore[kind] = score;
        }
    }
    candidates_.clear();
    // An item kept for last is reached straight along its own row or column, or when nothing
    // else (not even a page beyond the edge) lies that way.
    MenuItem* chosen = nullptr;
    if (laneLast && (laneOrdinaryAhead < 0 || laneLastAhead < laneOrdinaryAhead)) {
        chosen = laneLast;
    } else {
        chosen = best[0] ? best[0] : beyond ? nullptr : best[1];
    }
    if (chosen) {
        focus(chosen);
        return MoveResult::moved;
    }
    return beyond ? MoveResult::beyondEdge : MoveResult::none;
}

bool MenuFocus::reachable(const MenuItem* item, Node* root) {
    candidates_.clear();
    if (root)
        collect(root, false);
    bool found = false;
    for (const Candidate& c : candidates_)
        found = found || (c.item == item && c.onWindow);
    candidates_.clear();
    return found;
}

MenuItem* MenuFocus::startCandidate() const {
    for (const Candidate& c : candidates_) {
        if (c.start && c.onWindow)
            return c.item;
    }
    return nullptr;
}

void MenuFocus::refresh(Node* root) {
    if (!focused_ || reachable(focused_, root))
        return;
    candidates_.clear();
    if (root)
        collect(root, false);
    MenuItem* start = startCandidate();
    candidates_.clear();
    if (start) {
        focus(start);
    } else {
        clear();
    }
}

bool MenuFocus::press(Node* root) {
    if (!focused_ || !reachable(focused_, root))
        return move(root, Direction::down) == MoveResult::moved;
    // Kept alive through a callback that takes it off the screen.
    MenuItem* item = focused_;
    item->retain();
    item->activateByFocus();
    item->release();
    return true;
}

void MenuFocus::focus(MenuItem* item) {
    if (item == focused_)
        return;
    // An item whose scene has gone keeps the look it had.
    if (focused_ && focused_->isRunning())
        focused_->unselected();
    assignRetained(focused_, item);
    if (focused_)
        focused_->selected();
}

void MenuFocus::clear() {
    if (focused_ && focused_->isRunning())
        focused_->unselected();
    releaseAndClear(focused_);
}

}  // namespace engine
