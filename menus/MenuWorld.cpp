/*
 * Sets up the Box2D world, ground body and edges behind a menu's decoration.
 */
#include "menus/MenuWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

std::unique_ptr<b2World> makeMenuWorld() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    return world;
}

b2Body* makeMenuGround(b2World& world) {
    // The default definition is a static body at the origin, so edge coordinates are world
    // coordinates.
    b2BodyDef groundDef;
    return world.CreateBody(&groundDef);
}

void addGroundEdge(b2Body& ground, b2Vec2 from, b2Vec2 to) {
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    b2FixtureDef fixture;
    // `CreateFixture` clones the shape, so a local one will do.
    fixture.shape = &edge;
    fixture.density = 0;
    ground.CreateFixture(&fixture);
}
