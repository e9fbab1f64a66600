// The replay reader over any bytes: it never reads past the input or allocates beyond it,
// what it accepts is written back byte for byte, and the streams it accepted decode again.
// What it accepts is then played, a few hundred frames of its level on the null renderer, so
// that a value the reader lets through reaches the physics as a crafted file's would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "data/ReplayBytes.h"
#include "data/ReplayEvents.h"
#include "data/ReplayFile.h"
#include "data/ReplayPoses.h"
#include "engine/Director.h"
#include "host/runner/ReplayPlayer.h"

namespace {

/// Ten seconds of the level: the chute drops every item and the truck drives off.
constexpr int kPlayedFrames = 600;

// Keeps the reads from being optimised away.
volatile double sink = 0;

/// The properties of a replay the reader accepted from `bytes`.
void checkAccepted(const Replay& replay, const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> again;
    encodeReplay(replay, again);
    FUZZ_CHECK(again == bytes);

    double sum = 0;
    ReplayEventReader reader(replay.events.data(), replay.events.size());
    ReplayEvent event;
    while (reader.next(event)) {
        FUZZ_CHECK(event.frame <= replay.frames);
        if (event.kind == ReplayEventKind::tilt)
            FUZZ_CHECK(event.x >= -replayMaxTilt && event.x <= replayMaxTilt);
        sum += event.x + event.y;
    }
    FUZZ_CHECK(!reader.failed());
    std::vector<GhostPose> poses;
    FUZZ_CHECK(decodePoses(replay.poses.data(), replay.poses.size(), replay.poseCount, poses));
    FUZZ_CHECK(poses.size() == replay.poseCount);
    if (!poses.empty()) {
        for (float seconds : {-1.0f, 0.0f, 0.1f, 7.3f, 1e9f})
            sum += poseAt(poses, seconds).x;
    }
    sink = sum;
}

/// Plays the start of `replay` as `--replay` does, from a fresh profile.
void play(Replay replay) {
    startFuzzGame();
    engine::Director* director = engine::Director::sharedDirector();
    {
        ReplayPlayer player(std::move(replay));
        if (player.startLevel()) {
            for (int frame = 0; frame < kPlayedFrames && !player.finished(); ++frame) {
                player.beforeFrame();
                director->mainLoop(player.frameTime().value_or(1.0 / 60));
            }
        }
    }
    endFuzzGame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so a read past the end is the sanitizer's to see.
    std::vector<unsigned char> bytes(data, data + size);
    ReplayRead read = decodeReplay(bytes.data(), bytes.size());
    if (read.ok()) {
        checkAccepted(read.replay, bytes);
    } else {
        FUZZ_CHECK(read.replay.events.empty() && read.replay.poses.empty());
        // Nearly every change breaks the checksum; with it made right again the change
        // reaches the reader's checks of the values and, past them, the game.
        if (size < 12)
            return 0;
        const std::uint32_t crc = replayBytes::crc32(bytes.data() + 12, size - 12);
        for (int i = 0; i < 4; ++i)
            bytes[8 + i] = static_cast<unsigned char>(crc >> (8 * i));
        read = decodeReplay(bytes.data(), bytes.size());
        if (!read.ok())
            return 0;
        checkAccepted(read.replay, bytes);
    }
    play(std::move(read.replay));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFuzzGame("morvalen-fuzz-replay");
    return 0;
}
