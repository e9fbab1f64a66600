#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

/// A quad particle system in gravity mode. All particles live in a fixed array made by
/// `initWithTotalParticles`; updating and drawing allocate nothing. Particles are emitted
/// in the system's parent space, so they stay behind when the system moves.
class ParticleSystemQuad : public Node {
  public:
    /// From an XML property-list description (asset name). Null, with a log line, when the
    /// file is missing or broken.
    static ParticleSystemQuad* create(const char* plistFile);
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    /// Room for `count` particles; subclasses then apply their settings.
    virtual bool initWithTotalParticles(int count);
    bool initWithFile(const char* plistFile);

    /// Starts emitting again from an empty system.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return particleCount_; }
    int getTotalParticles() const { return static_cast<int>(particles_.size()); }

    // Settings (seconds, points, degrees; duration -1 = forever).
    float duration = -1;
    Point gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float angle = 0, angleVar = 0;
    Point posVar;
    float life = 1, lifeVar = 0;
    float startSize = 1, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  ///< -1: keep the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float emissionRate = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar, endColor{1, 1, 1, 1}, endColorVar;
    bool blendAdditive = false;
    bool autoRemoveOnFinish = false;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    void update(float dt) override;
    void draw(Renderer& renderer) override;
    void onEnter() override;

    struct Particle {
        Point pos, start, dir;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, timeToLive;
    };
    const Particle* particles() const { return particles_.data(); }

  private:
    void addParticle();
    /// Uniform in [-1, 1] from the system's own generator.
    float random11();

    std::vector<Particle> particles_;
    int particleCount_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    Texture2D* texture_ = nullptr;
    unsigned seed_ = 0x2545F491u;
};

}  // namespace engine
