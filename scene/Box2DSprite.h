#pragma once

#include "engine/Sprite.h"

class b2Body;

/// A sprite that shows a physics body. The body's user data points back at the sprite; the
/// owner moves the sprite to the body (metres × 32 = points) after every physics step.
class Box2DSprite : public engine::Sprite {
  public:
    /// An autoreleased sprite of the picture; null when the picture cannot be loaded.
    static Box2DSprite* spriteWithFile(const char* file);

    /// The body this sprite shows; not owned (the world owns it). Null when it has none.
    b2Body* body = nullptr;
};
