#pragma once

#include <vector>

#include "engine/Types.h"

class mainSceneLayer;
struct b2Vec2;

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

    /// Where the level's ground lies, gathered once a level so that a look at the road
    /// searches neither the hill line nor the world's bodies from the start: the module
    /// edges filed by the stretch of level they reach into. Its answers are the world's own,
    /// to the bit, so the autopilot decides as it would with the world's ray casts.
    class RoadMap {
      public:
        /// Gathers the ground of `layer`'s level, which every look after it then reads.
        void build(const mainSceneLayer& layer);
        /// Height of the road at `x`: the hill line, or a module on it, ignoring anything
        /// above `ceiling`; far below the level where there is neither. Level points.
        /// `hillHint` is the hill vertex the last look found (negative for none), so looks
        /// along the road in order step only a vertex or two.
        float heightAt(const mainSceneLayer& layer, float x, float ceiling, int& hillHint) const;

      private:
        /// A module edge in the body's frame, and the box the broad phase keeps around it
        /// in the world's (metres).
        struct Edge {
            float x1, y1, x2, y2;
            bool oneSided;
            float left, bottom, right, top;
        };
        float hillHeightAt(const mainSceneLayer& layer, float x, int& hint) const;
        /// Height (metres) where the ray from `from` down to `to` first meets a module;
        /// false when it meets none.
        bool castDown(const mainSceneLayer& layer, const b2Vec2& from, const b2Vec2& to,
                      float& hit) const;

        std::vector<Edge> edges_;
        /// Edges by stretch: those of stretch b are bucketed_[first_[b]] to before
        /// bucketed_[first_[b + 1]].
        std::vector<int> first_;
        std::vector<int> bucketed_;
        float origin_ = 0;         ///< level x where stretch 0 starts, points
        bool worldRay_ = false;    ///< modules the map cannot hold: the world casts the rays
        bool hillRising_ = false;  ///< hill vertices in order of x, so a look can walk them
    };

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
    struct Road;

    void restart(const mainSceneLayer& layer);
    /// Stands the truck where the chute's goods land; true once all of them have settled.
    bool load(const mainSceneLayer& layer);
    bool cargoSettled(const mainSceneLayer& layer);
    void drive(const mainSceneLayer& layer, Road& road);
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
    int calmFrames_ = 0;    ///< frames in a row with every item at rest
    int waitedFrames_ = 0;  ///< frames since the last item dropped
    int goodsSeen_ = 0;
    bool chuteKnown_ = false;
    float catchX_ = 0;        ///< level x the truck waits at while loading
    engine::Point chuteLip_;  ///< lower end of the chute, level points
    int stuckFrames_ = 0;     ///< frames since the truck last made headway
    float progressX_ = 0;     ///< where it last made headway, level points
};
