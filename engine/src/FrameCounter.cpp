/*
 * Holds one process-wide frame number, zero until set, for callers to share.
 */
#include "engine/FrameCounter.h"

namespace engine {
namespace {

long long currentFrame = 0;

}  // namespace

long long frameNumber() {
    return currentFrame;
}

void setFrameNumber(long long frame) {
    currentFrame = frame;
}

}  // namespace engine
