/*
 * Hands a fixed table of burst settings to the `BurstEffect` constructor; the class adds no
 * behaviour of its own.
 */
#include "scene/particleFlower.h"

namespace {

// Particles shrink from about 30 to 15 and fade out, since the end colour and its alpha are zero.
const BurstSettings starBurst = {
    .duration = 0.5f,
    .gravity = {0, 0},
    .speed = 80,
    .speedVar = 10,
    .radialAccel = -60,
    .radialAccelVar = 0,
    .tangentialAccel = 15,
    .tangentialAccelVar = 0,
    .angle = 90,
    .angleVar = 360,
    .positionInWindow = {0.5f, 0.5f},
    .posVar = {0, 0},
    .life = 1.0f,
    .lifeVar = 0.5f,
    .startSize = 30,
    .startSizeVar = 10,
    .endSize = 15,
    .endSizeVar = 0,
    .startColor = {0.5f, 0.5f, 0.5f, 1.0f},
    .startColorVar = {0, 0, 0, 0},
    .endColor = {0, 0, 0, 0},
    .endColorVar = {0, 0, 0, 0},
    .texture = "stars.png",
};

}  // namespace

particleFlower::particleFlower() : BurstEffect(starBurst) {}
