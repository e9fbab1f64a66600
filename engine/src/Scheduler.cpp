#include "engine/Scheduler.h"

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
    if (Entry* old =
            entries_.findLive([&](const Entry& e) { return e.target == target && e.key == key; })) {
        if (!entries_.walking()) {
            old->callback = std::move(callback);
            old->interval = period;
            old->elapsed = 0;
            return;
        }
        // The old callback may be the one running now; it must outlive its own call.
        old->removed = true;
    }
    entries_.add(Entry{target, std::move(callback), period, 0, key, false});
}

void Scheduler::unschedule(Node* target, const void* key) {
    entries_.markRemoved([&](const Entry& e) { return e.target == target && e.key == key; });
    entries_.compact();
}

void Scheduler::unscheduleAll(Node* target) {
    entries_.markRemoved([target](const Entry& e) { return e.target == target; });
    entries_.compact();
}

void Scheduler::clear() {
    entries_.markRemoved([](const Entry&) { return true; });
    entries_.compact();
}

bool Scheduler::isScheduled(const Node* target, const void* key) const {
    return entries_.findLive([&](const Entry& e) { return e.target == target && e.key == key; });
}

void Scheduler::update(double dt) {
    const bool walked = entries_.walk([this, dt](Entry& e) {
        if (e.target && !e.target->isRunning())
            return;
        if (e.interval <= 0) {
            fire(e, dt);
            return;
        }
        e.elapsed += dt;
        // A long frame fires a short timer several times; each firing keeps the left-over.
        while (e.elapsed >= e.interval - kTolerance) {
            e.elapsed -= e.interval;
            fire(e, e.interval);
            if (e.removed || (e.target && !e.target->isRunning()))
                break;
        }
    });
    if (walked)
        entries_.compact();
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

int Scheduler::count() const {
    return entries_.countLive();
}

}  // namespace engine
