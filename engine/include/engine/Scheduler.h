#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/WalkableList.h"

namespace engine {

/// Runs per-frame and periodic callbacks. A periodic callback fires when its accumulated
/// time reaches the interval (within a microsecond, so 60 frames of 1/60 s make 1 s) and
/// keeps the left-over time. Callbacks of nodes that are not running wait.
class Scheduler {
  public:
    void schedule(Node* target, ScheduleCallback callback, float interval, const void* key);
    void unschedule(Node* target, const void* key);
    void unscheduleAll(Node* target);
    /// Forgets every callback (the director's purge).
    void clear();
    bool isScheduled(const Node* target, const void* key) const;
    /// Advances every callback by dt seconds. Callbacks may (un)schedule during the update.
    void update(double dt);
    /// Callbacks waiting or running.
    int count() const;

  private:
    struct Entry {
        Node* target;
        ScheduleCallback callback;
        double interval;
        double elapsed;
        const void* key;
        bool removed;
    };
    void fire(Entry& entry, double dt);

    WalkableList<Entry> entries_;
};

}  // namespace engine
