#pragma once

#include "bots/CargoCatch.h"
#include "bots/RoadMap.h"
#include "engine/Types.h"

class mainSceneLayer;
class RoadPlanner;

/// Drives the running level the way a player would: it holds the right or the left half of
/// the screen and tilts the device, through the director's touch and accelerometer entries,
/// and never changes bodies or game state itself. It stands the truck under the chute and
/// waits until all the cargo has settled, then keeps to a speed the road ahead allows
/// (crests, hollows, steps) and tilts against tipping. It reads only the scene and has no
/// clock or random numbers of its own, so equal runs get equal input.
class Autopilot {
  public:
    /// What the autopilot is doing in the level it last saw.
    enum class Phase { loading, driving, finished };
    /// The half of the screen it holds: the right drives, the left brakes and reverses.
    enum class Pedal { none, throttle, brake };

    /// The ground of the level, as the autopilot looks at it.
    using RoadMap = ::RoadMap;

    /// How the chassis lies against the road in one frame.
    struct Attitude {
        float angle = 0;         ///< chassis, radians counter-clockwise
        float spin = 0;          ///< rad/s, counter-clockwise
        float reference = 0;     ///< the angle it should have: the road's, radians
        bool airborne = false;   ///< neither wheel nor chassis touches anything
        float clearance = 1e6f;  ///< the cab's lowest front corner above the road, points
    };

    /// Decides this frame's input for `layer` and hands it to the director. Call once per
    /// frame, before the frame runs. A layer other than the last one starts afresh.
    void update(mainSceneLayer& layer);
    /// Lifts the finger and levels the device, e.g. when the game layer has gone.
    void release();

    /// The accelerometer x (g) that counters tipping, or 0 when the chassis is fine. A
    /// sample of x sets the chassis spin to about −x·π rad/s, so the values stay small.
    static double tiltAgainstTipping(const Attitude& attitude);

    Phase phase() const { return phase_; }
    Pedal pedal() const { return pedal_; }
    /// The tilt held this frame, g.
    double tilt() const { return tilt_; }
    /// The speed aimed for this frame, m/s (0 while loading).
    float targetSpeed() const { return targetSpeed_; }
    /// Frames spent loading before the drive began.
    int loadingFrames() const { return loadingFrames_; }

  private:
    void restart(const mainSceneLayer& layer);
    /// Stands the truck where the chute's goods land; true once all of them have settled.
    bool load(const mainSceneLayer& layer);
    bool cargoSettled(const mainSceneLayer& layer);
    void drive(const mainSceneLayer& layer, RoadPlanner& road);
    /// Frees a truck that has stopped making headway; false when it is not stuck.
    bool unstick(const mainSceneLayer& layer);
    /// Holds the pedal that brings the motors to `speed` (m/s, negative backwards).
    void keepSpeed(const mainSceneLayer& layer, float speed, bool mayReverse);
    void hold(Pedal pedal);
    void holdTilt(double x);
    engine::Point fingerPoint(Pedal pedal) const;

    const mainSceneLayer* layer_ = nullptr;  ///< only compared, never followed
    RoadMap map_;                            ///< of `layer_`'s level
    Phase phase_ = Phase::loading;
    Pedal pedal_ = Pedal::none;
    int pedalFrames_ = 0;  ///< frames the current pedal has been held (or released)
    double tilt_ = 0;
    float targetSpeed_ = 0;
    int loadingFrames_ = 0;
    CargoCatch catch_;
    int goodsSeen_ = 0;
    bool chuteKnown_ = false;
    float catchX_ = 0;        ///< level x the truck waits at while loading
    engine::Point chuteLip_;  ///< lower end of the chute, level points
    int stuckFrames_ = 0;     ///< frames since the truck last made headway
    float progressX_ = 0;     ///< where it last made headway, level points
};
