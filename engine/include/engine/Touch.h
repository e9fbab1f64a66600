#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

/// One finger. Locations are in GL points: origin at the lower left of the window.
class Touch {
  public:
    Touch() = default;
    Touch(int id, Point location, Point previous)
        : id_(id), location_(location), previous_(previous) {}
    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }

  private:
    int id_ = 0;
    Point location_;
    Point previous_;
};

/// The touches of one event.
using TouchSet = std::vector<Touch*>;

/// One accelerometer sample, in g along the device axes.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

}  // namespace engine
