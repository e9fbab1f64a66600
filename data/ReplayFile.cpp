/*
 * Turns one attempt into the bytes of a replay file and back, and ranks two attempts. Encoding
 * writes the header field by field, copies both streams behind it and fills in the checksum last.
 * Decoding checks magic, version, lengths, checksum and header values in that order, then decodes
 * both streams once to prove them readable. The caller gets a full replay, or an error line with a
 * default one. Encoder and decoder each spell out the header's field order, so a field must change
 * in both.
 */
#include "data/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/ReplayBytes.h"
#include "data/ReplayEvents.h"
#include "data/ReplayPoses.h"
#include "engine/FileUtils.h"

namespace {

// The checksum sits at bytes 8 to 11 and can not cover itself. The magic, version and header size
// before it are left out too; the decoder compares those by value.
constexpr std::size_t kChecksumStart = 12;
constexpr int kLevels = 50;
constexpr int kResults = 3;  // passed, failed, last level passed

}  // namespace

namespace replayBytes {

// The common reflected CRC-32, as zlib computes it. The table is built once, on the first call. An
// empty input gives 0, because the start value and the final xor cancel.
std::uint32_t crc32(const unsigned char* bytes, std::size_t size) {
    static const auto table = [] {
        struct Table {
            std::uint32_t entries[256];
        } t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Entry 128 is shifted down to 1 in seven rounds, and the eighth turns it into
            // 0xEDB88320.
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.entries[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace replayBytes

void encodeReplay(const Replay& replay, std::vector<unsigned char>& out) {
    // Decides the version, the header length and the last header field together; the decoder
    // derives the length from the version and refuses a file where they disagree.
    const bool fingerprinted = replay.fingerprint.has_value();
    const std::size_t header =
        fingerprinted ? replayFormat::headerBytes : replayFormat::headerBytesWithoutFingerprint;
    out.assign(header + replay.events.size() + replay.poses.size(), 0);
    replayBytes::Sink sink(out.data(), out.size());
    for (unsigned char b : replayFormat::magic)
        sink.u8(b);
    sink.u16(fingerprinted ? replayFormat::version : replayFormat::versionWithoutFingerprint);
    sink.u16(static_cast<std::uint16_t>(header));
    sink.u32(0);  // checksum, below
    sink.u32(static_cast<std::uint32_t>(replay.events.size()));
    sink.u32(static_cast<std::uint32_t>(replay.poses.size()));
    sink.u32(replay.frames);
    sink.u32(replay.poseCount);
    const ReplayStart& start = replay.start;
    // The last byte is NUL whatever the length, as the decoder insists: a version of 20 characters
    // keeps its first 15.
    for (int i = 0; i < replayFormat::gameVersionBytes; ++i) {
        const bool inside = i < replayFormat::gameVersionBytes - 1 &&
                            static_cast<std::size_t>(i) < start.gameVersion.size();
        sink.u8(inside ? static_cast<std::uint8_t>(start.gameVersion[i]) : 0);
    }
    sink.u8(static_cast<std::uint8_t>(start.level));
    sink.u8(static_cast<std::uint8_t>(start.truck));
    sink.u8(static_cast<std::uint8_t>(start.wheels));
    sink.u8(static_cast<std::uint8_t>((start.timeCard32 ? 1 : 0) | (start.timeCard33 ? 2 : 0)));
    sink.u32(start.levelDigest);
    for (std::uint16_t word : start.randomState)
        sink.u16(word);
    sink.u16(static_cast<std::uint16_t>(start.widthPoints));
    sink.u16(static_cast<std::uint16_t>(start.heightPoints));
    const ReplayOutcome& outcome = replay.outcome;
    sink.u8(static_cast<std::uint8_t>(outcome.result));
    sink.u8(static_cast<std::uint8_t>(outcome.failReason));
    sink.u8(static_cast<std::uint8_t>(outcome.goodsDelivered));
    sink.u8(0);
    sink.u32(static_cast<std::uint32_t>(outcome.score));
    sink.u32(static_cast<std::uint32_t>(outcome.secondsLeft));
    sink.f32(outcome.chassisX);
    sink.f32(outcome.chassisY);
    for (float split : replay.splits)
        sink.f32(split);
    sink.u16(0);
    if (fingerprinted)
        sink.u64(*replay.fingerprint);
    // An empty vector may have a null `data()`, which `memcpy` must not be given even for zero
    // bytes.
    if (!replay.events.empty())
        std::memcpy(out.data() + header, replay.events.data(), replay.events.size());
    if (!replay.poses.empty())
        std::memcpy(out.data() + header + replay.events.size(), replay.poses.data(),
                    replay.poses.size());
    // Has to come after the streams are copied, since it covers them. The sum goes in low byte
    // first: 0xCBF43926 becomes 26 39 F4 CB.
    const std::uint32_t crc =
        replayBytes::crc32(out.data() + kChecksumStart, out.size() - kChecksumStart);
    for (int i = 0; i < 4; ++i)
        out[8 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

ReplayRead decodeReplay(const unsigned char* bytes, std::size_t size) {
    ReplayRead read;
    // Drops the fields filled in so far, so no half-read replay leaves with an error. It moves
    // `read` away, so its result must be returned at once.
    auto fail = [&](std::string why) {
        read.error = std::move(why);
        read.replay = Replay();
        return std::move(read);
    };
    if (size < 8)
        return fail("too short for a replay");
    if (std::memcmp(bytes, replayFormat::magic, 4) != 0)
        return fail("not a replay");
    replayBytes::Source source(bytes + 4, size - 4);
    const std::uint16_t version = source.u16();
    const bool fingerprinted = version == replayFormat::version;
    if (!fingerprinted && version != replayFormat::versionWithoutFingerprint) {
        read.error = "replay format version " + std::to_string(version) +
                     ", this game reads versions " +
                     std::to_string(replayFormat::versionWithoutFingerprint) + " and " +
                     std::to_string(replayFormat::version);
        return read;
    }
    const std::size_t header =
        fingerprinted ? replayFormat::headerBytes : replayFormat::headerBytesWithoutFingerprint;
    if (size < header)
        return fail("truncated replay");
    if (size > replayFormat::maxFileBytes)
        return fail("replay too long");
    if (source.u16() != header)
        return fail("damaged replay (header size)");
    const std::uint32_t checksum = source.u32();
    const std::uint32_t eventBytes = source.u32();
    const std::uint32_t poseBytes = source.u32();
    // Lengths first, so a cut or lengthened file says so before the checksum does.
    const std::uint64_t expected = static_cast<std::uint64_t>(header) + eventBytes + poseBytes;
    // The sum is 64-bit because two 32-bit lengths can exceed 32 bits. Once it equals `size`, the
    // header and both streams fill the input exactly, and the stream pointers further down rely on
    // that.
    if (expected != size) {
        return fail(expected > size ? "truncated replay" : "damaged replay (bytes past its end)");
    }
    if (replayBytes::crc32(bytes + kChecksumStart, size - kChecksumStart) != checksum)
        return fail("damaged replay (checksum)");

    Replay& replay = read.replay;
    replay.frames = source.u32();
    replay.poseCount = source.u32();
    char version16[replayFormat::gameVersionBytes];
    for (char& c : version16)
        c = static_cast<char>(source.u8());
    // NUL padded: after the first NUL only NULs, so a file has one way of being written.
    bool ended = false;
    for (char c : version16) {
        if (ended && c != 0)
            return fail("damaged replay (game version)");
        ended = ended || c == 0;
    }
    // A NUL among the 16 bytes is what lets `version16` be assigned as a C string below.
    if (!ended)
        return fail("damaged replay (game version)");
    replay.start.gameVersion = version16;
    replay.start.level = source.u8();
    replay.start.truck = source.u8();
    replay.start.wheels = source.u8();
    const std::uint8_t cards = source.u8();
    replay.start.timeCard32 = (cards & 1) != 0;
    replay.start.timeCard33 = (cards & 2) != 0;
    replay.start.levelDigest = source.u32();
    for (std::uint16_t& word : replay.start.randomState)
        word = source.u16();
    replay.start.widthPoints = source.u16();
    replay.start.heightPoints = source.u16();
    ReplayOutcome& outcome = replay.outcome;
    outcome.result = source.u8();
    outcome.failReason = source.u8();
    outcome.goodsDelivered = source.u8();
    const std::uint8_t padding = source.u8();
    outcome.score = static_cast<std::int32_t>(source.u32());
    outcome.secondsLeft = static_cast<std::int32_t>(source.u32());
    outcome.chassisX = source.f32();
    outcome.chassisY = source.f32();
    for (float& split : replay.splits)
        split = source.f32();
    const std::uint16_t tail = source.u16();
    if (fingerprinted)
        replay.fingerprint = source.u64();
    if (source.failed())
        return fail("truncated replay");
    // Truck and wheels may hold any byte. Spare card bits, the padding and the tail must be 0, so
    // that one replay has one spelling. Splits are checked for being finite only, as a negative
    // one means not reached.
    if (replay.start.level < 1 || replay.start.level > kLevels || (cards & ~3) != 0 ||
        outcome.result >= kResults || outcome.failReason > 1 || padding != 0 || tail != 0 ||
        replay.start.widthPoints == 0 || replay.start.heightPoints == 0 ||
        !std::isfinite(outcome.chassisX) || !std::isfinite(outcome.chassisY)) {
        return fail("damaged replay (header values)");
    }
    for (float split : replay.splits) {
        if (!std::isfinite(split))
            return fail("damaged replay (header values)");
    }

    const unsigned char* events = bytes + header;
    ReplayEventReader reader(events, eventBytes);
    ReplayEvent event;
    // `next` returns false at the end and on a fault alike, so the fault is looked at after the
    // loop. With 300 frames an event on frame 300 passes and one on 301 is refused.
    while (reader.next(event)) {
        if (event.frame > replay.frames)
            return fail("damaged replay (event after the last frame)");
    }
    // Comes before the general test, because `failed` is true for this fault too and would hide
    // which tilt it was.
    if (reader.fault() == ReplayEventFault::tiltOutOfRange) {
        char line[128];
        std::snprintf(line, sizeof line, "damaged replay (a tilt of %g g on frame %u, beyond %g g)",
                      reader.faultTilt(), reader.faultFrame(), replayMaxTilt);
        return fail(line);
    }
    if (reader.failed())
        return fail("damaged replay (events)");
    // Decoded as a check and then dropped; the replay keeps its own copy of the encoded bytes, so
    // the input need not outlive it.
    std::vector<GhostPose> poses;
    if (!decodePoses(events + eventBytes, poseBytes, replay.poseCount, poses))
        return fail("damaged replay (poses)");
    replay.events.assign(events, events + eventBytes);
    replay.poses.assign(events + eventBytes, events + eventBytes + poseBytes);
    return read;
}

ReplayRead readReplayFile(const std::string& path) {
    // One byte more than a replay may hold tells a too long file from a full one.
    std::vector<unsigned char> bytes;
    const engine::RegularFileRead file =
        engine::FileUtils::readRegularFile(path, bytes, replayFormat::maxFileBytes + 1);
    ReplayRead read;
    // `missing` is set for ENOENT alone, which lets a caller tell an absent file from one that
    // could not be read.
    if (file.error != 0 || file.notRegular) {
        read.error = file.notRegular ? "not a regular file" : std::strerror(file.error);
        read.missing = file.error == ENOENT;
        return read;
    }
    if (!file.ok()) {
        read.error = "can not be read whole";
        return read;
    }
    return decodeReplay(bytes.data(), file.size);
}

// A full tie returns false, so the kept replay stays. With 500 points each, 12 seconds left beats
// 10. `result` is not looked at; whether an attempt may compete is for the caller to decide.
bool beatsReplay(const ReplayOutcome& candidate, const ReplayOutcome& kept) {
    if (candidate.score != kept.score)
        return candidate.score > kept.score;
    return candidate.secondsLeft > kept.secondsLeft;
}
