#pragma once

#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "scene/WorldScale.h"

/// Moves the node each body of `world` carries as user data (stored as a `NodeType*`, null for
/// none) to its body: position × 32 points, rotation minus the angle in degrees. For the
/// menus' small worlds, run after each step.
template <class NodeType>
void moveNodesToBodies(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        auto* node = reinterpret_cast<NodeType*>(body->GetUserData().pointer);
        if (!node)
            continue;
        node->setPosition(toPoints(body->GetPosition()));
        node->setRotation(toSpriteRotation(body->GetAngle()));
    }
}
