/*
 * Sizes a layer to the window at init, and adds a variant that fills its area with one flat
 * colour.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::Layer() = default;

bool Layer::init() {
    if (!Node::init())
        return false;
    setContentSize(Director::sharedDirector()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    return createAutoreleased<LayerColor>(color);
}

bool LayerColor::init(Color4B color) {
    if (!Layer::init())
        return false;
    // The alpha is stored apart from the colour, as opacity_; draw() joins the two again.
    color_ = Color3B{color.r, color.g, color.b};
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer) {
    const Size size = contentSize_;
    // Corner order is a Z, not a loop: both y = 0 corners, then both at full height.
    const Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    renderer.drawQuad(nullptr, corners, 0, 0, 1, 1, Color4B{color_.r, color_.g, color_.b, opacity_},
                      QuadBlend::opaque);
}

}  // namespace engine
