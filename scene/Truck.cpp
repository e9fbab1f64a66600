#include "scene/Truck.h"

#include <box2d/b2_body.h>

#include "data/GameState.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "scene/WorldScale.h"
#include "scene/littleExplosion.h"

using engine::Point;

namespace {

// Both counts bound the range checks on profile values as well as the tables, so a new picture
// needs its count raised too.
constexpr int truckTypeCount = 8;
constexpr int wheelTypeCount = 7;

constexpr const char* truckPictures[truckTypeCount] = {
    "truck.png",  "truck2.png", "truck3.png", "truck4.png",
    "truck5.png", "truck6.png", "truck7.png", "truck8.png",
};
constexpr const char* wheelPictures[wheelTypeCount] = {
    "wheel.png", "wheel2.png", "wheel3.png", "wheel4.png", "wheel5.png", "wheel6.png", "wheel7.png",
};

}  // namespace

const char* Truck::truckPicture(int type) {
    return truckPictures[type >= 0 && type < truckTypeCount ? type : 0];
}

const char* Truck::wheelPicture(int type) {
    return wheelPictures[type >= 0 && type < wheelTypeCount ? type : 0];
}

namespace {

/// Where the brake light sits in the truck picture (origin at its lower left), by shape.
constexpr Point rearLightPositions[4] = {{18, 50}, {18, 62}, {14, 48}, {6, 58}};

/// The dirt spray leaves the rear of the truck at the ground.
constexpr Point dirtPosition = {8, 0};

constexpr float brakeLightSeconds = 0.5f;
constexpr int explosionParticles = 50;

}  // namespace

Truck* Truck::create() {
    return engine::createAutoreleased<Truck>();
}

Truck::~Truck() {
    engine::releaseAndClear(explosion);
    for (engine::Action* timer : brakeTimers)
        timer->release();
}

bool Truck::initWithProfile(Point position) {
    const int activeTruck = GameState::sharedGameState()->activeTruck;
    truckType = activeTruck >= 0 && activeTruck < truckTypeCount ? activeTruck : 0;
    if (!initWithFile(truckPictures[truckType])) {
        return false;
    }
    setPosition(position);
    const int activeWheel = GameState::sharedGameState()->activeWheel;
    const char* picture =
        wheelPictures[activeWheel >= 0 && activeWheel < wheelTypeCount ? activeWheel : 0];
    leftWheel = Box2DSprite::spriteWithFile(picture);
    rightWheel = Box2DSprite::spriteWithFile(picture);
    createLights();
    return true;
}

TruckBuild Truck::bodyBuild() const {
    TruckBuild build;
    build.position = getPosition();
    build.type = truckType;
    // Both wheels or none: a missing wheel picture leaves the truck without them.
    if (leftWheel && rightWheel) {
        build.wheelDiameter = leftWheel->getContentSize().width;
    }
    return build;
}

void Truck::showBodies(const TruckBodies& parts) {
    body = parts.chassis;
    for (Box2DSprite* wheel : {leftWheel, rightWheel}) {
        if (!wheel)
            continue;
        wheel->body = wheel == leftWheel ? parts.leftWheel : parts.rightWheel;
        if (wheel->body)
            wheel->setPosition(toPoints(wheel->body->GetPosition()));
    }
}

void Truck::createLights() {
    rearLight = engine::Sprite::create("rearlight.png");
    if (!rearLight) {
        return;
    }
    rearLight->setPosition(rearLightPositions[truckShapeIndex(truckType)]);
    rearLight->setVisible(false);
    addChild(rearLight);
    // Made with the truck, so the first brake in play allocates nothing either; two presses
    // within half a second need a second timer.
    brakeTimers.reserve(4);
    idleBrakeTimer();
}

void Truck::showWreck() {
    if (!explosion) {
        explosion = littleExplosion::create(explosionParticles);
        if (explosion) {
            explosion->retain();
            addChild(explosion);
            const engine::Size size = getContentSize();
            explosion->setPosition(size.width / 2, size.height / 2);
        }
    }
    engine::AudioEngine::shared().playEffect("expose.mp3");
}

void Truck::brakeWithLight() {
    if (!rearLight) {
        return;
    }
    // With presses at 0 s and 0.3 s, the light goes out at 0.5 s, and the second timer finds it
    // already hidden at 0.8 s.
    rearLight->setVisible(true);
    // Each call runs its own timer: the first one to end puts the light out.
    rearLight->runAction(idleBrakeTimer());
}

engine::Action* Truck::idleBrakeTimer() {
    // Kept and rerun: braking allocates only when more presses overlap than ever before.
    for (engine::Action* timer : brakeTimers) {
        // A timer still running belongs to an earlier press and cannot be started again until it
        // ends.
        if (!timer->isRunning())
            return timer;
    }
    engine::Action* timer =
        engine::Sequence::create({engine::DelayTime::create(brakeLightSeconds),
                                  engine::CallFunc::create([this] { rearLightTimeOut(this); })});
    // Keeps the timer alive between runs, when no node is running it; the destructor releases it.
    timer->retain();
    brakeTimers.push_back(timer);
    return timer;
}

void Truck::rearLightTimeOut(engine::Ref* sender) {
    if (rearLight) {
        rearLight->setVisible(false);
    }
}

void Truck::showDirty() {
    if (dirt) {
        dirt->setPosition(dirtPosition);
        // Later calls restart the existing spray, so the particle file is loaded only once.
        dirt->resetSystem();
        return;
    }
    dirt = engine::ParticleSystemQuad::create("dirty.plist");
    if (!dirt) {
        return;
    }
    dirt->setPosition(dirtPosition);
    // Set after loading so that it replaces the start colour read from the particle file.
    dirt->startColor = {0, 0, 0, 0};
    addChild(dirt);
}
