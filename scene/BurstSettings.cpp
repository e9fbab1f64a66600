/*
 * Copies a burst's plain settings into a particle system and derives the rest: position from the
 * window size, emission rate from count and life, texture from the cache.
 */
#include "scene/BurstSettings.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

void applyBurstSettings(engine::ParticleSystemQuad& system, const BurstSettings& settings,
                        int count) {
    system.duration = settings.duration;
    system.gravity = settings.gravity;
    system.speed = settings.speed;
    system.speedVar = settings.speedVar;
    system.radialAccel = settings.radialAccel;
    system.radialAccelVar = settings.radialAccelVar;
    system.tangentialAccel = settings.tangentialAccel;
    system.tangentialAccelVar = settings.tangentialAccelVar;
    system.angle = settings.angle;
    system.angleVar = settings.angleVar;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // The fractions are scaled by the window size at the time of the call, so (0.5, 0.5) on a 480
    // by 320 window gives (240, 160); a later size change does not move the burst.
    system.setPosition(win.width * settings.positionInWindow.x,
                       win.height * settings.positionInWindow.y);
    system.posVar = settings.posVar;
    system.life = settings.life;
    system.lifeVar = settings.lifeVar;
    system.startSize = settings.startSize;
    system.startSizeVar = settings.startSizeVar;
    system.endSize = settings.endSize;
    system.endSizeVar = settings.endSizeVar;
    // Computed from the life just set: every particle gets emitted once over one life.
    system.emissionRate = static_cast<float>(count) / system.life;
    system.startColor = settings.startColor;
    system.startColorVar = settings.startColorVar;
    system.endColor = settings.endColor;
    system.endColorVar = settings.endColorVar;
    system.setTexture(engine::TextureCache::sharedTextureCache()->addImage(settings.texture));
    system.blendAdditive = true;
}
