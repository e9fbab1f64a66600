/*
 * Supplies the burst effect base class with one constant set of fire settings and adds no
 * behaviour of its own. Particles end at size zero and fully transparent, with no variance on
 * either, so they dwindle away instead of vanishing abruptly.
 */
#include "scene/littleExplosion.h"

namespace {

const BurstSettings fireBurst = {
    .duration = 0.2f,
    .gravity = {1.15f, 1.58f},
    .speed = 50,
    .speedVar = 120,
    .radialAccel = 0,
    .radialAccelVar = 0,
    .tangentialAccel = 0,
    .tangentialAccelVar = 0,
    .angle = 90,
    .angleVar = 360,
    .positionInWindow = {0.5f, 0},
    .posVar = {50, 40},
    .life = 0.592f,
    .lifeVar = 0.329f,
    .startSize = 30,
    .startSizeVar = 64,
    .endSize = 0,
    .endSizeVar = 0,
    .startColor = {1.0f, 0.46f, 0.0f, 1.0f},
    .startColorVar = {0.0f, 0.1f, 0.3f, 0.2f},
    .endColor = {0, 0, 0, 0},
    .endColorVar = {0, 0, 0, 0},
    .texture = "fire.png",
};

}  // namespace

littleExplosion::littleExplosion() : BurstEffect(fireBurst) {}
