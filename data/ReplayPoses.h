#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/ReplayBytes.h"

/// Where the truck was: chassis and wheel centres in level points, angles in counter-clockwise
/// radians (the physics' own).
struct GhostPose {
    float x = 0, y = 0, angle = 0;
    float wheelX[2] = {}, wheelY[2] = {}, wheelAngle[2] = {};
};

/// The pose stream: one pose every `poseSeconds` of level time, the first at the first frame.
/// Each pose: chassis x and y in points and the chassis angle in centiradians, each a signed
/// varint of the change since the last pose; then, in the first pose, the wheels' centre
/// offsets from the chassis in points (left x, left y, right x, right y; signed varints), and
/// in every later one two bytes of four 4-bit signed changes
/// (-8..7 points) of the wheels' centre offsets from the chassis (left x, left y, right x,
/// right y; low nibble first), which catch up over later poses after a bigger jump; then each
/// wheel's angle as a byte, 256ths of a turn. A ghost needs no finer.
namespace replayPoses {
inline constexpr float poseSeconds = 0.25f;
/// Bytes a pose takes at most.
inline constexpr std::size_t maxPoseBytes = 3 * 5 + 4 * 5 + 2;
/// Bytes a pose takes at least.
inline constexpr std::size_t minPoseBytes = 3 + 2 + 2;
}  // namespace replayPoses

/// Encodes poses into a buffer sized once; no allocation after `reserve`.
class ReplayPoseWriter {
  public:
    /// Room for `poses` poses; clears what was written.
    void reserve(std::size_t poses);
    void add(const GhostPose& pose);

    const unsigned char* bytes() const { return buffer_.data(); }
    std::size_t size() const { return size_; }
    std::uint32_t count() const { return count_; }
    bool overflowed() const { return overflowed_; }

  private:
    replayBytes::Room buffer_;
    std::size_t size_ = 0;
    std::uint32_t count_ = 0;
    bool overflowed_ = false;
    std::int32_t lastX_ = 0, lastY_ = 0, lastAngle_ = 0;
    std::int32_t lastOffset_[4] = {};  ///< wheel offsets as the reader has them
};

/// Decodes exactly `count` poses from `size` bytes into `out` (replaced); false, with `out`
/// empty, when the bytes are not that many whole poses. Allocates at most one pose per byte.
bool decodePoses(const unsigned char* bytes, std::size_t size, std::uint32_t count,
                 std::vector<GhostPose>& out);

/// The pose at `seconds` of level time, between the two poses around it; the last one past
/// the end. `poses` must not be empty.
GhostPose poseAt(const std::vector<GhostPose>& poses, float seconds);
