#pragma once

#include "engine/Types.h"

namespace engine {

/// The drawing surface: its frame size in pixels and the logical size in points that
/// the game lays itself out in. Drawing is scaled to fit the frame.
class GLView {
  public:
    /// The single view; the host sets its frame size before the game starts.
    static GLView* sharedOpenGLView();

    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }
    /// Logical size in points; the frame size until set.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const;
    /// Keeps the logical size's proportions inside the frame, with black bars at the sides or
    /// at the top and bottom, instead of stretching it to fill (a phone's surface is chosen to
    /// fit; a desktop window can be given any shape). Off until a host turns it on.
    void setKeepAspect(bool keep) { keepAspect_ = keep; }
    bool keepsAspect() const { return keepAspect_; }
    /// The part of the frame drawn into, in pixels from the bottom left (GL's origin).
    Rect viewportPixels() const;
    /// Pixels per point along x and y.
    float scaleX() const;
    float scaleY() const;
    /// Pixel position (origin top-left, as hosts deliver it) to GL points (origin bottom-left).
    Point pixelsToPoints(Point pixels) const;
    /// GL points to pixels with origin top-left (the inverse; the runner uses it).
    Point pointsToPixels(Point points) const;

  private:
    Size frameSize_{1136, 640};
    Size designSize_;
    bool designSet_ = false;
    bool keepAspect_ = false;
};

}  // namespace engine
