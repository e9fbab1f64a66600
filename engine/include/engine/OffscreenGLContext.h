#pragma once

#include <memory>
#include <string>

namespace engine {

class Renderer;

/// An OpenGL compatibility context, or an OpenGL ES 1.1 one, with no window (EGL's
/// surfaceless platform) that draws into a framebuffer object of a fixed pixel size. Headless
/// runs and tests render and take screenshots through it. Owned by its creator; the context
/// is current after creation.
class OffscreenGLContext {
  public:
    /// The GL a context speaks: desktop GL for createGLRenderer, ES 1.1 for
    /// createGLES1Renderer.
    enum class Api { openGL, openGLES1 };

    /// Null, with the log line "offscreen GL unavailable: <reason>" (or "offscreen GLES 1.1
    /// unavailable: ..."), when this machine cannot provide one.
    static std::unique_ptr<OffscreenGLContext> create(int widthPixels, int heightPixels,
                                                      Api api = Api::openGL);
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    int widthPixels() const { return width_; }
    int heightPixels() const { return height_; }
    /// Makes the context current on this thread with its framebuffer bound.
    bool makeCurrent();
    /// Waits until the frame drawn so far is done, which a window's swap would see to: a
    /// software GL otherwise queues the commands of frame after frame and grows to gigabytes.
    void finishFrame();
    /// The drawing surface was lost: destroys the context and makes a new one of the same
    /// size, then marks every texture for upload again and tells `renderer` (may be null) to
    /// forget its GL objects. False, with a log line, when no new context can be made.
    bool recreate(Renderer* renderer);

  private:
    OffscreenGLContext(int widthPixels, int heightPixels, Api api);
    bool open(std::string& error);
    void close();

    int width_;
    int height_;
    Api api_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
};

}  // namespace engine
