#pragma once

#include <vector>

#include "data/ReplayFile.h"
#include "data/ReplayPoses.h"
#include "engine/Node.h"

namespace engine {
class Texture2D;
}

/// The ghost of a level's best run: its chassis and wheels, half transparent, where the
/// recorded run had them at the same level time. Pictures only: no bodies, no collisions,
/// nothing simulated. Draws the chassis in one draw call and both wheels in another, and
/// allocates nothing after it is made. A child of the game layer, in level points.
class GhostTruck : public engine::Node {
  public:
    /// The ghost of `best`; null (with a log line) when its poses can not be decoded or its
    /// pictures are missing. Autoreleased.
    static GhostTruck* create(const Replay& best);
    ~GhostTruck() override;

    using engine::Node::init;
    bool init(const Replay& best);
    /// Moves the ghost to the recorded pose at `seconds` of level time.
    void showAt(float seconds);
    /// The recorded run's times to a quarter, half and three quarters of the level (negative:
    /// not reached).
    const float* splits() const { return splits_; }
    /// The seconds the recorded run had left on the clock at its result.
    int secondsLeft() const { return secondsLeft_; }
    const GhostPose& pose() const { return pose_; }

    void draw(engine::Renderer& renderer) override;

    /// How opaque the ghost is (0..255).
    static constexpr unsigned char alpha = 128;

  private:
    std::vector<GhostPose> poses_;
    GhostPose pose_;
    float splits_[replayFormat::splitCount] = {-1, -1, -1};
    int secondsLeft_ = 0;
    engine::Texture2D* chassis_ = nullptr;  ///< retained
    engine::Texture2D* wheel_ = nullptr;    ///< retained
};
