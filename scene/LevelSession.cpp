// The session's world, its truck and the player's press and tilt on it, its goods queue, its
// clock, the wreck test and the counted events.

#include "scene/LevelSession.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/Log.h"
#include "scene/BodyId.h"
#include "scene/ContactListener.h"
#include "scene/WorldScale.h"

LevelSession::LevelSession(engine::Size windowPoints) : window(windowPoints) {}

// Deleting the world takes every body and joint with it, before the listener it calls goes.
LevelSession::~LevelSession() {
    world.reset();
    contactListener.reset();
}

void LevelSession::initWorld() {
    world = std::make_unique<b2World>(b2Vec2(0, -10));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    contactListener = std::make_unique<ContactListener>();
    world->SetContactListener(contactListener.get());
}

void LevelSession::createTruck(TruckBuild build, float length) {
    build.chassisData = BodyId{BodyKind::chassis}.userData();
    build.leftWheelData = BodyId{BodyKind::leftWheel}.userData();
    build.rightWheelData = BodyId{BodyKind::rightWheel}.userData();
    truck = SessionTruck();
    truck.present = true;
    truck.parts.build(*world, build);
    truck.length = length;
    truck.position = build.position;
}

void LevelSession::addGoodsRand(int n) {
    int range = ((level - 1) / 10 + 1) * 5;
    if (range > sceneLimits::goodsTypes) {
        engine::log("randLimited exceeds VGT_TYPES_N");
        range = sceneLimits::goodsTypes;
    }
    for (int i = 0; i < n; ++i) {
        const long r = lrand48();
        addGoods(static_cast<int>(r % range) + 1);
    }
}

void LevelSession::addGoods(int type) {
    if (pendingGoodsCount >= sceneLimits::pendingGoods)
        return;
    pendingGoods[pendingGoodsCount++] = type;
}

int LevelSession::takePendingGoods() {
    if (pendingGoodsCount == 0)
        return 0;
    return pendingGoods[--pendingGoodsCount];
}

void LevelSession::tickClock() {
    if (!levelEnded)
        --clock;
}

SessionPress LevelSession::press(bool leftHalf) {
    SessionPress out;
    if (levelEnded)
        return out;
    if (leftHalf) {
        input.left = true;
    } else {
        input.right = true;
    }
    TruckBodies& parts = truck.parts;
    if (parts.wrecked())
        return out;

    b2Body* chassis = parts.chassis;
    const float mass = parts.fullMass();
    // A start from rest gets an instant kick so the truck does not wait for the motors.
    auto atRest = [chassis] { return std::fabs(chassis->GetLinearVelocity().x) < 1; };
    auto kick = [chassis](float impulse) {
        chassis->ApplyLinearImpulse(b2Vec2(impulse, 0), chassis->GetWorldCenter(), true);
    };
    if (input.left && motorSpeed >= 0) {
        if (atRest()) {
            kick(input.right ? mass : -mass);
            out.add(PressCue::accelerate);
        } else {
            out.add(PressCue::engine);
        }
    }
    if (input.right && motorSpeed <= 0) {
        if (atRest()) {
            kick(mass);
            out.add(PressCue::accelerate);
            if (isBodyTouching(bodies.hill, parts.leftWheel) ||
                isBodyTouching(bodies.module, parts.leftWheel)) {
                out.add(PressCue::dirt);
            }
        } else {
            out.add(PressCue::engine);
        }
    }
    if ((input.left && motorSpeed < 0) || (input.right && motorSpeed > 0))
        out.add(PressCue::brake);
    return out;
}

void LevelSession::tilt(double x) {
    if (levelEnded || truck.parts.wrecked())
        return;
    const float a = static_cast<float>(x * -std::numbers::pi);
    if (a == 0)
        return;
    b2Body* chassis = truck.parts.chassis;
    if (chassis->GetType() == b2_staticBody)
        return;
    chassis->SetAngularVelocity(0);
    if (chassis->GetType() == b2_dynamicBody) {
        // The inertia is taken about the body origin, not the centre of mass, so the chassis
        // spins faster than `a` rad/s.
        chassis->ApplyAngularImpulse(a * chassis->GetInertia(), true);
    }
}

void LevelSession::testForWreck(SessionEvents& out) {
    const b2Body* chassis = truck.parts.chassis;
    if (!chassis)
        return;
    // The accumulated angle: a truck that rolled a full turn back onto its wheels is wrecked
    // too.
    const bool turnedOver = std::fabs(chassis->GetAngle()) > b2_pi / 2;
    if ((turnedOver || truck.position.y < 0) && truck.parts.wreck())
        out.add(SessionEventKind::truckWrecked);
}

void LevelSession::noteEvent(LevelEventKind kind, int frame, int tag, int coins,
                             engine::Point position) {
    if (eventTotal_ < sceneLimits::levelEvents)
        eventLog_[eventTotal_] = {kind, frame, tag, coins, position};
    ++eventTotal_;
}
