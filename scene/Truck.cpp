#include "scene/Truck.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "data/GameState.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "scene/CollisionFilter.h"
#include "scene/WorldScale.h"
#include "scene/littleExplosion.h"

using engine::Point;

namespace {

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

/// An outline in points around the chassis origin, the centre of the truck picture.
struct Outline {
    int count;
    Point points[6];
};

/// The open chain along the cargo bed (rear top, down to the floor, up to the cab), the
/// polygon under the rear and the cab polygon.
struct ChassisShape {
    Outline bed;
    Outline rear;
    Outline cab;
};

constexpr ChassisShape chassisShapes[4] = {
    {{4, {{-71.4f, 39.2f}, {-71.8f, 25.0f}, {-0.5f, -14.7f}, {23.7f, 39.0f}}},
     {3, {{-72.3f, 23.7f}, {-25.8f, -18.5f}, {0.1f, -17.4f}}},
     {4, {{27.4f, 46.4f}, {2.3f, -18.3f}, {73.4f, -20.5f}, {73.9f, 46.7f}}}},
    {{5, {{-71.8f, 46.4f}, {-73.5f, 40.5f}, {-6.5f, -7.6f}, {5.9f, -8.0f}, {25.0f, 38.8f}}},
     {3, {{-61.2f, 28.7f}, {-42.7f, -19.2f}, {0.9f, -24.4f}}},
     {5, {{29.8f, 45.2f}, {2.3f, -23.8f}, {73.7f, -18.4f}, {72.7f, 13.8f}, {66.6f, 45.6f}}}},
    {{5, {{-65.8f, 43.2f}, {-73.2f, 26.7f}, {-72.6f, 12.8f}, {3.4f, -0.4f}, {28.3f, 43.4f}}},
     {4, {{-63.6f, 8.1f}, {-37.2f, -19.3f}, {2.7f, -22.4f}, {3.6f, -2.7f}}},
     {6,
      {{31.2f, 45.4f},
       {4.7f, -0.8f},
       {3.0f, -21.9f},
       {74.1f, -23.9f},
       {73.6f, 18.8f},
       {65.2f, 46.8f}}}},
    {{4, {{-52.9f, 42.3f}, {-72.4f, 25.1f}, {11.7f, -0.7f}, {29.1f, 44.0f}}},
     {4, {{-71.8f, 19.3f}, {-31.7f, -19.6f}, {10.3f, -23.3f}, {12.2f, -4.2f}}},
     {5, {{35.0f, 46.2f}, {14.7f, -3.5f}, {13.8f, -23.7f}, {74.0f, -22.8f}, {73.7f, 47.0f}}}},
};

/// Where the brake light sits in the truck picture (origin at its lower left), by shape.
constexpr Point rearLightPositions[4] = {{18, 50}, {18, 62}, {14, 48}, {6, 58}};

/// The dirt spray leaves the rear of the truck at the ground.
constexpr Point dirtPosition = {8, 0};

const b2Vec2 leftWheelOffset = {-1.25f, -0.8125f};
const b2Vec2 rightWheelOffset = {1.25f, -0.8125f};

constexpr float wheelMaxTorque = 50.0f;
constexpr float brakeLightSeconds = 0.5f;
constexpr int explosionParticles = 50;

/// Trucks 0..3 and 4..7 share their shapes: the second four are repaints.
int shapeIndexForType(int truckType) {
    return truckType % 4;
}

/// The common negative group keeps chassis and wheels from colliding with each other.
b2FixtureDef truckFixture(const b2Shape* shape, float density) {
    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.friction = 1.0f;
    fixture.restitution = 0.1f;
    fixture.density = density;
    fixture.filter.categoryBits = collisionFilter::truck;
    fixture.filter.maskBits = collisionFilter::everything;
    fixture.filter.groupIndex = -1;
    return fixture;
}

b2Body* createDynamicBody(b2World* world, b2Vec2 position, Box2DSprite* sprite) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = 0;
    setBodySprite(def, sprite);
    b2Body* body = world->CreateBody(&def);
    sprite->body = body;
    return body;
}

void addPolygon(b2Body* body, const Outline& outline) {
    b2Vec2 vertices[6];
    for (int i = 0; i < outline.count; ++i) {
        vertices[i] = toMetres(outline.points[i]);
    }
    b2PolygonShape polygon;
    polygon.Set(vertices, outline.count);
    const b2FixtureDef fixture = truckFixture(&polygon, 0.1f);
    body->CreateFixture(&fixture);
}

}  // namespace

Truck* Truck::create() {
    return engine::createAutoreleased<Truck>();
}

Truck::~Truck() {
    engine::releaseAndClear(explosion);
    for (engine::Action* timer : brakeTimers)
        timer->release();
}

bool Truck::initWithWorld(b2World* physicsWorld, Point position) {
    const int activeTruck = GameState::sharedGameState()->activeTruck;
    truckType = activeTruck >= 0 && activeTruck < truckTypeCount ? activeTruck : 0;
    if (!initWithFile(truckPictures[truckType])) {
        return false;
    }
    world = physicsWorld;
    suspensionHz = 8.0f;
    suspensionDamping = 0.7f;
    setPosition(position);
    createBodyAtLocation(position, truckType);
    createWheels();
    createWheelJoint();
    createLights();
    return true;
}

void Truck::createBodyAtLocation(Point position, int type) {
    body = createDynamicBody(world, toMetres(position), this);
    const ChassisShape& shape = chassisShapes[shapeIndexForType(type)];
    for (int i = 0; i + 1 < shape.bed.count; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(toMetres(shape.bed.points[i]), toMetres(shape.bed.points[i + 1]));
        const b2FixtureDef fixture = truckFixture(&edge, 0.1f);
        body->CreateFixture(&fixture);
    }
    addPolygon(body, shape.rear);
    addPolygon(body, shape.cab);
}

void Truck::createWheels() {
    const int activeWheel = GameState::sharedGameState()->activeWheel;
    const char* picture =
        wheelPictures[activeWheel >= 0 && activeWheel < wheelTypeCount ? activeWheel : 0];
    leftWheel = Box2DSprite::spriteWithFile(picture);
    rightWheel = Box2DSprite::spriteWithFile(picture);
    if (leftWheel) {
        leftWheelBody = createWheelWithSprite(leftWheel, leftWheelOffset);
    }
    if (rightWheel) {
        rightWheelBody = createWheelWithSprite(rightWheel, rightWheelOffset);
    }
}

b2Body* Truck::createWheelWithSprite(Box2DSprite* sprite, b2Vec2 offset) {
    b2Body* wheel = createDynamicBody(world, body->GetWorldPoint(offset), sprite);
    b2CircleShape circle;
    circle.m_radius = sprite->getContentSize().width * 0.5f / ptmRatio;
    const b2FixtureDef fixture = truckFixture(&circle, 0.8f);
    wheel->CreateFixture(&fixture);
    sprite->setPosition(toPoints(wheel->GetPosition()));
    return wheel;
}

void Truck::createWheelJoint() {
    auto makeJoint = [this](b2Body* wheel) -> b2WheelJoint* {
        if (!wheel) {
            return nullptr;
        }
        b2WheelJointDef def;
        def.Initialize(body, wheel, wheel->GetWorldCenter(), b2Vec2(0.0f, 1.0f));
        def.enableMotor = true;
        def.maxMotorTorque = wheelMaxTorque;
        def.motorSpeed = 0.0f;
        b2LinearStiffness(def.stiffness, def.damping, suspensionHz, suspensionDamping, body, wheel);
        def.collideConnected = false;
        return static_cast<b2WheelJoint*>(world->CreateJoint(&def));
    };
    leftJoint = makeJoint(leftWheelBody);
    rightJoint = makeJoint(rightWheelBody);
}

void Truck::createLights() {
    rearLight = engine::Sprite::create("rearlight.png");
    if (!rearLight) {
        return;
    }
    rearLight->setPosition(rearLightPositions[shapeIndexForType(truckType)]);
    rearLight->setVisible(false);
    addChild(rearLight);
    // Made with the truck, so the first brake in play allocates nothing either; two presses
    // within half a second need a second timer.
    brakeTimers.reserve(4);
    idleBrakeTimer();
}

void Truck::setMotorSpeed(float speed) {
    if (leftJoint) {
        leftJoint->SetMotorSpeed(speed);
    }
    if (rightJoint) {
        rightJoint->SetMotorSpeed(speed);
    }
}

float Truck::getMotorSpeed() const {
    return leftJoint ? leftJoint->GetMotorSpeed() : 0.0f;
}

void Truck::updateStateWithDeltaTime(float dt) {
    if (!body) {
        return;
    }
    // The accumulated angle: a truck that rolled a full turn back onto its wheels is wrecked
    // too.
    const bool turnedOver = std::fabs(body->GetAngle()) > b2_pi / 2;
    if (!turnedOver && getPositionY() >= 0) {
        return;
    }
    if (leftJoint) {
        world->DestroyJoint(leftJoint);
        leftJoint = nullptr;
        explosion = littleExplosion::create(explosionParticles);
        if (explosion) {
            explosion->retain();
            addChild(explosion);
            const engine::Size size = getContentSize();
            explosion->setPosition(size.width / 2, size.height / 2);
        }
        engine::AudioEngine::shared().playEffect("expose.mp3");
    }
    if (rightJoint) {
        world->DestroyJoint(rightJoint);
        rightJoint = nullptr;
    }
}

bool Truck::destroyed() const {
    return leftJoint == nullptr;
}

void Truck::stopTruck() {
    for (b2Body* part : {body, leftWheelBody, rightWheelBody}) {
        if (part) {
            part->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
    }
}

float Truck::fullMass() const {
    float mass = 0.0f;
    for (const b2Body* part : {body, leftWheelBody, rightWheelBody}) {
        if (part) {
            mass += part->GetMass();
        }
    }
    return mass;
}

void Truck::brakeWithLight() {
    if (!rearLight) {
        return;
    }
    rearLight->setVisible(true);
    // Each call runs its own timer: the first one to end puts the light out.
    rearLight->runAction(idleBrakeTimer());
}

engine::Action* Truck::idleBrakeTimer() {
    // Kept and rerun: braking allocates only when more presses overlap than ever before.
    for (engine::Action* timer : brakeTimers) {
        if (!timer->isRunning())
            return timer;
    }
    engine::Action* timer =
        engine::Sequence::create({engine::DelayTime::create(brakeLightSeconds),
                                  engine::CallFunc::create([this] { rearLightTimeOut(this); })});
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
        dirt->resetSystem();
        return;
    }
    dirt = engine::ParticleSystemQuad::create("dirty.plist");
    if (!dirt) {
        return;
    }
    dirt->setPosition(dirtPosition);
    dirt->startColor = {0, 0, 0, 0};
    addChild(dirt);
}
