#pragma once

struct LevelSnapshot;
class RoadMap;
struct TruckBodies;

/// The autopilot's look at the road from behind the truck to far ahead of it, sampled as far
/// as it is read: the ground's height, and the road as a wheel rolls over it, which bridges
/// gaps narrower than the wheel and rounds steps off; from it, the speed the road allows.
/// Made afresh each frame, on the stack: it holds no heap memory. Level points.
class RoadPlanner {
  public:
    static constexpr int capacity = 256;

    /// The road of `map`'s level from `from`, starting `groundY` high, for wheels of
    /// `radius`; `layer` and `map` outlive it.
    RoadPlanner(const LevelSnapshot& attempt, const RoadMap& map, float from, float groundY,
                float radius);

    int count() const { return count_; }
    float xAt(int i) const;
    /// The sample nearest to `x`, within the profile.
    int indexAt(float x) const;

    float ground(int i);
    /// Under the wheel: its centre's height less its radius.
    float height(int i);
    /// Slope over the window starting at sample i (radians, up is positive); level across
    /// an open pit.
    float slope(int i);
    /// Angle of the straight line that fits the road between `fromX` and `toX` best.
    float fitSlope(float fromX, float toX);
    /// The speed the road allows at sample i, on its own, m/s.
    float speedAllowedAt(int i);
    /// The speed to aim for now (m/s): the least of what every stretch ahead allows, raised
    /// by what braking from here to it takes; never below a crawl.
    float plannedSpeed(float rearX, float frontX);
    /// Height of the chassis' lowest corner ahead of the front wheel above the ground.
    float noseClearance(const TruckBodies& truck);

  private:
    static constexpr float kUnmeasured = 10;

    int span() const;
    /// Samples the ground up to sample i. Each sample looks no higher than `headroom` above
    /// the ground before it, so it is found in order.
    void sampleTo(int i);
    /// Finds the wheel's road up to sample i: it rests on the highest ground within its
    /// radius. Ground missing is so far down that it never counts as the highest.
    void settleTo(int i);

    const LevelSnapshot& attempt_;
    const RoadMap& map_;
    float start_;  ///< x of the first sample
    int count_ = 0;
    float radius_;
    int reach_ = 0;  ///< samples within a wheel's radius
    float lift_[capacity];
    float reference_;  ///< the last ground found
    int hillHint_ = -1;
    int sampled_ = 0;  ///< samples of ground_ found so far
    int settled_ = 0;  ///< samples of height_ found so far
    float ground_[capacity];
    float height_[capacity];
    float slopes_[capacity];  ///< kUnmeasured where not yet read
};
