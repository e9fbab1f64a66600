#pragma once

// The GL the renderer is built against: desktop OpenGL (compatibility profile) or, with
// MORVALEN_GLES1, OpenGL ES 1.1 as the phones have. Both are the same fixed-function
// pipeline; the few calls ES 1.1 spells differently are wrapped here so the renderer reads
// the same either way. The rest it uses is ES 1.1 as written: client arrays, glColor4ub,
// glTexEnvi with GL_MODULATE or GL_DECAL, GL_CLAMP_TO_EDGE, smooth lines, and glReadPixels
// as GL_RGBA / GL_UNSIGNED_BYTE.

#include "ExtensionList.h"

#if defined(MORVALEN_GLES1)
#include <GLES/gl.h>
#else
#include <GL/gl.h>
#endif

namespace engine::glapi {

/// A parallel projection; ES 1.1 has only the float version of glOrtho.
inline void ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
#if defined(MORVALEN_GLES1)
    glOrthof(left, right, bottom, top, zNear, zFar);
#else
    glOrtho(left, right, bottom, top, zNear, zFar);
#endif
}

/// What the current context lacks that the renderer needs, or null. ES 1.1 itself takes only
/// power-of-two textures, and the game's pictures are any size.
inline const char* missingFeature() {
#if defined(MORVALEN_GLES1)
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!hasExtension(extensions, "GL_OES_texture_npot"))
        return "GL_OES_texture_npot (pictures that are not a power of two draw blank)";
#endif
    return nullptr;
}

}  // namespace engine::glapi
