/*
 * Pairs a new sprite with autorelease, or releases it when loading fails.
 */
#include "scene/Box2DSprite.h"

Box2DSprite* Box2DSprite::spriteWithFile(const char* file) {
    auto* sprite = new Box2DSprite();
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
