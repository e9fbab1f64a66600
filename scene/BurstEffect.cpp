/*
 * Carries a burst's table of settings over into the particle system once the base is set up for
 * the particle count. The same count then goes into the emission rate; everything else comes from
 * the table or is fixed for all bursts.
 */
#include "scene/BurstEffect.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

bool BurstEffect::initWithTotalParticles(int count) {
    if (!ParticleSystemQuad::initWithTotalParticles(count))
        return false;
    applySettings(count);
    return true;
}

void BurstEffect::applySettings(int count) {
    duration = settings_.duration;
    gravity = settings_.gravity;
    speed = settings_.speed;
    speedVar = settings_.speedVar;
    radialAccel = settings_.radialAccel;
    radialAccelVar = settings_.radialAccelVar;
    tangentialAccel = settings_.tangentialAccel;
    tangentialAccelVar = settings_.tangentialAccelVar;
    angle = settings_.angle;
    angleVar = settings_.angleVar;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // The table holds fractions, so one table suits any window: (0.5, 0.25) in a 480 × 320 window
    // gives (240, 80).
    setPosition(win.width * settings_.positionInWindow.x,
                win.height * settings_.positionInWindow.y);
    posVar = settings_.posVar;
    // The emission rate below divides by this, so a table needs a life above zero: 100 particles
    // with a life of 2 s leave at 50 a second.
    life = settings_.life;
    lifeVar = settings_.lifeVar;
    startSize = settings_.startSize;
    startSizeVar = settings_.startSizeVar;
    endSize = settings_.endSize;
    endSizeVar = settings_.endSizeVar;
    // Computed from the life just set: every particle gets emitted once over one life.
    emissionRate = static_cast<float>(count) / life;
    startColor = settings_.startColor;
    startColorVar = settings_.startColorVar;
    endColor = settings_.endColor;
    endColorVar = settings_.endColorVar;
    setTexture(engine::TextureCache::sharedTextureCache()->addImage(settings_.texture));
    blendAdditive = true;
}
