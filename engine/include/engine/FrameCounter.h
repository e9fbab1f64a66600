#pragma once

namespace engine {

/// Number of frames the director has run; the audio and log records carry it.
long long frameNumber();
/// Set by the director at the start of every frame.
void setFrameNumber(long long frame);

}  // namespace engine
