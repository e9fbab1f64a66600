#pragma once

#include "scene/BurstEffect.h"

/// The fire burst of a wrecked truck: 0.2 s of emission, then idle until reset.
class littleExplosion final : public BurstEffect {
  public:
    /// An autoreleased burst of `count` particles; null when the system cannot be made.
    static littleExplosion* create(int count) {
        return BurstEffect::create<littleExplosion>(count);
    }
    littleExplosion();
};
