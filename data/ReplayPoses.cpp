/*
 * Packs truck poses into a compact byte stream, unpacks them again and blends between them for
 * playback. `reserve` sets up the room, each `add` appends one pose as changes from the one
 * before, and the finished bytes with their count go to `decodePoses`. The writer remembers the
 * rounded values the reader will rebuild, not the exact ones it was given, so rounding errors do
 * not add up along the stream. `poseAt` then reads the decoded list at any time between poses.
 */
#include "data/ReplayPoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/ReplayBytes.h"

namespace {

constexpr float kPositionScale = 1;  // whole points
constexpr float kAngleScale = 100;   // centiradians
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

/// Rounds into what a varint of 32 bits holds; a truck far outside any level is clamped.
std::int32_t quantize(float value, float scale) {
    const float scaled = std::round(value * scale);
    // Must come before the clamp: a NaN would pass through `std::clamp` unchanged, and converting
    // it to an integer is undefined.
    if (!std::isfinite(scaled))
        return 0;
    return static_cast<std::int32_t>(std::clamp(scaled, -1e9f, 1e9f));
}

// Folds an angle into one turn and stores it in 256ths: -π/2 is -0.25 turns, taking the floor away
// makes it 0.75, and the byte is 192. A value just under a full turn can round to 256, which the
// mask wraps to 0, the same direction.
std::uint8_t turnByte(float angle) {
    float turns = angle / kTwoPi;
    turns -= std::floor(turns);
    if (!std::isfinite(turns))
        turns = 0;
    return static_cast<std::uint8_t>(static_cast<int>(std::lround(turns * 256)) & 0xFF);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Between two angles the short way round, so a wheel that wraps does not spin back.
float lerpAngle(float a, float b, float t) {
    // From 6.2 to 0.1 the plain difference is -6.1, but the remainder is about +0.18, so the wheel
    // goes on forward through the wrap.
    float d = std::remainder(b - a, kTwoPi);
    return a + d * t;
}

}  // namespace

void ReplayPoseWriter::reserve(std::size_t poses) {
    buffer_.allocate(poses * replayPoses::maxPoseBytes);
    size_ = 0;
    count_ = 0;
    overflowed_ = false;
    // The decoder starts its sums at zero too, so the first pose's changes are its full values.
    lastX_ = lastY_ = lastAngle_ = 0;
    for (std::int32_t& offset : lastOffset_)
        offset = 0;
}

void ReplayPoseWriter::add(const GhostPose& pose) {
    if (overflowed_)
        return;
    // Writes go straight after the last whole pose, but count for nothing until `size_` moves on
    // below.
    replayBytes::Sink sink(buffer_.data() + size_, buffer_.capacity() - size_);
    const std::int32_t x = quantize(pose.x, kPositionScale);
    const std::int32_t y = quantize(pose.y, kPositionScale);
    const std::int32_t angle = quantize(pose.angle, kAngleScale);
    // Differences of values within ±1e9 fit 32 bits.
    sink.signedVarint(static_cast<std::int32_t>(static_cast<std::int64_t>(x) - lastX_));
    sink.signedVarint(static_cast<std::int32_t>(static_cast<std::int64_t>(y) - lastY_));
    sink.signedVarint(static_cast<std::int32_t>(static_cast<std::int64_t>(angle) - lastAngle_));
    // Offsets from the decoded chassis position, as the reader will add them.
    const float decodedX = static_cast<float>(x) / kPositionScale;
    const float decodedY = static_cast<float>(y) / kPositionScale;
    const float offsets[4] = {pose.wheelX[0] - decodedX, pose.wheelY[0] - decodedY,
                              pose.wheelX[1] - decodedX, pose.wheelY[1] - decodedY};
    std::int32_t nextOffset[4];
    if (count_ == 0) {
        // The first pose says where the wheels are; later ones only how they move.
        for (int i = 0; i < 4; ++i) {
            nextOffset[i] = quantize(offsets[i], 1);
            sink.signedVarint(nextOffset[i]);
        }
    } else {
        unsigned nibbles = 0;
        for (int i = 0; i < 4; ++i) {
            // Only 4 bits are left for a change, so a jump is spread out: from 20 to 35 the stream
            // steps to 27, 34 and then 35.
            const std::int32_t change = std::clamp(quantize(offsets[i], 1) - lastOffset_[i], -8, 7);
            nextOffset[i] = lastOffset_[i] + change;
            // The mask keeps the low four bits of the two's complement value, so -3 is stored as
            // 13.
            nibbles |= (static_cast<unsigned>(change) & 0xF) << (4 * i);
        }
        sink.u16(static_cast<std::uint16_t>(nibbles));
    }
    for (int w = 0; w < 2; ++w)
        sink.u8(turnByte(pose.wheelAngle[w]));
    if (sink.overflowed()) {
        overflowed_ = true;
        return;
    }
    // State moves on only once the whole pose fitted, so after an overflow the bytes and count
    // still describe the poses before it.
    for (int i = 0; i < 4; ++i)
        lastOffset_[i] = nextOffset[i];
    size_ += sink.size();
    ++count_;
    lastX_ = x;
    lastY_ = y;
    lastAngle_ = angle;
}

bool decodePoses(const unsigned char* bytes, std::size_t size, std::uint32_t count,
                 std::vector<GhostPose>& out) {
    out.clear();
    // A count the bytes can not hold is refused before anything is allocated for it.
    if (count > size / replayPoses::minPoseBytes)
        return false;
    out.reserve(count);
    replayBytes::Source source(bytes, size);
    // Summed in 64 bits, because the changes in damaged bytes can add up past 32.
    std::int64_t x = 0, y = 0, angle = 0;
    std::int32_t offset[4] = {};
    for (std::uint32_t i = 0; i < count; ++i) {
        x += source.signedVarint();
        y += source.signedVarint();
        angle += source.signedVarint();
        GhostPose pose;
        pose.x = static_cast<float>(x) / kPositionScale;
        pose.y = static_cast<float>(y) / kPositionScale;
        pose.angle = static_cast<float>(angle) / kAngleScale;
        if (i == 0) {
            for (std::int32_t& first : offset)
                first = source.signedVarint();
        } else {
            const unsigned nibbles = source.u16();
            for (int k = 0; k < 4; ++k) {
                const int change = static_cast<int>((nibbles >> (4 * k)) & 0xF);
                // Undoes the writer's mask: 13 is 8 or more, so it becomes -3.
                offset[k] += change >= 8 ? change - 16 : change;
            }
        }
        for (int w = 0; w < 2; ++w) {
            pose.wheelX[w] = pose.x + static_cast<float>(offset[2 * w]);
            pose.wheelY[w] = pose.y + static_cast<float>(offset[2 * w + 1]);
            pose.wheelAngle[w] = static_cast<float>(source.u8()) / 256 * kTwoPi;
        }
        // One check covers all reads of this pose, before it is kept.
        if (source.failed()) {
            out.clear();
            return false;
        }
        out.push_back(pose);
    }
    // Bytes left over mean that the count and the data disagree, so the whole stream is refused.
    if (!source.atEnd()) {
        out.clear();
        return false;
    }
    return true;
}

GhostPose poseAt(const std::vector<GhostPose>& poses, float seconds) {
    const float at = std::max(seconds, 0.0f) / replayPoses::poseSeconds;
    // Written as a negated comparison so that a NaN time also gives the last pose. Past this test
    // `index + 1` exists: with poses 0.25 s apart, 0.6 s is position 2.4, which blends poses 2 and
    // 3 with `t` 0.4.
    if (!(at < static_cast<float>(poses.size() - 1)))
        return poses.back();
    const std::size_t index = static_cast<std::size_t>(at);
    const GhostPose& a = poses[index];
    const GhostPose& b = poses[index + 1];
    const float t = at - static_cast<float>(index);
    GhostPose pose;
    pose.x = lerp(a.x, b.x, t);
    pose.y = lerp(a.y, b.y, t);
    // The stream does not fold the chassis angle into one turn as it does the wheels', so a plain
    // blend keeps full flips.
    pose.angle = lerp(a.angle, b.angle, t);
    for (int w = 0; w < 2; ++w) {
        pose.wheelX[w] = lerp(a.wheelX[w], b.wheelX[w], t);
        pose.wheelY[w] = lerp(a.wheelY[w], b.wheelY[w], t);
        pose.wheelAngle[w] = lerpAngle(a.wheelAngle[w], b.wheelAngle[w], t);
    }
    return pose;
}
