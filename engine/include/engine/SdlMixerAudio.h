#pragma once

#include <memory>

#include "engine/AudioEngine.h"

namespace engine {

/// Opens the default audio device through SDL2_mixer and returns a back end that plays on
/// it, or null (with a log line) when no device can be opened. The back end closes the
/// device when destroyed, so hand it back (`AudioEngine::setBackend(nullptr)`) before
/// SDL_Quit.
std::unique_ptr<AudioBackend> createSdlMixerAudioBackend();

}  // namespace engine
