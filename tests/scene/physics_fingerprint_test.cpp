#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "scene/PhysicsFingerprint.h"

namespace {

/// Ground and a box dropped on it, bouncing and sliding.
std::unique_ptr<b2World> droppingBox() {
    auto world = std::make_unique<b2World>(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body* ground = world->CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-20, 0), b2Vec2(20, -1));
    ground->CreateFixture(&edge, 0);
    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position.Set(0, 3);
    boxDef.angle = 0.3f;
    b2Body* box = world->CreateBody(&boxDef);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.25f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.restitution = 0.4f;
    box->CreateFixture(&fixture);
    return world;
}

}  // namespace

// The number is kept in replay files: the same world state must give the same number in
// every build, so it is pinned here.
TEST(PhysicsFingerprint, OneBodyGivesItsPinnedValue) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.position.Set(1, 2);
    def.angle = 0.5f;
    world.CreateBody(&def);
    PhysicsFingerprint fingerprint;
    fingerprint.fold(world);
    EXPECT_EQ(fingerprint.value(), 0x580fd67714cd47a5ull);
    EXPECT_EQ(PhysicsFingerprint::hex(fingerprint.value()), "580fd67714cd47a5");
    EXPECT_EQ(PhysicsFingerprint::hex(0xabcull), "0000000000000abc");
}

// Two worlds made and stepped alike agree at every step; one bit of one velocity, once,
// gives another number from then on.
TEST(PhysicsFingerprint, AgreesExactlyWhenTheWorldsStepAlike) {
    std::unique_ptr<b2World> a = droppingBox();
    std::unique_ptr<b2World> b = droppingBox();
    std::unique_ptr<b2World> nudged = droppingBox();
    PhysicsFingerprint fa, fb, fn;
    std::uint64_t before = fa.value();
    for (int step = 0; step < 120; ++step) {
        if (step == 60) {
            b2Body* box = nudged->GetBodyList();
            const b2Vec2 v = box->GetLinearVelocity();
            box->SetLinearVelocity(b2Vec2(std::nextafter(v.x, 1.0f), v.y));
        }
        for (b2World* world : {a.get(), b.get(), nudged.get()})
            world->Step(1.0f / 60, 8, 3);
        fa.fold(*a);
        fb.fold(*b);
        fn.fold(*nudged);
        ASSERT_EQ(fa.value(), fb.value()) << step;
        ASSERT_NE(fa.value(), before) << step;
        before = fa.value();
        if (step >= 60) {
            ASSERT_NE(fn.value(), fa.value()) << step;
        } else {
            ASSERT_EQ(fn.value(), fa.value()) << step;
        }
    }
}
