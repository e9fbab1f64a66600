#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. `step` receives the frame's dt; an action is
/// done when it has run its course and is then removed by the action manager. `stop` must not
/// touch the target: it may run after the target is gone.
class Action : public Ref {
  public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// A fresh copy that has not started (sequences and repeats need one per run).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    /// True from `startWithTarget` (a node's runAction) until `stop`. An action that is not
    /// running may be run again and starts over, so a holder that retains it can reuse it.
    bool isRunning() const { return target_ != nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

/// An action with a fixed duration in seconds; `update` receives the progress 0..1.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Progress 0..1 (1 exactly on the last step).
    virtual void update(float t) = 0;
    float elapsed() const { return static_cast<float>(elapsed_); }
    /// Seconds run so far, unrounded (repeats carry the part beyond the duration over).
    double elapsedSeconds() const { return elapsed_; }

    /// Frame times add up with rounding; an action within this many seconds of its end is done.
    static constexpr double kTimeTolerance = 1e-6;

  protected:
    /// A negative or non-numeric duration is logged and taken as 0.
    explicit FiniteTimeAction(float duration);
    float duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

}  // namespace engine
