// The truck's chassis shapes, wheels and sprung joints, made in one fixed order: the physics
// of every recorded attempt depends on it.

#include "scene/TruckBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include "scene/CollisionFilter.h"
#include "scene/WorldScale.h"

using engine::Point;

namespace {

/// An outline in points around the chassis origin, the centre of the truck picture.
struct Outline {
    // Number of entries of `points` in use. Aggregate initialisation zeroes the rest, so a loop
    // that ran to 6 would add false corners at the origin.
    int count;
    Point points[6];
};

/// The open chain along the cargo bed (rear top, down to the floor, up to the cab), the
/// polygon under the rear and the cab polygon.
struct ChassisShape {
    // An open chain of n points makes n − 1 edges: the first truck's four points give three, and
    // nothing joins the last point back to the first.
    Outline bed;
    Outline rear;
    Outline cab;
};

// Indexed by `truckShapeIndex`, so the row order must stay that of truck types 0 to 3. Coordinates
// are points with y up; `toMetres` divides them by 32, which turns −71.4 into about −2.23 m. An
// outline holds at most six points, the size of the array in `addPolygon`.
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

constexpr float wheelMaxTorque = 50.0f;
constexpr float suspensionHz = 8.0f;
constexpr float suspensionDamping = 0.7f;

/// The common negative group keeps chassis and wheels from colliding with each other.
b2FixtureDef truckFixture(const b2Shape* shape, float density) {
    // The definition keeps only a pointer to `shape`, so the caller's shape must live until
    // `CreateFixture`, which clones it. That is why the shapes can be locals.
    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.friction = 1.0f;
    fixture.restitution = 0.1f;
    fixture.density = density;
    fixture.filter.categoryBits = collisionFilter::truck;
    fixture.filter.maskBits = collisionFilter::everything;
    // Two fixtures with the same negative group never collide, and Box2D looks at this before the
    // category and mask bits, so the `everything` mask does not bring those contacts back.
    fixture.filter.groupIndex = -1;
    return fixture;
}

b2Body* createDynamicBody(b2World& world, b2Vec2 position, std::uintptr_t userData) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = 0;
    def.userData.pointer = userData;
    return world.CreateBody(&def);
}

void addPolygon(b2Body* body, const Outline& outline) {
    b2Vec2 vertices[6];
    for (int i = 0; i < outline.count; ++i) {
        vertices[i] = toMetres(outline.points[i]);
    }
    b2PolygonShape polygon;
    // `Set` makes the convex hull of the corners, so an outline with a dent would lose it.
    polygon.Set(vertices, outline.count);
    const b2FixtureDef fixture = truckFixture(&polygon, 0.1f);
    body->CreateFixture(&fixture);
}

b2Body* createChassis(b2World& world, const TruckBuild& build) {
    b2Body* body = createDynamicBody(world, toMetres(build.position), build.chassisData);
    const ChassisShape& shape = chassisShapes[truckShapeIndex(build.type)];
    for (int i = 0; i + 1 < shape.bed.count; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(toMetres(shape.bed.points[i]), toMetres(shape.bed.points[i + 1]));
        // An edge has no area, so its density adds no mass: the chassis gets all of its weight
        // from the rear and cab polygons.
        const b2FixtureDef fixture = truckFixture(&edge, 0.1f);
        body->CreateFixture(&fixture);
    }
    addPolygon(body, shape.rear);
    addPolygon(body, shape.cab);
    return body;
}

b2Body* createWheel(b2World& world, b2Body* chassis, b2Vec2 offset, float diameter,
                    std::uintptr_t userData) {
    // `offset` is in metres in the chassis' own frame. With the chassis level at (200, 150)
    // points, the left wheel's offset of −1.25 and −0.8125 m puts it 40 points left and 26 down,
    // at (160, 124).
    b2Body* wheel = createDynamicBody(world, chassis->GetWorldPoint(offset), userData);
    b2CircleShape circle;
    circle.m_radius = diameter * 0.5f / ptmRatio;
    const b2FixtureDef fixture = truckFixture(&circle, 0.8f);
    wheel->CreateFixture(&fixture);
    return wheel;
}

b2WheelJoint* createJoint(b2World& world, b2Body* chassis, b2Body* wheel) {
    if (!wheel) {
        return nullptr;
    }
    b2WheelJointDef def;
    // The anchor is the wheel's centre, so the wheel spins about its own axle. The vertical axis
    // is given in world terms and stored relative to the chassis, so the suspension later tilts
    // with the truck.
    def.Initialize(chassis, wheel, wheel->GetWorldCenter(), b2Vec2(0.0f, 1.0f));
    def.enableMotor = true;
    def.maxMotorTorque = wheelMaxTorque;
    def.motorSpeed = 0.0f;
    // Reads the masses of both bodies, so the fixtures must already be attached.
    b2LinearStiffness(def.stiffness, def.damping, suspensionHz, suspensionDamping, chassis, wheel);
    def.collideConnected = false;
    return static_cast<b2WheelJoint*>(world.CreateJoint(&def));
}

}  // namespace

// Each stage needs the one before: wheels are placed through the chassis' transform and joints are
// anchored at the wheels. A diameter of 0 leaves the wheel pointers of a fresh object null,
// `createJoint` then returns null, and `wrecked()` is true from the start.
void TruckBodies::build(b2World& physicsWorld, const TruckBuild& build) {
    world = &physicsWorld;
    chassis = createChassis(physicsWorld, build);
    if (build.wheelDiameter > 0) {
        leftWheel = createWheel(physicsWorld, chassis, {leftWheelX, wheelY}, build.wheelDiameter,
                                build.leftWheelData);
        rightWheel = createWheel(physicsWorld, chassis, {rightWheelX, wheelY}, build.wheelDiameter,
                                 build.rightWheelData);
    }
    leftJoint = createJoint(physicsWorld, chassis, leftWheel);
    rightJoint = createJoint(physicsWorld, chassis, rightWheel);
}

void TruckBodies::setMotorSpeed(float speed) {
    if (leftJoint) {
        leftJoint->SetMotorSpeed(speed);
    }
    if (rightJoint) {
        rightJoint->SetMotorSpeed(speed);
    }
}

// This is the speed asked of the motor, not how fast the wheel is really turning.
float TruckBodies::motorSpeed() const {
    return leftJoint ? leftJoint->GetMotorSpeed() : 0.0f;
}

// The answer is taken before the pointers are cleared, so a second call returns false. Clearing
// them matters because `DestroyJoint` frees the joints and the other methods test these pointers.
// The bodies stay in the world, and the wheels roll on unattached.
bool TruckBodies::wreck() {
    const bool wreckedNow = leftJoint != nullptr;
    if (leftJoint) {
        world->DestroyJoint(leftJoint);
        leftJoint = nullptr;
    }
    if (rightJoint) {
        world->DestroyJoint(rightJoint);
        rightJoint = nullptr;
    }
    return wreckedNow;
}

void TruckBodies::stop() {
    for (b2Body* part : {chassis, leftWheel, rightWheel}) {
        if (part) {
            part->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
    }
}

// Wheels still count after a wreck, since `wreck` removes only the joints.
float TruckBodies::fullMass() const {
    float mass = 0.0f;
    for (const b2Body* part : {chassis, leftWheel, rightWheel}) {
        if (part) {
            mass += part->GetMass();
        }
    }
    return mass;
}
