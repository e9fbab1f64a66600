#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager::addAction: no action or no target");
        return;
    }
    auto same = [action](const Entry& e) { return !e.removed && e.action == action; };
    if (std::any_of(entries_.begin(), entries_.end(), same) ||
        std::any_of(added_.begin(), added_.end(), same)) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    action->retain();
    // Started now, so moves and fades begin from the state the node has when asked.
    action->startWithTarget(target);
    // Added during an update, it runs from the next frame on; entries_ must not move now.
    (updating_ ? added_ : entries_).push_back(Entry{action, target, false});
}

void ActionManager::removeWhere(bool (*match)(const Entry&, const void*), const void* context) {
    for (Entry& e : entries_) {
        if (!e.removed && match(e, context))
            e.removed = true;
    }
    for (Entry& e : added_) {
        if (!e.removed && match(e, context))
            e.removed = true;
    }
    if (!updating_)
        compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    removeWhere([](const Entry& e, const void* a) { return e.action == a; }, action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target)
        return;
    removeWhere([](const Entry& e, const void* t) { return e.target == t; }, target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // Only the first live match goes, as one tag names one action.
    for (std::vector<Entry>* list : {&entries_, &added_}) {
        for (Entry& e : *list) {
            if (!e.removed && e.target == target && e.action->getTag() == tag) {
                e.removed = true;
                if (!updating_)
                    compact();
                return;
            }
        }
    }
}

void ActionManager::removeAll() {
    removeWhere([](const Entry&, const void*) { return true; }, nullptr);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const std::vector<Entry>* list : {&entries_, &added_}) {
        for (const Entry& e : *list) {
            if (!e.removed && e.target == target && e.action->getTag() == tag)
                return e.action;
        }
    }
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    int n = 0;
    for (const std::vector<Entry>* list : {&entries_, &added_}) {
        for (const Entry& e : *list)
            n += (!e.removed && e.target == target) ? 1 : 0;
    }
    return n;
}

int ActionManager::count() const {
    int n = 0;
    for (const std::vector<Entry>* list : {&entries_, &added_}) {
        for (const Entry& e : *list)
            n += e.removed ? 0 : 1;
    }
    return n;
}

void ActionManager::update(float dt) {
    if (updating_)
        return;
    updating_ = true;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.removed || !e.target->isRunning())
            continue;
        // Held for the step: a callback that removes its own node must not free it while
        // the rest of a sequence still works on it.
        Node* target = e.target;
        target->retain();
        e.action->step(dt);
        if (!e.removed && e.action->isDone())
            e.removed = true;
        target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    auto take = [this](std::vector<Entry>& list) {
        for (const Entry& e : list) {
            if (e.removed)
                finished_.push_back(e.action);
        }
        list.erase(
            std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }),
            list.end());
    };
    take(entries_);
    take(added_);
    entries_.insert(entries_.end(), added_.begin(), added_.end());
    added_.clear();
    // Releasing may free a node whose destructor removes more actions; that nested call only
    // queues them here, and this loop reaches them too.
    if (releasing_)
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
