#pragma once

#include "engine/Types.h"

/// The settings of a one-shot particle burst made in code. Seconds, points, degrees;
/// colours as 0..1 floats.
struct BurstSettings {
    float duration;
    engine::Point gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    float tangentialAccel, tangentialAccelVar;
    float angle, angleVar;
    /// Where the burst starts, in fractions of the window size.
    engine::Point positionInWindow;
    engine::Point posVar;
    float life, lifeVar;
    float startSize, startSizeVar;
    float endSize, endSizeVar;
    engine::Color4F startColor, startColorVar, endColor, endColorVar;
    const char* texture;  ///< asset file name, fetched through the texture cache
};
