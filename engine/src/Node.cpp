/*
 * Keeps a tree of reference-counted nodes in which each parent holds one reference on each child
 * and keeps the list sorted by z, then by arrival. Setters store a value and mark the local
 * transform dirty; nodeToParentTransform rebuilds it on the next read, and world transforms are
 * composed by walking up the parents. Enter, exit and cleanup pass down the tree, while actions
 * and schedules go to the Director's managers with the node as target. A visit draws negative-z
 * children, then the node, then the rest, passing the world transform through the renderer.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "VisitOrder.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Shared by all nodes and raised on each add and reorder, so it can break ties between children of
// the same z.
unsigned arrivalCounter = 0;
unsigned visitCounter = 0;
// Its address is the key of every node's per-frame update schedule.
const char updateKey = 0;

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

}  // namespace

namespace detail {

// The next node drawn gets number 1. Numbers already stored in nodes are not cleared, so a node
// that is not drawn again keeps its old one.
void resetVisitOrder() {
    visitCounter = 0;
}

}  // namespace detail

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node freed while still scheduled (removed without cleanup) must leave nothing behind
    // that the next frame would call.
    Director* director = Director::sharedDirector();
    director->getScheduler().unscheduleAll(this);
    director->getActionManager().removeAllActionsFromTarget(this);
    // A child may outlive its parent if someone else holds a reference, so its back pointer is
    // cleared before the release. No exit or cleanup handler runs here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

void Node::setPosition(Point position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Point anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    markTransformDirty();
}

// Passing false leaves the parent's flag set. That costs visit a scan but changes nothing, because
// visit tests each child's own flag again.
void Node::setCoversBelow(bool covers) {
    coversBelow_ = covers;
    if (covers && parent_)
        parent_->someChildCovers_ = true;
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
    // every upward walk, such as nodeToWorldTransform, run forever.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be its own descendant");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = ++arrivalCounter;
    // The child may have been told it covers while it had no parent to notify, so the flag is
    // picked up here.
    someChildCovers_ = someChildCovers_ || child->coversBelow_;
    // Kept in drawing order at all times, so the children list is also the visiting order.
    // The newcomer arrived last, so it goes after every child of the same z.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* other) { return z < other->getZOrder(); });
    // With children at z -1, 0, 0, 2, a newcomer at z 0 goes in at index 3, just before the 2.
    children_.insert(at, child);
    // Under a parent that is not running the child waits, and enters through the parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this)
        return;
    // Keep the child alive through its own exit handlers, which may remove it elsewhere.
    child->retain();
    if (running_ && child->running_)
        child->onExit();
    // Without cleanup the child's actions and schedules stay registered, so it can be added again
    // with them intact.
    if (cleanup)
        child->cleanup();
    // Looked up only now, since the handlers above may have changed the list or moved the child to
    // another parent. The search runs from the back, where removeAllChildrenWithCleanup takes its
    // children.
    auto it = std::find(children_.rbegin(), children_.rend(), child);
    if (it != children_.rend() && child->parent_ == this) {
        // A reverse iterator's base is one past its element, so stepping once first makes base
        // land on the child itself.
        children_.erase(std::next(it).base());
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Through the virtual removeChild, so subclasses that track their children hear of it.
    while (!children_.empty()) {
        Node* last = children_.back();
        removeChild(last, cleanup);
        // The same node still at the back means no progress was made, and the loop would otherwise
        // never end.
        if (!children_.empty() && children_.back() == last) {
            log("Node::removeAllChildrenWithCleanup: a child refused to go");
            break;
        }
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this)
        return;
    child->zOrder_ = zOrder;
    // A fresh arrival number moves the child behind its equals even when z is unchanged: with A
    // and B both at z 0, reordering A to 0 gives B, A.
    child->arrival_ = ++arrivalCounter;
    childrenNeedSort_ = true;
    sortChildren();
}

void Node::sortChildren() {
    if (!childrenNeedSort_)
        return;
    childrenNeedSort_ = false;
    // std::sort is not stable; comparing arrival as well keeps children of equal z in a fixed
    // order.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
}

// Looks at direct children only and returns the first match in drawing order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

int Node::subtreeSize() const {
    int n = 1;
    for (const Node* child : children_)
        n += child->subtreeSize();
    return n;
}

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        const float radians = rotation_ * kRadiansPerDegree;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        // Clockwise rotation with y up, then scale; the anchor point lands on position_.
        AffineTransform t;
        // At 90 degrees and scale 1 this gives a 0, b -1, c 1, d 0, so the point (1, 0) turns to
        // (0, -1), which is clockwise.
        t.a = cs * scaleX_;
        t.b = -sn * scaleX_;
        t.c = sn * scaleY_;
        t.d = cs * scaleY_;
        const float ax = anchor_.x * contentSize_.width;
        const float ay = anchor_.y * contentSize_.height;
        // For size 100 by 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the
        // translation is 200 - 2 * 50 = 100 and 100 - 2 * 25 = 50.
        t.tx = position_.x - (t.a * ax + t.c * ay);
        t.ty = position_.y - (t.b * ax + t.d * ay);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is put on the left, so a point passes through the node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

Point Node::convertToNodeSpace(Point worldPoint) const {
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Point Node::convertToWorldSpace(Point nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// The result is in the parent's space. All four corners are needed because rotation can make any
// of them the extreme: a 100 by 50 node turned by 90 degrees has a box 50 wide and 100 high.
Rect Node::boundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    const Point corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                              t.apply({0, contentSize_.height}),
                              t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: no action given");
        return nullptr;
    }
    Director::sharedDirector()->getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::sharedDirector()->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The manager call names no node, so this test keeps one node from stopping another's action.
    if (action && action->getTarget() == this) {
        Director::sharedDirector()->getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::sharedDirector()->getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::sharedDirector()->getActionManager().getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return Director::sharedDirector()->getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    // The callback captures a bare pointer to this node, so it must be unscheduled before the node
    // dies; the destructor sees to that.
    schedule([this](float dt) { update(dt); }, 0, &updateKey);
}

void Node::unscheduleUpdate() {
    unschedule(&updateKey);
}

void Node::schedule(ScheduleCallback callback, float interval, const void* key) {
    Director::sharedDirector()->getScheduler().schedule(this, std::move(callback), interval, key);
}

void Node::unschedule(const void* key) {
    Director::sharedDirector()->getScheduler().unschedule(this, key);
}

void Node::unscheduleAllSelectors() {
    Director::sharedDirector()->getScheduler().unscheduleAll(this);
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their handlers sees a running
    // parent and enters at once. The running test below then keeps it from entering twice.
    running_ = true;
    // By index: an onEnter may add children, which then enter through addChild.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->running_)
            children_[i]->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so a child added by an exit handler is not entered into a node that is
    // leaving.
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->running_)
            children_[i]->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->cleanup();
}

void Node::visit(Renderer& renderer) {
    // Hiding a node hides its whole subtree, and its descendants get no new visit number.
    if (!visible_)
        return;
    // The parent set the renderer's transform to its own world transform before visiting us.
    const AffineTransform world =
        parent_ ? renderer.transform().concat(nodeToParentTransform()) : nodeToParentTransform();
    // Covers are reported before this node or any of its children draw.
    if (someChildCovers_) {
        for (const Node* child : children_) {
            if (child->coversBelow_ && child->visible_)
                child->addCovers(renderer, world);
        }
    }
    // By index with the size re-read: a draw callback that changes the tree must not crash.
    size_t i = 0;
    // The list is sorted by z, so the loop can stop at the first child that is not negative, and
    // the last loop carries on from the same index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        renderer.setTransform(world);
        children_[i]->visit(renderer);
    }
    // Set again before the node's own drawing, because each visited child leaves its own transform
    // in the renderer.
    renderer.setTransform(world);
    visitOrder_ = ++visitCounter;
    draw(renderer);
    for (; i < children_.size(); ++i) {
        renderer.setTransform(world);
        children_[i]->visit(renderer);
    }
}

}  // namespace engine
