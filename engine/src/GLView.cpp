#include "engine/GLView.h"

#include "engine/Log.h"

namespace engine {

GLView* GLView::sharedOpenGLView() {
    static GLView view;
    return &view;
}

void GLView::setFrameSize(float widthPixels, float heightPixels) {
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
    return designSet_ ? designSize_ : frameSize_;
}

float GLView::scaleX() const {
    return frameSize_.width / getDesignResolutionSize().width;
}

float GLView::scaleY() const {
    return frameSize_.height / getDesignResolutionSize().height;
}

Point GLView::pixelsToPoints(Point pixels) const {
    return Point(pixels.x / scaleX(), (frameSize_.height - pixels.y) / scaleY());
}

Point GLView::pointsToPixels(Point points) const {
    return Point(points.x * scaleX(), frameSize_.height - points.y * scaleY());
}

}  // namespace engine
