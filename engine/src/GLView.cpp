/*
 * Maps between window pixels, with y running down, and design points, with y running up. The frame
 * and design sizes give the two scales, the scales size a centred viewport, and both conversions
 * go through that viewport, so one undoes the other.
 */
#include "engine/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

GLView* GLView::sharedOpenGLView() {
    static GLView view;
    return &view;
}

void GLView::setFrameSize(float widthPixels, float heightPixels) {
    // Negated comparisons also refuse NaN, which would pass a plain "<= 0" test. The scales divide
    // by stored sizes, so none may be zero.
    if (!(widthPixels > 0) || !(heightPixels > 0)) {
        log("GLView: bad frame size %f x %f ignored", double(widthPixels), double(heightPixels));
        return;
    }
    frameSize_ = Size(widthPixels, heightPixels);
}

void GLView::setDesignResolutionSize(float width, float height) {
    if (!(width > 0) || !(height > 0)) {
        log("GLView: bad design size %f x %f ignored", double(width), double(height));
        return;
    }
    designSize_ = Size(width, height);
    designSet_ = true;
}

Size GLView::getDesignResolutionSize() const {
    // With no design size set, the frame stands in, so both scales are 1.
    return designSet_ ? designSize_ : frameSize_;
}

float GLView::scaleX() const {
    const float fill = frameSize_.width / getDesignResolutionSize().width;
    // Keeping the aspect takes the smaller fill for both axes: a 960 x 640 design in a 1920 x 1080
    // frame scales by 1.6875, not 2, giving a 1620-pixel-wide viewport that starts at x = 150.
    return keepAspect_ ? std::min(fill, frameSize_.height / getDesignResolutionSize().height)
                       : fill;
}

float GLView::scaleY() const {
    const float fill = frameSize_.height / getDesignResolutionSize().height;
    return keepAspect_ ? std::min(fill, frameSize_.width / getDesignResolutionSize().width) : fill;
}

Rect GLView::viewportPixels() const {
    const Size design = getDesignResolutionSize();
    const float width = design.width * scaleX();
    const float height = design.height * scaleY();
    // Whole pixels, so the picture does not shimmer between two of them.
    return Rect(std::floor((frameSize_.width - width) / 2),
                std::floor((frameSize_.height - height) / 2), width, height);
}

Point GLView::pixelsToPoints(Point pixels) const {
    const Rect viewport = viewportPixels();
    return Point((pixels.x - viewport.origin.x) / scaleX(),
                 (frameSize_.height - pixels.y - viewport.origin.y) / scaleY());
}

Point GLView::pointsToPixels(Point points) const {
    const Rect viewport = viewportPixels();
    return Point(points.x * scaleX() + viewport.origin.x,
                 frameSize_.height - viewport.origin.y - points.y * scaleY());
}

}  // namespace engine
