#include "engine/OffscreenGLContext.h"

#include <cstdio>
#include <type_traits>

#include "ExtensionList.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {
namespace {

// Framebuffer objects are GL 3.0 and an extension of ES 1.1 (the same calls with an OES
// suffix, the same constants); the fixed-function headers declare neither, so the entry
// points come from EGL.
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

    bool load(const char* suffix) {
        auto get = [suffix](auto& slot, const char* name) {
            char full[64];
            std::snprintf(full, sizeof full, "%s%s", name, suffix);
            slot =
                reinterpret_cast<std::remove_reference_t<decltype(slot)>>(eglGetProcAddress(full));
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

using Api = OffscreenGLContext::Api;

FramebufferFunctions& fbo(Api api) {
    static FramebufferFunctions functions[2];
    return functions[api == Api::openGLES1 ? 1 : 0];
}

/// What tells the two kinds of context apart, from EGL's side.
struct ApiTraits {
    EGLenum bindApi;
    EGLint renderableBit;
    const char* framebufferSuffix;
    const char* name;
};

ApiTraits traits(Api api) {
    if (api == Api::openGLES1)
        return {EGL_OPENGL_ES_API, EGL_OPENGL_ES_BIT, "OES", "GLES 1.1"};
    return {EGL_OPENGL_API, EGL_OPENGL_BIT, "", "GL"};
}

std::string eglFailure(const char* call) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", call, unsigned(eglGetError()));
    return text;
}

}  // namespace

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::create(int widthPixels, int heightPixels,
                                                               Api api) {
    std::unique_ptr<OffscreenGLContext> context(
        new OffscreenGLContext(widthPixels, heightPixels, api));
    std::string error;
    if (widthPixels <= 0 || heightPixels <= 0) {
        error = "bad size";
    } else if (context->open(error)) {
        return context;
    }
    logFailure("offscreen %s unavailable: %s", traits(api).name, error.c_str());
    return nullptr;
}

OffscreenGLContext::OffscreenGLContext(int widthPixels, int heightPixels, Api api)
    : width_(widthPixels), height_(heightPixels), api_(api) {}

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
    const ApiTraits api = traits(api_);
    if (!eglBindAPI(api.bindApi)) {
        error = eglFailure("eglBindAPI");
        return false;
    }
    // The surface type defaults to windows, which the surfaceless platform has none of.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       api.renderableBit, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = eglFailure("eglChooseConfig");
        return false;
    }
    // For desktop GL no profile bits are asked for: the default is a compatibility context,
    // which the fixed-function drawing needs. ES defaults to 1.x, but say so.
    const EGLint glAttributes[] = {EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT,
                                          api_ == Api::openGLES1 ? esAttributes : glAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = eglFailure("eglCreateContext");
        return false;
    }
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = eglFailure("eglMakeCurrent");
        return false;
    }
    FramebufferFunctions& calls = fbo(api_);
    if (!calls.load(api.framebufferSuffix)) {
        error = "no framebuffer objects";
        return false;
    }
    calls.genFramebuffers(1, &framebuffer_);
    calls.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    calls.genRenderbuffers(1, &colorBuffer_);
    calls.bindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    calls.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer_);
    if (calls.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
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
            fbo(api_).bindFramebuffer(GL_FRAMEBUFFER, 0);
            fbo(api_).deleteFramebuffers(1, &framebuffer_);
            fbo(api_).deleteRenderbuffers(1, &colorBuffer_);
        }
        // Releasing lets go of the context of the bound API.
        eglBindAPI(traits(api_).bindApi);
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
    // The API bound decides what eglGetCurrentContext answers, as a host would ask it.
    eglBindAPI(traits(api_).bindApi);
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        return false;
    if (framebuffer_)
        fbo(api_).bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void OffscreenGLContext::finishFrame() {
    // Finishing, not only flushing: with a flush the GL still runs dozens of frames behind,
    // each queued frame a few megabytes.
    if (context_)
        glFinish();
}

bool OffscreenGLContext::recreate(Renderer* renderer) {
    close();
    std::string error;
    const bool opened = open(error);
    if (!opened) {
        log("offscreen %s unavailable: %s", traits(api_).name, error.c_str());
        close();
    }
    // Whatever happened, the old context's names are gone.
    TextureCache::sharedTextureCache()->reloadAllTextures();
    if (renderer)
        renderer->contextLost();
    return opened;
}

}  // namespace engine
