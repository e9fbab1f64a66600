#include "engine/OffscreenGLContext.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

// After the engine headers: GL's macros share names with the engine's constants.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {
namespace {

// Framebuffer objects are GL 3.0; the fixed-function headers only declare GL 1.x, so the
// entry points come from EGL.
struct FramebufferFunctions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    bool load() {
        auto get = [](auto& slot, const char* name) {
            slot =
                reinterpret_cast<std::remove_reference_t<decltype(slot)>>(eglGetProcAddress(name));
            return slot != nullptr;
        };
        return get(genFramebuffers, "glGenFramebuffers") &&
               get(deleteFramebuffers, "glDeleteFramebuffers") &&
               get(bindFramebuffer, "glBindFramebuffer") &&
               get(genRenderbuffers, "glGenRenderbuffers") &&
               get(deleteRenderbuffers, "glDeleteRenderbuffers") &&
               get(bindRenderbuffer, "glBindRenderbuffer") &&
               get(renderbufferStorage, "glRenderbufferStorage") &&
               get(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               get(checkFramebufferStatus, "glCheckFramebufferStatus");
    }
};

FramebufferFunctions& fbo() {
    static FramebufferFunctions functions;
    return functions;
}

std::string eglFailure(const char* call) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", call, unsigned(eglGetError()));
    return text;
}

bool hasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::create(int widthPixels, int heightPixels) {
    std::unique_ptr<OffscreenGLContext> context(new OffscreenGLContext(widthPixels, heightPixels));
    std::string error;
    if (widthPixels <= 0 || heightPixels <= 0) {
        error = "bad size";
    } else if (context->open(error)) {
        return context;
    }
    log("offscreen GL unavailable: %s", error.c_str());
    return nullptr;
}

OffscreenGLContext::OffscreenGLContext(int widthPixels, int heightPixels)
    : width_(widthPixels), height_(heightPixels) {}

OffscreenGLContext::~OffscreenGLContext() {
    close();
}

bool OffscreenGLContext::open(std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") || !getPlatformDisplay) {
        error = "EGL has no surfaceless platform";
        return false;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        error = eglFailure("eglInitialize");
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = eglFailure("eglBindAPI");
        return false;
    }
    // The surface type defaults to windows, which the surfaceless platform has none of.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = eglFailure("eglChooseConfig");
        return false;
    }
    // No profile bits asked for: the default is a compatibility context, which the
    // fixed-function drawing needs.
    const EGLint contextAttributes[] = {EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = eglFailure("eglCreateContext");
        return false;
    }
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = eglFailure("eglMakeCurrent");
        return false;
    }
    if (!fbo().load()) {
        error = "no framebuffer objects";
        return false;
    }
    fbo().genFramebuffers(1, &framebuffer_);
    fbo().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    fbo().genRenderbuffers(1, &colorBuffer_);
    fbo().bindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    fbo().renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    fbo().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer_);
    if (fbo().checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer incomplete";
        return false;
    }
    return true;
}

void OffscreenGLContext::close() {
    if (!display_)
        return;
    if (context_) {
        if (framebuffer_ && makeCurrent()) {
            fbo().bindFramebuffer(GL_FRAMEBUFFER, 0);
            fbo().deleteFramebuffers(1, &framebuffer_);
            fbo().deleteRenderbuffers(1, &colorBuffer_);
        }
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display is shared by every context of the process, so it is left initialised.
    framebuffer_ = 0;
    colorBuffer_ = 0;
    context_ = nullptr;
    display_ = nullptr;
}

bool OffscreenGLContext::makeCurrent() {
    if (!display_ || !context_)
        return false;
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        return false;
    if (framebuffer_)
        fbo().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool OffscreenGLContext::recreate(Renderer* renderer) {
    close();
    std::string error;
    const bool opened = open(error);
    if (!opened) {
        log("offscreen GL unavailable: %s", error.c_str());
        close();
    }
    // Whatever happened, the old context's names are gone.
    TextureCache::sharedTextureCache()->reloadAllTextures();
    if (renderer)
        renderer->contextLost();
    return opened;
}

}  // namespace engine
