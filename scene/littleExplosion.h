#pragma once

#include "engine/ParticleSystem.h"

/// The fire burst of a wrecked truck: 0.2 s of emission, then idle until reset.
class littleExplosion : public engine::ParticleSystemQuad {
  public:
    /// An autoreleased burst of `count` particles; null when the system cannot be made.
    static littleExplosion* create(int count);
    bool initWithTotalParticles(int count) override;
};
