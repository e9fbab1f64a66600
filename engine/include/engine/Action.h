#pragma once

#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. `step` receives the frame's dt; an action is
/// done when it has run its course and is then removed by the action manager.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// A fresh copy that has not started (sequences and repeats need one per run).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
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

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

/// Runs actions of nodes. Actions of paused targets (not in the running scene) wait.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);
    int count() const;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
};

}  // namespace engine
