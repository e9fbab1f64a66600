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

/// The same renderer built for OpenGL ES 1.1, as phones draw; the same rules, with an ES 1.1
/// context current. It lives in the library morvalen_gles1_renderer, which a program links
/// besides the engine.
std::unique_ptr<Renderer> createGLES1Renderer();

}  // namespace engine
