#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() {
    // Room for the actions that end in one frame, so that ending them allocates nothing.
    finished_.reserve(64);
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager::addAction: no action or no target");
        return;
    }
    if (entries_.findLive([action](const Entry& e) { return e.action == action; })) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    action->retain();
    // Started now, so moves and fades begin from the state the node has when asked.
    action->startWithTarget(target);
    entries_.add(Entry{action, target, false});
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    entries_.markRemoved([action](const Entry& e) { return e.action == action; });
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target)
        return;
    entries_.markRemoved([target](const Entry& e) { return e.target == target; });
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // Only the first live match goes, as one tag names one action.
    if (Entry* found = entries_.findLive(
            [&](const Entry& e) { return e.target == target && e.action->getTag() == tag; })) {
        found->removed = true;
        compact();
    }
}

void ActionManager::removeAll() {
    entries_.markRemoved([](const Entry&) { return true; });
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* found = entries_.findLive(
        [&](const Entry& e) { return e.target == target && e.action->getTag() == tag; });
    return found ? found->action : nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return entries_.countLive([target](const Entry& e) { return e.target == target; });
}

int ActionManager::count() const {
    return entries_.countLive();
}

void ActionManager::update(float dt) {
    const bool walked = entries_.walk([dt](Entry& e) {
        if (!e.target->isRunning())
            return;
        // Held for the step: a callback that removes its own node must not free it while
        // the rest of a sequence still works on it.
        Node* target = e.target;
        target->retain();
        e.action->step(dt);
        if (!e.removed && e.action->isDone())
            e.removed = true;
        target->release();
    });
    if (walked)
        compact();
}

void ActionManager::compact() {
    entries_.compact([this](const Entry& e) { finished_.push_back(e.action); });
    // Releasing may free a node whose destructor removes more actions; that nested call only
    // queues them here, and this loop reaches them too.
    if (releasing_ || entries_.walking())
        return;
    releasing_ = true;
    for (size_t i = 0; i < finished_.size(); ++i) {
        Action* action = finished_[i];
        // stop() must not touch the target: it may already be gone.
        action->stop();
        action->release();
    }
    finished_.clear();
    releasing_ = false;
}

}  // namespace engine
