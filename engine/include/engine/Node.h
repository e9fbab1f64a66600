#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;

/// A callback run by the scheduler with the elapsed time in seconds.
using ScheduleCallback = std::function<void(float)>;

/// The base of the scene graph. Position is the anchor point in the parent's space (points);
/// rotation is clockwise degrees. Children are owned: addChild retains, removal releases.
/// Children with z < 0 are drawn before the node's own `draw`, the rest after it;
/// equal z keeps the order of arrival.
class Node : public Ref {
  public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Geometry.
    Point getPosition() const { return position_; }
    virtual void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// Anchor in fractions of the content size; (0.5, 0.5) for sprites, (0, 0) otherwise.
    Point getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Point anchor);
    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    float getRotation() const { return rotation_; }
    void setRotation(float degreesClockwise);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }

    // Colour and opacity; drawn nodes (sprites, labels, items) apply them.
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }

    // Tree.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    /// Removes and releases; with cleanup the child's actions and schedules stop too, without
    /// it they wait and go on if the child is added again. Children stay in drawing order.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    /// Nodes in this subtree including itself (tests and reports).
    int subtreeSize() const;

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Point convertToNodeSpace(Point worldPoint) const;
    Point convertToWorldSpace(Point nodePoint) const;
    /// Bounding box in the parent's space.
    Rect boundingBox() const;

    // Actions: the node is the target; runAction retains the action until it ends.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // Scheduling. Schedules of a node that is not in the running scene wait until it is.
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// Calls `callback` every `interval` seconds (0 = every frame); `key` identifies it for
    /// unschedule, and scheduling the same key again replaces it. Left-over time carries over
    /// to the next period; the callback receives the frame time (every frame) or the interval.
    void schedule(ScheduleCallback callback, float interval, const void* key);
    template <class T>
    void schedule(void (T::*method)(float), float interval) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, interval, methodKey(method));
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(methodKey(method));
    }
    void unschedule(const void* key);
    void unscheduleAllSelectors();

    // Life in the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    /// Stops actions and schedules of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing.
    /// Transforms, draws negative-z children, `draw`, then the rest. Expects the renderer's
    /// transform to be the parent's world transform (a node without parent starts afresh).
    virtual void visit(Renderer& renderer);
    /// The node's own drawing, in its own space.
    virtual void draw(Renderer& renderer) {}
    /// Marks a node whose opaque drawing hides what its earlier siblings draw under it, so
    /// that the parent tells the renderer before it draws them (large opaque pictures).
    void setCoversBelow(bool covers);
    /// Tells `renderer` what the node will hide once drawn; `parentWorld` is its parent's
    /// world transform. Nothing by default.
    virtual void addCovers(Renderer& renderer, const AffineTransform& parentWorld) const {}
    /// Order in which the last frame visited this node (touch priority: later = on top).
    unsigned visitOrder() const { return visitOrder_; }

  protected:
    template <class M>
    static const void* methodKey(M method) {
        // Member pointers are not convertible to void*; their bytes identify them well enough
        // for one node's own callbacks.
        static_assert(sizeof(M) >= sizeof(void*));
        const void* key;
        __builtin_memcpy(&key, &method, sizeof(key));
        return key;
    }
    void markTransformDirty() { transformDirty_ = true; }

    Point position_;
    Point anchor_;
    Size contentSize_;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    int tag_ = -1;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    unsigned visitOrder_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenNeedSort_ = false;
    bool coversBelow_ = false;
    bool someChildCovers_ = false;

  private:
    void sortChildren();

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace engine
