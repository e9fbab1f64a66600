#pragma once

#include "engine/ParticleSystem.h"

/// The star burst where a reward is picked up: 0.5 s of emission, replayed by `resetSystem`.
class particleFlower : public engine::ParticleSystemQuad {
  public:
    /// An autoreleased burst of `count` particles; null when the system cannot be made.
    static particleFlower* create(int count);
    bool initWithTotalParticles(int count) override;
};
