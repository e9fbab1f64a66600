#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "TempDir.h"
#include "data/ReplayBytes.h"
#include "data/ReplayEvents.h"
#include "data/ReplayFile.h"
#include "data/ReplayPoses.h"

namespace {

/// A small replay of every kind of event and a few poses.
Replay sampleReplay() {
    ReplayEventWriter events;
    events.reserve(4096);
    events.touchBegan(0, 400.25f, 160);
    events.tilt(3, 0.3);
    events.tilt(4, 0.3);
    events.tilt(5, 0.3);
    events.touchesEnded(5, 401, 161);
    events.frameTime(6, 0.0172);
    events.tilt(6, 0.3);
    events.finish();
    ReplayPoseWriter poses;
    poses.reserve(8);
    for (int i = 0; i < 5; ++i) {
        GhostPose pose;
        pose.x = 142 + 40.0f * static_cast<float>(i);
        pose.y = 120 - 3.0f * static_cast<float>(i);
        pose.angle = 0.1f * static_cast<float>(i);
        pose.wheelX[0] = pose.x - 30;
        pose.wheelX[1] = pose.x + 31;
        pose.wheelY[0] = pose.wheelY[1] = pose.y - 18;
        pose.wheelAngle[0] = pose.wheelAngle[1] = -1.5f * static_cast<float>(i);
        poses.add(pose);
    }
    Replay replay;
    replay.start = {"morvalen 1.0.0", 7, 2, 3, true, false, 0xC0FFEEu, {1, 2, 3}, 568, 320};
    replay.outcome = {0, 0, 211, 23, 5, 9000.5f, 310.25f};
    replay.frames = 10;
    replay.splits[0] = 12.5f;
    replay.events.assign(events.bytes(), events.bytes() + events.size());
    replay.poses.assign(poses.bytes(), poses.bytes() + poses.size());
    replay.poseCount = poses.count();
    replay.fingerprint = 0x0123456789ABCDEFull;
    return replay;
}

std::vector<unsigned char> sampleBytes() {
    std::vector<unsigned char> bytes;
    encodeReplay(sampleReplay(), bytes);
    return bytes;
}

/// The file with `change` applied and its checksum made right again, so a reader must find
/// the fault in the values themselves.
std::vector<unsigned char> resealed(std::vector<unsigned char> bytes, std::size_t at,
                                    unsigned char value) {
    bytes[at] = value;
    // The checksum covers byte 12 to the end and is stored in bytes 8 to 11, lowest byte first:
    // 0x11223344 is written as 44 33 22 11. A change in bytes 0 to 7 therefore leaves it as it
    // was, and `at` must not be 8 to 11, where the new checksum overwrites the value.
    const std::uint32_t crc = replayBytes::crc32(bytes.data() + 12, bytes.size() - 12);
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = static_cast<unsigned char>(crc >> (8 * i));
    return bytes;
}

std::vector<ReplayEvent> eventsOf(const Replay& replay) {
    std::vector<ReplayEvent> out;
    ReplayEventReader reader(replay.events.data(), replay.events.size());
    ReplayEvent event;
    // next() returns false both at the end and at a fault, so failed() has to be asked afterwards.
    while (reader.next(event))
        out.push_back(event);
    EXPECT_FALSE(reader.failed());
    return out;
}

}  // namespace

TEST(ReplayFile, RoundTripKeepsEveryFieldAndEvent) {
    const Replay replay = sampleReplay();
    const std::vector<unsigned char> bytes = sampleBytes();
    const ReplayRead read = decodeReplay(bytes.data(), bytes.size());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.replay.start, replay.start);
    EXPECT_EQ(read.replay.outcome, replay.outcome);
    EXPECT_EQ(read.replay.frames, 10u);
    EXPECT_EQ(read.replay.splits[0], 12.5f);
    EXPECT_EQ(read.replay.splits[1], -1.0f);
    EXPECT_EQ(read.replay.fingerprint, replay.fingerprint);

    // Repeated tilts come back one a frame, in the order they were taken, touches to a
    // quarter point.
    const std::vector<ReplayEvent> events = eventsOf(read.replay);
    using K = ReplayEventKind;
    const std::vector<std::pair<K, std::uint32_t>> expected = {
        {K::touchBegan, 0},   {K::tilt, 3},      {K::tilt, 4}, {K::tilt, 5},
        {K::touchesEnded, 5}, {K::frameTime, 6}, {K::tilt, 6}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].first) << i;
        EXPECT_EQ(events[i].frame, expected[i].second) << i;
    }
    EXPECT_EQ(events[0].x, 400.25);
    EXPECT_EQ(events[4].x, 401);
    EXPECT_EQ(events[4].y, 161);
    EXPECT_EQ(events[5].x, 0.0172);
    EXPECT_EQ(events[6].x, 0.3);
}

TEST(ReplayFile, EveryTruncationIsRefused) {
    const std::vector<unsigned char> bytes = sampleBytes();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly `size` bytes, so the sanitizer sees any read past it.
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        EXPECT_FALSE(decodeReplay(cut.data(), cut.size()).ok()) << size;
    }
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(decodeReplay(longer.data(), longer.size()).error,
              "damaged replay (bytes past its end)");
}

// A flip from byte 12 on breaks the checksum, and one in bytes 8 to 11 changes the stored checksum
// itself. Bytes 0 to 7 lie outside it, so there the value has to give the fault away.
TEST(ReplayFile, EveryFlippedBitIsRefused) {
    const std::vector<unsigned char> bytes = sampleBytes();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<unsigned char> flipped = bytes;
            flipped[at] ^= static_cast<unsigned char>(1 << bit);
            EXPECT_FALSE(decodeReplay(flipped.data(), flipped.size()).ok()) << at << "." << bit;
        }
    }
}

TEST(ReplayFile, WhatIsWrongIsNamed) {
    const std::vector<unsigned char> bytes = sampleBytes();
    struct Case {
        std::size_t at;
        unsigned char value;
        const char* error;
    };
    const Case cases[] = {
        {0, 'X', "not a replay"},
        {4, 1, "replay format version 1, this game reads versions 2 and 3"},
        {4, 4, "replay format version 4, this game reads versions 2 and 3"},
        {4, 2, "damaged replay (header size)"},      // a version 2 header has no fingerprint
        {44, 0, "damaged replay (header values)"},   // level 0
        {44, 51, "damaged replay (header values)"},  // level 51
        {47, 4, "damaged replay (header values)"},   // an unknown time card
        {62, 3, "damaged replay (header values)"},   // result
        {43, 'x', "damaged replay (game version)"},  // no terminating NUL
        {104, 9, "damaged replay (events)"},         // unknown event kind
        {24, 200, "damaged replay (poses)"},         // more poses than bytes
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> changed = resealed(bytes, c.at, c.value);
        EXPECT_EQ(decodeReplay(changed.data(), changed.size()).error, c.error) << c.at;
    }
    const std::vector<unsigned char> other = resealed(bytes, 0, bytes[0]);
    EXPECT_TRUE(decodeReplay(other.data(), other.size()).ok());
}

// Files written before the fingerprint was kept still read, as what they are, and are
// written back byte for byte.
TEST(ReplayFile, AVersion2FileReadsWithoutAFingerprint) {
    Replay old = sampleReplay();
    old.fingerprint.reset();
    std::vector<unsigned char> bytes;
    encodeReplay(old, bytes);
    ASSERT_EQ(bytes.size(), sampleBytes().size() - 8);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[6], 96);
    const ReplayRead read = decodeReplay(bytes.data(), bytes.size());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_FALSE(read.replay.fingerprint.has_value());
    EXPECT_EQ(read.replay.outcome, old.outcome);
    EXPECT_EQ(read.replay.events, old.events);
    std::vector<unsigned char> again;
    encodeReplay(read.replay, again);
    EXPECT_EQ(again, bytes);
}

TEST(ReplayFile, EventsPastTheLastFrameAreRefused) {
    Replay replay = sampleReplay();
    replay.frames = 5;  // the frame time and the last tilt belong to frame 6
    std::vector<unsigned char> bytes;
    encodeReplay(replay, bytes);
    EXPECT_EQ(decodeReplay(bytes.data(), bytes.size()).error,
              "damaged replay (event after the last frame)");
}

TEST(ReplayFile, AFileIsReadWholeAndOnlyWhenItIsARegularFileOfAReplaysSize) {
    TempDir folder("morvalen-replay-file-test");
    ASSERT_TRUE(folder.made());
    const std::string path = folder.path() + "/replay";
    auto write = [&](const std::vector<unsigned char>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    std::vector<unsigned char> tooLong = sampleBytes();
    tooLong.resize(replayFormat::maxFileBytes + 1);
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string error;
    };
    const Case cases[] = {
        {"whole", [&] { write(sampleBytes()); }, ""},
        {"too long", [&] { write(tooLong); }, "replay too long"},
        {"fifo", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"missing", [] {}, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        c.make();
        const ReplayRead read = readReplayFile(path);
        EXPECT_EQ(read.error, c.error);
        if (read.ok()) {
            EXPECT_EQ(read.replay.outcome, sampleReplay().outcome);
        }
    }
}

// No host sends a tilt beyond 2 g; a crafted one far beyond it broke the physics (an assert
// in Box2D, or a step that never ends). A tilt, or a ramp's run, out of range is named.
TEST(ReplayFile, TiltsBeyondTwoGAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<ReplayEventKind, std::vector<double>>>
            events;         // each on the next frame
        const char* error;  // empty: read
    };
    using K = ReplayEventKind;
    const Case cases[] = {
        {"huge", {{K::tilt, {1e38}}}, "damaged replay (a tilt of 1e+38 g on frame 1, beyond 2 g)"},
        {"just beyond",
         {{K::tilt, {0.1}}, {K::tilt, {-2.0000001}}},
         "damaged replay (a tilt of -2 g on frame 2, beyond 2 g)"},
        {"at the edge", {{K::tilt, {2}}, {K::tilt, {-2}}}, ""},
        // From 1.5 by 0.25 a frame: 1.75, 2, 2.25 on frames 2, 3, 4.
        {"ramp out",
         {{K::tilt, {1.5}}, {K::tiltRamp, {0.25, 4}}},
         "damaged replay (a tilt of 2.25 g on frame 4, beyond 2 g)"},
        {"ramp to the edge", {{K::tilt, {-1.5}}, {K::tiltRamp, {-0.25, 2}}}, ""},
        {"ramp starting out",
         {{K::tilt, {1.5}}, {K::tiltRamp, {1, 1}}},
         "damaged replay (a tilt of 2.5 g on frame 2, beyond 2 g)"},
    };
    for (const Case& c : cases) {
        Replay replay = sampleReplay();
        replay.events.assign(256, 0);
        replayBytes::Sink sink(replay.events.data(), replay.events.size());
        for (const auto& [kind, values] : c.events) {
            sink.u8(static_cast<std::uint8_t>(kind));
            sink.varint(1);
            sink.f64(values[0]);
            if (kind == K::tiltRamp)
                sink.varint(static_cast<std::uint32_t>(values[1]));
        }
        replay.events.resize(sink.size());
        std::vector<unsigned char> bytes;
        encodeReplay(replay, bytes);
        EXPECT_EQ(decodeReplay(bytes.data(), bytes.size()).error, c.error) << c.name;
    }
}

// A phone's sensor reads past 2 g when shaken; what reaches the game must stay playable.
TEST(ReplayEvents, ASensorReadingIsBroughtWithinReach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {-2.0f, -2.0f}, {2.5f, 2.0f}, {-9.8f, -2.0f},
        {inf, 2.0f},  {-inf, -2.0f},  {nan, 0.0f},
    };
    for (const auto& [reading, taken] : cases)
        EXPECT_EQ(tiltWithinReach(reading), taken) << reading;
}

TEST(ReplayFile, BestIsHigherScoreThenMoreTimeLeft) {
    struct Case {
        int score, secondsLeft, keptScore, keptSecondsLeft;
        bool beats;
    };
    // Forty more seconds left don't make up for one point less, and an equal score with equal time
    // doesn't beat the kept replay, so a tie changes nothing.
    const Case cases[] = {
        {200, 10, 199, 50, true},  {199, 50, 200, 10, false}, {200, 11, 200, 10, true},
        {200, 10, 200, 10, false}, {200, 9, 200, 10, false},
    };
    for (const Case& c : cases) {
        ReplayOutcome candidate, kept;
        candidate.score = c.score;
        candidate.secondsLeft = c.secondsLeft;
        kept.score = c.keptScore;
        kept.secondsLeft = c.keptSecondsLeft;
        EXPECT_EQ(beatsReplay(candidate, kept), c.beats) << c.score << " " << c.secondsLeft;
    }
}

TEST(ReplayEvents, AFullBufferKeepsWholeEventsAndSaysSo) {
    ReplayEventWriter events;
    // Too small for ten touches. The writer drops what doesn't fit as a whole, so the stream ends
    // between two events and the reader finishes without a failure. How many fit is left open.
    events.reserve(25);
    for (std::uint32_t frame = 0; frame < 10; ++frame)
        events.touchBegan(frame, 100, 100);
    EXPECT_TRUE(events.overflowed());
    ReplayEventReader reader(events.bytes(), events.size());
    ReplayEvent event;
    int read = 0;
    while (reader.next(event))
        ++read;
    EXPECT_FALSE(reader.failed());
    EXPECT_GT(read, 0);
}

TEST(ReplayEvents, HeldKeyRampsComeBackBitForBitInAFewBytes) {
    // What the desktop's tilt keys send: a ramp up by a step that rounds differently at every
    // size, held at the limit, a fall back through zero's sign, then a frame of a new length.
    std::vector<double> tilts;
    double tilt = 0.02;
    for (int i = 0; i < 70; ++i, tilt = std::min(tilt + 0.3 / 60, 0.3))
        tilts.push_back(tilt);
    for (tilt = -0.02; tilt > -0.3; tilt -= 0.3 / 60)
        tilts.push_back(tilt);
    // Carries on from where the fall stopped, at about -0.3, and rises by a thirtieth a frame
    // until min() stops it at exactly 0.
    for (; tilt < 0; tilt = std::min(tilt + 2.0 / 60, 0.0))
        tilts.push_back(tilt);
    tilts.push_back(-0.0);
    tilts.push_back(0.0);
    tilts.push_back(tilt + 2.0 / 61);
    ReplayEventWriter events;
    events.reserve(4096);
    for (std::size_t i = 0; i < tilts.size(); ++i)
        events.tilt(static_cast<std::uint32_t>(i), tilts[i]);
    // The touch ends the reading loop below with an event of another kind, so the test can tell
    // that the reader got past the last tilt.
    events.touchBegan(static_cast<std::uint32_t>(tilts.size()), 10, 10);
    events.finish();
    // There are more than 130 tilts, over 1000 bytes at eight bytes each, so the limit holds only
    // if ramps and repeats are stored as runs.
    EXPECT_LT(events.size(), 120u) << tilts.size() << " tilts";

    ReplayEventReader reader(events.bytes(), events.size());
    ReplayEvent event;
    std::size_t i = 0;
    for (; reader.next(event) && event.kind == ReplayEventKind::tilt; ++i) {
        ASSERT_LT(i, tilts.size());
        EXPECT_EQ(event.frame, i);
        // Compared as bytes because == takes -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&event.x, &tilts[i], sizeof(double)), 0)
            << i << ": " << event.x << " for " << tilts[i];
    }
    EXPECT_EQ(i, tilts.size());
    EXPECT_EQ(event.kind, ReplayEventKind::touchBegan);
    EXPECT_FALSE(reader.failed());
}

TEST(ReplayEvents, AnyTiltsComeBackBitForBitOnTheirFrames) {
    // Ramps of any step, from any start, with uneven frame times, gaps, repeats, signed
    // zeros and touches between them.
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> unit(0, 1);
    struct Taken {
        std::uint32_t frame;
        double tilt;
    };
    std::vector<Taken> taken;
    ReplayEventWriter events;
    events.reserve(1 << 20);
    std::uint32_t frame = 0;
    double tilt = 0;
    std::size_t jittered = 0;
    for (int run = 0; run < 400; ++run) {
        const double step = (unit(random) - 0.5) * 0.1 * (run % 5 == 0 ? 0 : 1);
        const double jitter = run % 3 == 0 ? 1e-4 : 0;
        if (run % 7 == 0)
            tilt = run % 2 ? -0.0 : 0.0;
        else if (run % 4 == 0)
            tilt = unit(random) - 0.5;
        const int length = static_cast<int>(unit(random) * 200);
        jittered += jitter > 0 ? static_cast<std::size_t>(length) : 0;
        for (int i = 0; i < length; ++i) {
            // Within what a replay may hold; a run held at the edge repeats.
            tilt = std::clamp(tilt + step + jitter * unit(random), -replayMaxTilt, replayMaxTilt);
            events.tilt(frame, tilt);
            taken.push_back({frame, tilt});
            ++frame;
        }
        if (run % 6 == 0)
            events.touchBegan(frame, 300, 100);
        frame += run % 9 == 0 ? 3 : 0;
    }
    events.finish();
    ASSERT_FALSE(events.overflowed());
    // Jittered tilts cost a whole tilt each; every other run costs a few bytes.
    EXPECT_LT(events.size(), 11 * jittered + 4000);
    ReplayEventReader reader(events.bytes(), events.size());
    ReplayEvent event;
    std::size_t i = 0;
    while (reader.next(event)) {
        if (event.kind != ReplayEventKind::tilt)
            continue;
        ASSERT_LT(i, taken.size());
        ASSERT_EQ(event.frame, taken[i].frame) << i;
        ASSERT_EQ(std::memcmp(&event.x, &taken[i].tilt, sizeof(double)), 0) << i;
        ++i;
    }
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(i, taken.size());
}

// In the third stream start and step are both 2^1023, and their sum, 2^1024, is beyond the largest
// double. A varint holds seven bits a byte, so five bytes ending in 0x1F hold 33 bits of ones;
// 0x0F is the highest last byte that fits in 32. The cut tilt has two of its eight bytes.
TEST(ReplayEvents, MalformedStreamsFailWithoutReadingPastTheEnd) {
    // Each a whole stream; the reader must stop at the fault.
    const std::vector<std::vector<unsigned char>> streams = {
        {4, 0, 1},                                // tilt again before any tilt
        {8, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1},  // a ramp before any tilt
        // A ramp that runs off to infinity.
        {3, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x7F, 8, 1, 0, 0, 0, 0, 0, 0, 0xE0, 0x7F, 4},
        {1, 0, 1, 0},                          // a touch left of the screen
        {3, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F},  // tilt NaN
        {3, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F},  // tilt infinite
        {5, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF},  // frame time -1 s
        {1, 0x80, 0x80, 0x80, 0x80, 0x80, 1},  // a varint longer than five bytes
        {1, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F},     // a varint above 32 bits
        {3, 0, 1, 2},                          // a cut tilt
    };
    for (std::size_t i = 0; i < streams.size(); ++i) {
        ReplayEventReader reader(streams[i].data(), streams[i].size());
        ReplayEvent event;
        while (reader.next(event)) {
        }
        EXPECT_TRUE(reader.failed()) << i;
    }
}

TEST(ReplayPoses, RoundTripIsCloseAndWheelAnglesWrapTheShortWay) {
    const Replay replay = sampleReplay();
    std::vector<GhostPose> poses;
    ASSERT_TRUE(decodePoses(replay.poses.data(), replay.poses.size(), replay.poseCount, poses));
    ASSERT_EQ(poses.size(), 5u);
    EXPECT_NEAR(poses[4].x, 302, 0.5);
    EXPECT_NEAR(poses[4].y, 108, 0.5);
    EXPECT_NEAR(poses[4].angle, 0.4, 0.005);
    // The tolerance doubles because two rounded values are subtracted, each up to half a point
    // off.
    EXPECT_NEAR(poses[4].wheelX[1] - poses[4].x, 31, 1);
    EXPECT_NEAR(poses[4].wheelY[0] - poses[4].y, -18, 1);

    // Halfway between two poses, and past the end the last one.
    const GhostPose half = poseAt(poses, 0.5f * replayPoses::poseSeconds);
    // Poses 0 and 1 have x 142 and 182, so the middle is 162.
    EXPECT_NEAR(half.x, 162, 0.5);
    EXPECT_EQ(poseAt(poses, 1000).x, poses.back().x);
    EXPECT_EQ(poseAt(poses, -1).x, poses.front().x);

    std::vector<GhostPose> wrap(2);
    wrap[0].wheelAngle[0] = 6.2f;
    wrap[1].wheelAngle[0] = 0.1f;
    // From 6.2 the short way to 0.1 is forward through the full turn: 0.1 + 6.2832 - 6.2 is
    // 0.1832, and half of it leads to 6.2916, or 0.0084 past the turn. A plain average would give
    // 3.15, with the wheel half a turn out. remainder() takes off whole turns, so either form of
    // the angle passes.
    const float between = poseAt(wrap, 0.5f * replayPoses::poseSeconds).wheelAngle[0];
    EXPECT_NEAR(std::remainder(between, 2 * std::numbers::pi_v<float>), 0.0084f, 0.001f);
}
