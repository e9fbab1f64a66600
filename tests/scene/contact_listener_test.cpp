/*
 * Steps real Box2D worlds and checks the contact list that ContactListener fills: it stops at its
 * capacity and takes new pairs again after clear(). The second test attaches no listener and asks
 * isBodyTouching about pairs of bodies, in either order and with null. Both need world.Step first,
 * because contacts come into being there.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>

#include "scene/ContactListener.h"

namespace {

b2Body* addCircle(b2World& world, b2Vec2 at, void* userData) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.userData.pointer = reinterpret_cast<uintptr_t>(userData);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    return body;
}

TEST(ContactListenerTest, FullListRecordsNoMoreAndClearStartsAgain) {
    b2World world(b2Vec2(0, -10));
    ContactListener listener;
    world.SetContactListener(&listener);
    // 70 circles in one place begin 70 · 69 / 2 = 2415 contacts in the first step.
    for (int i = 0; i < 70; ++i) {
        addCircle(world, b2Vec2(0, 0), nullptr);
    }
    world.Step(1.0f / 60, 3, 2);
    EXPECT_EQ(listener.pairCount, ContactListener::capacity);
    const ContactPair& last = listener.pairs[ContactListener::capacity - 1];
    EXPECT_NE(last.fixtureA, nullptr);
    EXPECT_NE(last.fixtureB, nullptr);

    listener.clear();
    EXPECT_EQ(listener.pairCount, 0);
    // Contacts that go on touching do not begin again, so a new circle is dropped into the pile to
    // bring fresh ones.
    addCircle(world, b2Vec2(0.2f, 0), nullptr);
    world.Step(1.0f / 60, 3, 2);
    EXPECT_GT(listener.pairCount, 0);
    EXPECT_LE(listener.pairCount, ContactListener::capacity);
}

TEST(ContactListenerTest, TouchingLooksAtTouchingContactsOnly) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-10, 0), b2Vec2(10, 0));
    ground->CreateFixture(&edge, 0.0f);

    // The wheel rests on the ground; the coin's box overlaps the ground's but never touches.
    b2Body* wheel = addCircle(world, b2Vec2(0, 0.5f), nullptr);
    // The gap is 0.55 − 0.5 = 0.05, less than the margin Box2D adds around its boxes, so a contact
    // exists without touching. Gravity would close the gap, so it is switched off.
    b2Body* coin = addCircle(world, b2Vec2(5, 0.55f), nullptr);
    coin->SetGravityScale(0);
    b2Body* away = addCircle(world, b2Vec2(0, 5), nullptr);
    world.Step(1.0f / 60, 3, 2);

    EXPECT_TRUE(isBodyTouching(ground, wheel));
    EXPECT_TRUE(isBodyTouching(wheel, ground));
    EXPECT_FALSE(isBodyTouching(ground, coin));
    EXPECT_FALSE(isBodyTouching(ground, away));
    EXPECT_FALSE(isBodyTouching(ground, nullptr));
    EXPECT_FALSE(isBodyTouching(nullptr, wheel));
}

}  // namespace
