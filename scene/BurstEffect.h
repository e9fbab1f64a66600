#pragma once

#include "engine/ParticleSystem.h"
#include "scene/BurstSettings.h"

/// A one-shot particle burst made in code from its table of settings: gravity mode, additive,
/// an emission rate of the particle count over one life. Each of the game's bursts is this
/// class with a table of its own.
class BurstEffect : public engine::ParticleSystemQuad {
  public:
    /// The base initialisation for `count` particles, then the table's settings; false when the
    /// base fails.
    bool initWithTotalParticles(int count) override;

  protected:
    /// `settings` is static and outlives the burst.
    explicit BurstEffect(const BurstSettings& settings) : settings_(settings) {}

    /// A new autoreleased `T` initialised for `count` particles; null when that fails.
    template <class T>
    static T* create(int count) {
        T* burst = new T();
        if (!burst->initWithTotalParticles(count)) {
            burst->release();
            return nullptr;
        }
        burst->autorelease();
        return burst;
    }

  private:
    void applySettings(int count);

    const BurstSettings& settings_;
};
