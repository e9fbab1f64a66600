#pragma once

#include <array>
#include <vector>

#include "engine/Touch.h"

namespace engine {

class GLView;
class Layer;
class Node;
class Scene;

/// Delivers the host's input to the layers of the running scene. A touch that begins is
/// offered to the layers that take single touches (menus), top first; the first that accepts
/// it gets its moves and its end alone. The other touches go as sets to every other touch
/// layer, top first. Accelerometer samples and the back key go to every layer that asked for
/// them. Up to kMaxTouches fingers are followed; no event allocates once the lists have grown.
/// A claimed touch that ends while input is off is still cancelled at its owner.
class TouchDispatcher {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    static constexpr int kMaxTouches = 10;

    /// Positions are host pixels, converted through `view` (null: taken as points).
    /// A null `scene` means input is off: nothing is delivered and ending touches are forgotten.
    void dispatchTouches(Phase phase, Scene* scene, int count, const int ids[], const float xs[],
                         const float ys[], const GLView* view);
    void dispatchAcceleration(Scene* scene, const Acceleration& acceleration);
    void dispatchBackKey(Scene* scene);
    /// Forgets every finger.
    void reset();
    int activeTouchCount() const;

  private:
    struct Slot {
        bool active = false;
        bool ending = false;
        /// Taken by a single-touch layer when it began: the layers' sets never see it.
        bool claimed = false;
        /// The claiming layer, retained until the touch ends so it cannot dangle; it gets the
        /// touch's events only while it still takes touches in the scene shown.
        Layer* owner = nullptr;
        Touch touch;
    };
    enum class Want { Touch, Accelerometer, Keypad };

    void collect(Node* node, Want want);
    void collectLayers(Scene* scene, Want want);
    void releaseLayers();
    bool stillWants(const Layer* layer, Want want) const;
    bool isCollected(const Layer* layer) const;
    Slot* findSlot(int id);
    void began(Slot& slot);
    void deliverToOwner(Phase phase, Slot& slot);
    /// Cancels the touch at its owner, if any, and frees the slot.
    void dropSlot(Slot& slot);
    void freeSlot(Slot& slot);
    void deliverSet(Phase phase);

    std::array<Slot, kMaxTouches> slots_;
    std::vector<Layer*> layers_;  ///< in drawing order, retained during one event
    TouchSet set_;
    bool dispatching_ = false;
};

}  // namespace engine
