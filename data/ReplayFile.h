#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The replay file: one attempt at a level, enough to play it again and to draw its ghost.
/// Little-endian; a fixed header, then the event stream, then the pose stream:
///
///     0  "MVRP"            4  u16 format version   6  u16 header bytes (104; 96 in version 2)
///     8  u32 CRC-32 of every byte from offset 12 to the end
///     12 u32 event bytes   16 u32 pose bytes   20 u32 frames   24 u32 poses
///     28 char[16] game version (NUL padded)
///     44 u8 level, u8 truck, u8 wheels, u8 time cards (bit 0 product 32, bit 1 product 33)
///     48 u32 level data digest   52 u16[3] lrand48 state at the level's start
///     58 u16 width, u16 height (logical points)
///     62 u8 result, u8 fail reason, u8 goods delivered, u8 0
///     66 i32 score   70 i32 seconds left   74 f32 chassis x, f32 chassis y (level points)
///     82 f32[3] seconds to a quarter, half and three quarters of the level (< 0: not reached)
///     94 u16 0
///     96 u64 the physics fingerprint at the result (`PhysicsFingerprint`); not in version 2
///
/// The streams are described in ReplayEvents.h and ReplayPoses.h.
namespace replayFormat {
inline constexpr unsigned char magic[4] = {'M', 'V', 'R', 'P'};
inline constexpr std::uint16_t version = 3;
inline constexpr std::size_t headerBytes = 104;
/// Version 2 is still read and played: its header stops before the fingerprint.
inline constexpr std::uint16_t versionWithoutFingerprint = 2;
inline constexpr std::size_t headerBytesWithoutFingerprint = 96;
/// A reader refuses anything longer: 30 minutes of frames of every kind fit several times.
inline constexpr std::size_t maxFileBytes = 4u << 20;
inline constexpr int gameVersionBytes = 16;
inline constexpr int splitCount = 3;
}  // namespace replayFormat

/// How an attempt began: everything a playback needs to build the same level.
struct ReplayStart {
    std::string gameVersion;  ///< at most 15 bytes are kept
    int level = 0;            ///< 1..50
    int truck = 0;            ///< `GameState::activeTruck` (0..255)
    int wheels = 0;           ///< `GameState::activeWheel` (0..255)
    bool timeCard32 = false;
    bool timeCard33 = false;
    std::uint32_t levelDigest = 0;
    std::uint16_t randomState[3] = {};
    int widthPoints = 0;
    int heightPoints = 0;
    bool operator==(const ReplayStart&) const = default;
};

/// How an attempt ended, as the result screen saw it.
struct ReplayOutcome {
    int result = 0;      ///< `GameManager::levelResult`
    int failReason = 0;  ///< `GameManager::failReason`
    int score = 0;
    int secondsLeft = 0;
    int goodsDelivered = 0;
    float chassisX = 0;  ///< level points
    float chassisY = 0;
    bool operator==(const ReplayOutcome&) const = default;
};

/// One whole replay in memory; the streams stay encoded.
struct Replay {
    ReplayStart start;
    ReplayOutcome outcome;
    std::uint32_t frames = 0;  ///< frame loop runs from the first to the result
    float splits[replayFormat::splitCount] = {-1, -1, -1};
    std::vector<unsigned char> events;
    std::vector<unsigned char> poses;
    std::uint32_t poseCount = 0;
    /// The physics fingerprint at the result; empty in a version 2 file, which is written
    /// back as one.
    std::optional<std::uint64_t> fingerprint;
};

/// What reading a replay gave: the replay, or one line saying what is wrong.
struct ReplayRead {
    Replay replay;
    std::string error;     ///< empty when the replay is good
    bool missing = false;  ///< the file does not exist
    bool ok() const { return error.empty(); }
};

/// The whole file for `replay` in `out` (replaced).
void encodeReplay(const Replay& replay, std::vector<unsigned char>& out);
/// Checks and reads `size` bytes. Any input is safe: nothing is read past `size`, nothing
/// longer than the input is allocated, and every stream is decoded once to check it.
ReplayRead decodeReplay(const unsigned char* bytes, std::size_t size);
/// Reads and decodes the file at `path` (a regular file only).
ReplayRead readReplayFile(const std::string& path);
/// True when `candidate` should replace `kept` as a level's best: a higher score, or the
/// same score with more time left.
bool beatsReplay(const ReplayOutcome& candidate, const ReplayOutcome& kept);
