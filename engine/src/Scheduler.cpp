#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s add up to a little less than 1 s in floating point; a timer must
// still fire on the sixtieth.
constexpr double kTolerance = 1e-6;

}  // namespace

void Scheduler::schedule(Node* target, ScheduleCallback callback, float interval, const void* key) {
    if (!callback) {
        log("Scheduler::schedule: no callback given");
        return;
    }
    double period = interval;
    if (!(period >= 0) || std::isinf(period)) {
        log("Scheduler::schedule: bad interval %f, using every frame", double(interval));
        period = 0;
    }
    for (Entry& e : added_) {
        if (!e.removed && e.target == target && e.key == key) {
            e.callback = std::move(callback);
            e.interval = period;
            e.elapsed = 0;
            return;
        }
    }
    for (Entry& e : entries_) {
        if (e.removed || e.target != target || e.key != key)
            continue;
        if (!updating_) {
            e.callback = std::move(callback);
            e.interval = period;
            e.elapsed = 0;
            return;
        }
        // The old callback may be the one running now; it must outlive its own call.
        e.removed = true;
        break;
    }
    Entry entry{target, std::move(callback), period, 0, key, false};
    if (updating_) {
        added_.push_back(std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(Node* target, const void* key) {
    for (Entry& e : entries_) {
        if (e.target == target && e.key == key)
            e.removed = true;
    }
    for (Entry& e : added_) {
        if (e.target == target && e.key == key)
            e.removed = true;
    }
    if (!updating_)
        compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target)
            e.removed = true;
    }
    for (Entry& e : added_) {
        if (e.target == target)
            e.removed = true;
    }
    if (!updating_)
        compact();
}

void Scheduler::clear() {
    for (Entry& e : entries_)
        e.removed = true;
    for (Entry& e : added_)
        e.removed = true;
    if (!updating_)
        compact();
}

bool Scheduler::isScheduled(const Node* target, const void* key) const {
    auto live = [&](const Entry& e) { return !e.removed && e.target == target && e.key == key; };
    return std::any_of(entries_.begin(), entries_.end(), live) ||
           std::any_of(added_.begin(), added_.end(), live);
}

void Scheduler::update(double dt) {
    if (updating_)
        return;
    updating_ = true;
    // Entries scheduled from callbacks go to added_, so entries_ never moves under us and
    // the reference below stays valid.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.removed || (e.target && !e.target->isRunning()))
            continue;
        if (e.interval <= 0) {
            fire(e, dt);
            continue;
        }
        e.elapsed += dt;
        // A long frame fires a short timer several times; each firing keeps the left-over.
        while (e.elapsed >= e.interval - kTolerance) {
            e.elapsed -= e.interval;
            fire(e, e.interval);
            if (e.removed || (e.target && !e.target->isRunning()))
                break;
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::fire(Entry& e, double dt) {
    // Held for the call: a callback that removes its own node must not free it under itself.
    Node* target = e.target;
    if (target)
        target->retain();
    e.callback(static_cast<float>(dt));
    if (target)
        target->release();
}

void Scheduler::compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
        entries_.end());
    for (Entry& e : added_) {
        if (!e.removed)
            entries_.push_back(std::move(e));
    }
    added_.clear();
}

int Scheduler::count() const {
    int n = 0;
    for (const Entry& e : entries_)
        n += e.removed ? 0 : 1;
    for (const Entry& e : added_)
        n += e.removed ? 0 : 1;
    return n;
}

}  // namespace engine
