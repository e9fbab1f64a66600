#pragma once

#include <vector>

#include "engine/WalkableList.h"

namespace engine {

class Action;
class Node;

/// Runs actions of nodes. Actions of paused targets (not in the running scene) wait.
class ActionManager {
  public:
    ActionManager();
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);
    /// Actions waiting or running.
    int count() const;
    /// Stops and releases every action (the director's purge).
    void removeAll();

  private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    /// Drops the removed entries, then stops and releases their actions.
    void compact();

    WalkableList<Entry> entries_;
    std::vector<Action*> finished_;
    bool releasing_ = false;
};

}  // namespace engine
