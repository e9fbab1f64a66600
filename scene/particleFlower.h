#pragma once

#include "scene/BurstEffect.h"

/// The star burst where a reward is picked up: 0.5 s of emission, replayed by `resetSystem`.
class particleFlower final : public BurstEffect {
  public:
    /// An autoreleased burst of `count` particles; null when the system cannot be made.
    static particleFlower* create(int count) { return BurstEffect::create<particleFlower>(count); }
    particleFlower();
};
