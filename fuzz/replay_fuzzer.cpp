// The replay reader over any bytes: it never reads past the input or allocates beyond it,
// what it accepts is written back byte for byte, and the streams it accepted decode again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "data/ReplayEvents.h"
#include "data/ReplayFile.h"
#include "data/ReplayPoses.h"
#include "engine/Log.h"

namespace {

// Keeps the reads from being optimised away.
volatile double sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so a read past the end is the sanitizer's to see.
    const std::vector<unsigned char> bytes(data, data + size);
    const ReplayRead read = decodeReplay(bytes.data(), bytes.size());
    if (!read.ok()) {
        FUZZ_CHECK(read.replay.events.empty() && read.replay.poses.empty());
        return 0;
    }
    const Replay& replay = read.replay;
    std::vector<unsigned char> again;
    encodeReplay(replay, again);
    FUZZ_CHECK(again == bytes);

    double sum = 0;
    ReplayEventReader reader(replay.events.data(), replay.events.size());
    ReplayEvent event;
    while (reader.next(event)) {
        FUZZ_CHECK(event.frame <= replay.frames);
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
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogEcho(false);
    return 0;
}
