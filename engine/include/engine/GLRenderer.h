#pragma once

#include <memory>

#include "engine/Renderer.h"

namespace engine {

/// A renderer that draws with OpenGL's fixed-function pipeline into whatever context and
/// framebuffer are current. Make it once a context is current and destroy it while that
/// context still is: it uploads textures into the context and deletes them again.
/// Screenshots read the frame that `endFrame` finished from the current read buffer (the
/// back buffer of a window, so before the host swaps; any time before the next frame for an
/// offscreen framebuffer); asked for during a frame, the picture is taken at `endFrame`.
std::unique_ptr<Renderer> createGLRenderer();

}  // namespace engine
