/*
 * Turns host input into calls on the layers of a scene. Each event gathers the interested layers
 * in drawing order, retains them, walks them backwards so the topmost comes first, and releases
 * them at the end. A finger keeps one slot from its beginning to its end, and the slot remembers
 * whether a layer claimed it. Claimed touches go straight to their owner, while the rest are
 * gathered in one set and delivered after the loop over the fingers. The dispatching flag turns
 * away events that arrive while another is being delivered.
 */
#include "TouchDispatcher.h"

#include <algorithm>

#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

// Children with a negative z order are drawn before their parent and the others after it, so the
// layer is added between the two loops. This relies on the children being sorted: z orders -1, 0,
// 2 give the first child, the node, then the other two.
void TouchDispatcher::collect(Node* node, Want want) {
    if (!node->isRunning())
        return;
    // Touches need the whole chain visible; keys and samples reach hidden layers too.
    if (want == Want::Touch && !node->isVisible())
        return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        collect(children[i], want);
    if (Layer* layer = dynamic_cast<Layer*>(node); layer && stillWants(layer, want)) {
        layers_.push_back(layer);
    }
    for (; i < children.size(); ++i)
        collect(children[i], want);
}

void TouchDispatcher::collectLayers(Scene* scene, Want want) {
    layers_.clear();
    if (scene)
        collect(scene, want);
    // Handlers may remove layers from the tree; the references keep them valid until the
    // event has been delivered.
    for (Layer* layer : layers_)
        layer->retain();
}

void TouchDispatcher::releaseLayers() {
    for (Layer* layer : layers_)
        layer->release();
    layers_.clear();
}

// Asked once while collecting and again just before delivery, because an earlier handler in the
// same event may have changed the answer. The second time only the layer's own visibility is
// checked, not that of its parents.
bool TouchDispatcher::stillWants(const Layer* layer, Want want) const {
    if (!layer->isRunning())
        return false;
    switch (want) {
        case Want::Touch:
            return layer->isTouchEnabled() && layer->isVisible();
        case Want::Accelerometer:
            return layer->isAccelerometerEnabled();
        case Want::Keypad:
            return layer->isKeypadEnabled();
    }
    return false;
}

bool TouchDispatcher::isCollected(const Layer* layer) const {
    return std::find(layers_.begin(), layers_.end(), layer) != layers_.end();
}

TouchDispatcher::Slot* TouchDispatcher::findSlot(int id) {
    for (Slot& slot : slots_) {
        // Free slots hold a default touch whose id could match a real one, so the active flag has
        // to be checked too.
        if (slot.active && slot.touch.getId() == id)
            return &slot;
    }
    return nullptr;
}

void TouchDispatcher::dispatchTouches(Phase phase, Scene* scene, int count, const int ids[],
                                      const float xs[], const float ys[], const GLView* view) {
    if (count <= 0)
        return;
    if (!ids || !xs || !ys) {
        log("Touch event with %d touches but no positions ignored", count);
        return;
    }
    // A nested event would rebuild the layer list and the touch set while the outer call is still
    // walking them.
    if (dispatching_) {
        log("Touch event delivered from inside a touch handler ignored");
        return;
    }
    const bool ending = phase == Phase::Ended || phase == Phase::Cancelled;
    dispatching_ = true;
    if (!scene) {
        // Input is off, but a menu that claimed a finger is still told it went, or it would
        // wait for it for ever and refuse every later press.
        if (ending) {
            for (int k = 0; k < count; ++k) {
                if (Slot* slot = findSlot(ids[k]))
                    dropSlot(*slot);
            }
        }
        dispatching_ = false;
        return;
    }
    // Collected once for the whole event, so all its fingers are matched against the same list of
    // layers.
    collectLayers(scene, Want::Touch);
    set_.clear();
    for (int k = 0; k < count; ++k) {
        const Point pixels(xs[k], ys[k]);
        const Point location = view ? view->pixelsToPoints(pixels) : pixels;
        Slot* slot = findSlot(ids[k]);
        if (phase == Phase::Began) {
            // A second beginning means the end of the first touch was never seen. Its slot is
            // freed before the search below, so this finger finds room even when all the others
            // are taken.
            if (slot) {
                log("Touch %d began twice; the first one is cancelled", ids[k]);
                dropSlot(*slot);
            }
            auto free =
                std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.active; });
            if (free == slots_.end()) {
                log("Touch %d ignored: more than %d fingers", ids[k], kMaxTouches);
                continue;
            }
            free->active = true;
            free->touch = Touch(ids[k], location, location);
            began(*free);
            continue;
        }
        // Moves and ends of fingers never seen (began while input was off) are dropped.
        if (!slot || slot->ending)
            continue;
        // The slot's last location becomes the previous one: a finger going from 10 to 14 carries
        // both values.
        slot->touch = Touch(ids[k], location, slot->touch.getLocation());
        slot->ending = ending;
        if (slot->claimed) {
            deliverToOwner(phase, *slot);
        } else {
            set_.push_back(&slot->touch);
        }
    }
    deliverSet(phase);
    // Slots are freed only after the set has gone out, because the set holds pointers to the
    // touches inside them.
    if (ending) {
        for (Slot& slot : slots_) {
            if (slot.active && slot.ending)
                freeSlot(slot);
        }
    }
    releaseLayers();
    dispatching_ = false;
}

// Offers the touch to the single-touch layers from the top down and stops at the first that
// accepts. If none does, the touch joins the set, which is delivered later with the event's other
// unclaimed fingers.
void TouchDispatcher::began(Slot& slot) {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        Layer* layer = *it;
        if (!layer->wantsTargetedTouches() || !stillWants(layer, Want::Touch))
            continue;
        if (layer->touchBegan(&slot.touch)) {
            slot.claimed = true;
            assignRetained(slot.owner, layer);
            return;
        }
    }
    set_.push_back(&slot.touch);
}

void TouchDispatcher::deliverToOwner(Phase phase, Slot& slot) {
    Layer* owner = slot.owner;
    // The owner was lost earlier, but the slot stays claimed, so the rest of the touch ends here
    // and never reaches the set.
    if (!owner)
        return;
    // An owner that left the scene, was hidden or switched touch off loses the touch: it
    // hears a cancel once, and the touch still goes to no one else.
    if (!isCollected(owner)) {
        // The slot lets go of its owner first, which keeps a second cancel from being sent. The
        // reference is released only after the call, so the layer outlives its own handler.
        slot.owner = nullptr;
        owner->touchCancelled(&slot.touch);
        owner->release();
        return;
    }
    switch (phase) {
        case Phase::Moved:
            owner->touchMoved(&slot.touch);
            break;
        case Phase::Ended:
            owner->touchEnded(&slot.touch);
            break;
        case Phase::Cancelled:
            owner->touchCancelled(&slot.touch);
            break;
        case Phase::Began:
            break;
    }
}

void TouchDispatcher::dropSlot(Slot& slot) {
    if (Layer* owner = slot.owner) {
        slot.owner = nullptr;
        owner->touchCancelled(&slot.touch);
        owner->release();
    }
    freeSlot(slot);
}

void TouchDispatcher::freeSlot(Slot& slot) {
    // The slot is emptied before the release, so a layer destroyed by it is no longer named in any
    // field of this slot.
    Layer* owner = slot.owner;
    slot = Slot();
    if (owner)
        owner->release();
}

// Unlike a claimed touch, the set is not used up by the first layer: each one that still takes
// touches gets the same set.
void TouchDispatcher::deliverSet(Phase phase) {
    if (set_.empty())
        return;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        Layer* layer = *it;
        if (layer->wantsTargetedTouches() || !stillWants(layer, Want::Touch))
            continue;
        switch (phase) {
            case Phase::Began:
                layer->touchesBegan(set_);
                break;
            case Phase::Moved:
                layer->touchesMoved(set_);
                break;
            case Phase::Ended:
                layer->touchesEnded(set_);
                break;
            case Phase::Cancelled:
                layer->touchesCancelled(set_);
                break;
        }
    }
}

void TouchDispatcher::dispatchAcceleration(Scene* scene, const Acceleration& acceleration) {
    if (!scene || dispatching_)
        return;
    dispatching_ = true;
    collectLayers(scene, Want::Accelerometer);
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (stillWants(*it, Want::Accelerometer))
            (*it)->didAccelerate(acceleration);
    }
    releaseLayers();
    dispatching_ = false;
}

void TouchDispatcher::dispatchBackKey(Scene* scene) {
    if (!scene || dispatching_)
        return;
    dispatching_ = true;
    collectLayers(scene, Want::Keypad);
    // A handler may switch the key off on other layers or ask for another scene; each layer
    // is asked again just before its turn.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if (stillWants(*it, Want::Keypad))
            (*it)->keyBackClicked();
    }
    releaseLayers();
    dispatching_ = false;
}

// Owners are released without hearing a cancel, unlike in dropSlot.
void TouchDispatcher::reset() {
    for (Slot& slot : slots_)
        freeSlot(slot);
    layers_.clear();
    set_.clear();
}

int TouchDispatcher::activeTouchCount() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.active; }));
}

}  // namespace engine
