#pragma once

#include "bots/CargoCatch.h"

#ifdef AUTOPILOT_TUNING
#include <cstdlib>
#endif

namespace autopilot {

/// How the autopilot drives; lengths in level points, speeds in m/s, angles in radians.
struct Driving {
    int touchId = 0;  ///< the one finger it uses

    // Loading.
    /// Goods this slow count as still; loading ends by `loading`.
    float settledSpeed = 0.25f;
    float settledSpin = 1.5f;
    CargoCatch::Rule loading = {.goodsExpected = 1, .calmFrames = 20, .patience = 300};
    /// Goods leave the chute's lower end at about this speed along it.
    float chuteSpeed = 3.0f;
    /// The truck moves to the catching place at most this fast, `shuntGain` m/s for each
    /// metre it is off, and stops within `CargoCatch::tolerance` points.
    float shuntSpeed = 1.0f;
    float shuntGain = 1.5f;

    // The road.
    /// Sampled this far apart, from behind the rear wheel to this far ahead of it.
    float sampleStep = 4;
    float behind = 64;
    float lookAhead = 640;
    /// Each sample looks for ground at most this far above the previous one, so decks and
    /// overhangs above the road are not taken for it.
    float headroom = 80;
    /// Slopes and bends are judged over this length of road.
    float window = 32;

    // Speed.
    /// Fastest speed aimed for; the motors reach about 6.5 m/s. Below their top speed: the
    /// hollows of the later levels throw a load met flat out, and every level leaves the time.
    float cruise = 5.8f;
    /// Over a crest the cargo stays down while v²·curvature stays below this share of g.
    float crestGrip = 0.45f;
    /// Hollows: the road turning up by `sag` or more over the truck's length is taken at
    /// `sagSpeed`, easing in from `sagStart`.
    float sagStart = 0.25f;
    float sag = 0.55f;
    float sagSpeed = 3.5f;
    /// A fall of more than `ledge` within `ledgeRun` is a step, taken at `ledgeSpeed`.
    float ledge = 14;
    float ledgeRun = 16;
    float ledgeSpeed = 3.0f;
    /// A rise of more than `stepRise` within `stepRun` is a step up, met at `stepSpeed` so
    /// the jolt leaves the cargo in the bed.
    float stepRise = 7;
    float stepRun = 8;
    float stepSpeed = 2.5f;
    /// Deceleration planned with, m/s².
    float braking = 2.5f;
    /// Slowest target while driving, so the plan never stalls the truck.
    float crawl = 1.2f;

    // Pedal.
    /// How far the motors may lag or lead the target (rad/s) before a pedal is pressed.
    float throttleBand = 0.4f;
    float brakeBand = 1.0f;
    /// A pedal is kept at least this many frames, so the touches do not flicker.
    int minHold = 3;
    /// Not `progress` further for `stuckKickAfter` frames, the truck counts as stuck: it
    /// touches afresh every `kickEvery` frames, and after `stuckBackAfter` frames it backs
    /// off at `backSpeed` for `backFrames`.
    float progress = 32;
    int stuckKickAfter = 60;
    int kickEvery = 30;
    int stuckBackAfter = 240;
    float backSpeed = 1.5f;
    int backFrames = 120;

    // Tilt.
    /// The chassis is steered back towards the road's angle once it is this far off (half
    /// of it in the air), at `tipGain` rad/s per radian off, `maxSpin` at most.
    float tipAngle = 0.25f;
    float tipGain = 3.0f;
    float maxSpin = 1.5f;
    /// The cab's nose closer than this to the road is lifted at `noseLift` rad/s.
    float noseClearance = 8;
    float noseLift = 1.0f;
    /// The road's angle under the truck is fitted this far beyond both wheels.
    float wheelMargin = 16;
    /// In the air the truck lines up with the road this many seconds ahead.
    float landingLead = 0.35f;
};

#ifdef AUTOPILOT_TUNING
/// The table with the `AP_` variables of the environment in place of its values, for tuning.
inline Driving tuned() {
    Driving d;
    auto get = [](const char* name, float& v) {
        if (const char* e = getenv(name))
            v = static_cast<float>(atof(e));
    };
    get("AP_CRUISE", d.cruise);
    get("AP_CREST", d.crestGrip);
    get("AP_LEDGESPEED", d.ledgeSpeed);
    get("AP_SAG", d.sag);
    get("AP_SAGSPEED", d.sagSpeed);
    get("AP_SAGSTART", d.sagStart);
    get("AP_BRAKING", d.braking);
    get("AP_TIP", d.tipAngle);
    get("AP_TIPGAIN", d.tipGain);
    get("AP_MAXSPIN", d.maxSpin);
    get("AP_NOSE", d.noseClearance);
    get("AP_NOSELIFT", d.noseLift);
    get("AP_CHUTE", d.chuteSpeed);
    get("AP_SETTLED", d.settledSpeed);
    return d;
}
inline const Driving kDriving = tuned();
#else
inline constexpr Driving kDriving;
#endif

/// Acceleration of gravity in the game's world, m/s².
inline constexpr float kGravity = 10;

}  // namespace autopilot
