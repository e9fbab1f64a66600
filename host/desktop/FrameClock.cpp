#include "host/desktop/FrameClock.h"

#include <algorithm>
#include <cmath>

double FrameClock::step(double realSeconds) {
    owed_ += std::max(0.0, realSeconds);
    if (std::fabs(owed_ - kFrame) <= kSlack) {
        owed_ -= kFrame;
        return kFrame;
    }
    const long grid = std::max(0L, std::lround(owed_ * kStepsPerSecond));
    // A quotient of whole numbers, so ten steps are exactly 1.0 / 60.
    const double seconds = static_cast<double>(grid) / kStepsPerSecond;
    owed_ -= seconds;
    return seconds;
}
