// The session's world, its truck, its goods queue, its clock, the wreck test and the counted
// events.

#include "scene/LevelSession.h"

#include <cmath>
#include <cstdlib>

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
