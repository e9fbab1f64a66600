#pragma once

#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include "engine/Sprite.h"
#include "engine/Types.h"

/// Points per metre between the physics world and the scene.
constexpr float ptmRatio = 32.0f;

/// A level point in metres.
inline b2Vec2 toMetres(engine::Point p) {
    return b2Vec2(p.x / ptmRatio, p.y / ptmRatio);
}

/// A physics position in level points.
inline engine::Point toPoints(const b2Vec2& v) {
    return engine::Point(v.x * ptmRatio, v.y * ptmRatio);
}

/// A sprite rotation (clockwise degrees) for a body angle (counter-clockwise radians).
constexpr float toSpriteRotation(float angle) {
    return -angle * 57.29578f;
}

/// The sprite a body shows (its user data), or null.
inline engine::Sprite* bodySprite(b2Body* body) {
    return reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer);
}

/// Makes `sprite` the user data of the bodies made from `def`.
inline void setBodySprite(b2BodyDef& def, engine::Sprite* sprite) {
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
}
