#pragma once

#include <box2d/b2_world_callbacks.h>

class b2Body;
class b2Contact;
class b2Fixture;

/// The two fixtures of a contact that began.
struct ContactPair {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
};

/// Gathers the contacts that begin during world steps so the game can act on them between
/// steps, where bodies may be destroyed. The owner registers it with the world and empties it.
class ContactListener : public b2ContactListener {
  public:
    static constexpr int capacity = 2048;

    /// Appends the pair; once `capacity` pairs are held, further contacts are not recorded.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override {}
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {}
    /// Forgets every recorded pair.
    void clear() { pairCount = 0; }

    ContactPair pairs[capacity] = {};  ///< in the order the contacts began
    int pairCount = 0;
};

/// True when `body` has a touching contact with `other`; false when either is null.
bool isBodyTouching(const b2Body* body, const b2Body* other);
