/*
 * Turns frame times into progress from 0 to 1: each step adds its seconds to the elapsed time and
 * passes the elapsed fraction of the duration to update, until isDone sees the end within a small
 * tolerance.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(duration) {
    // Written as a negation so that NaN is caught as well as negative durations.
    if (!(duration >= 0)) {
        log("Action: bad duration %f, using 0", double(duration));
        duration_ = 0;
    }
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void FiniteTimeAction::step(float dt) {
    firstStep_ = false;
    elapsed_ += dt;
    // The last step lands on 1 exactly, whatever rounding the frame times carried.
    const float t = isDone() || duration_ <= 0
                        ? 1.0f
                        : std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    update(t);
}

bool FiniteTimeAction::isDone() const {
    return elapsed_ >= double(duration_) - kTimeTolerance;
}

}  // namespace engine
