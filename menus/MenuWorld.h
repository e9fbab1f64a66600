#pragma once

#include <memory>

#include <box2d/b2_math.h>

class b2Body;
class b2World;

/// The small physics world of a menu's decoration (the main menu's truck, the garage's coin
/// sign): gravity (0, −10) m/s², sleeping and continuous collision on. Owned by the caller.
std::unique_ptr<b2World> makeMenuWorld();

/// A static body without fixtures in `world`, for `addGroundEdge`.
b2Body* makeMenuGround(b2World& world);

/// Adds solid ground to `ground`: a two-sided edge from `from` to `to` (metres), density 0.
void addGroundEdge(b2Body& ground, b2Vec2 from, b2Vec2 to);
