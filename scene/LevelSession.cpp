// The session's world, its goods queue, its clock and its frame: throttle, then fixed steps.

#include "scene/LevelSession.h"

#include <cmath>
#include <cstdlib>

#include <box2d/box2d.h>

#include "engine/Log.h"
#include "scene/BodyId.h"
#include "scene/ContactListener.h"
#include "scene/StepAccumulator.h"
#include "scene/WorldScale.h"

namespace {

constexpr float kThrottleStep = 0.25f;
constexpr float kThrottleDecay = 0.98f;
constexpr float kMaxMotorSpeed = 12.566371f;  // 4π rad/s
constexpr int kVelocityIterations = 3;
constexpr int kPositionIterations = 2;

}  // namespace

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

SessionStep LevelSession::step(const SessionInput& held, float dt, long long frame) {
    SessionStep out;
    if (!levelEnded && endOfLevelTests(out.events, frame)) {
        // Touches are ignored from now on, so a finger held at the end would keep the motors
        // driving for the rest of the scene; an ended level's throttle only decays.
        input = {};
        out.endedNow = true;
        out.physicsSteps = 0;
        out.eventsCounted = eventTotal_;
        return out;
    }
    if (clock >= 0) {
        scanLostGoods(out.events);
        out.infoDue = true;
        out.goodsLeftShown = goodsLeft;
    }
    handleContacts(out.events, frame);
    coastAfterTheEnd();

    if (held.left)
        motorSpeed += kThrottleStep;
    if (held.right)
        motorSpeed -= kThrottleStep;
    motorSpeed *= kThrottleDecay;
    motorSpeed = std::clamp(motorSpeed, -kMaxMotorSpeed, kMaxMotorSpeed);
    truck.parts.setMotorSpeed(motorSpeed);
    stepsThisFrame = world ? takeFixedSteps(stepAccumulator, dt) : 0;
    for (int i = 0; i < stepsThisFrame; ++i) {
        world->Step(static_cast<float>(fixedPhysicsStep), kVelocityIterations, kPositionIterations);
        if (!fingerprintFrozen_)
            physicsFingerprint.fold(*world);
    }
    for (int i = 0; i < goods.count; ++i) {
        if (goods.items[i].body)
            goods.items[i].position = toPoints(goods.items[i].body->GetPosition());
    }
    if (truck.parts.chassis)
        truck.position = toPoints(truck.parts.chassis->GetPosition());
    testForWreck(out.events);
    out.physicsSteps = stepsThisFrame;
    out.eventsCounted = eventTotal_;
    return out;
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
