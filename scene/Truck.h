#pragma once

#include <box2d/b2_math.h>

#include <vector>

#include "engine/Types.h"
#include "scene/Box2DSprite.h"

class b2Body;
class b2WheelJoint;
class b2World;
class littleExplosion;

namespace engine {
class Action;
class ParticleSystemQuad;
class Ref;
class Sprite;
}  // namespace engine

/// The player's truck: the chassis sprite itself (its `body` is the chassis), two sprung and
/// motorised wheels, a brake light, a dirt spray and a wreck effect. The profile's
/// `activeTruck` and `activeWheel` pick the pictures and the chassis shape. Positions are
/// points unless a name says metres; 32 points are one metre.
class Truck : public Box2DSprite {
  public:
    /// An autoreleased empty truck; the builder then calls `initWithWorld`.
    static Truck* create();
    /// The chassis picture of truck type `type` (out of range: type 0's).
    static const char* truckPicture(int type);
    /// The picture of wheel set `type` (out of range: set 0's).
    static const char* wheelPicture(int type);
    ~Truck() override;

    /// Builds the truck in `physicsWorld` (not owned) with the chassis centre at `position`.
    /// False, with nothing built, when the truck picture cannot be loaded.
    bool initWithWorld(b2World* physicsWorld, engine::Point position);
    /// The chassis body at `position` (points) with the fixtures of truck type `type` (0..7).
    void createBodyAtLocation(engine::Point position, int type);
    /// Both wheel sprites (autoreleased; the builder adds them to a parent) and their bodies.
    void createWheels();
    /// A wheel body `offset` metres from the chassis origin (chassis frame), tied to `sprite`.
    b2Body* createWheelWithSprite(Box2DSprite* sprite, b2Vec2 offset);
    /// The two sprung, motorised wheel joints, left first.
    void createWheelJoint();
    /// The hidden brake light, a child of the truck.
    void createLights();

    /// Motor speed of each joint left, in rad/s; negative drives right. Nothing once wrecked.
    void setMotorSpeed(float speed);
    /// The left joint's motor speed (rad/s); 0 once wrecked.
    float getMotorSpeed() const;
    /// The per-frame wreck test; must run outside the world step. `dt` is not used.
    void updateStateWithDeltaTime(float dt);
    /// True once the truck has been wrecked.
    bool destroyed() const;
    /// Zeroes the linear velocity of chassis and wheels; spins stay.
    void stopTruck();
    /// Chassis plus both wheels, in kilograms.
    float fullMass() const;
    /// Shows the brake light for 0.5 s.
    void brakeWithLight();
    /// Hides the brake light.
    void rearLightTimeOut(engine::Ref* sender);
    /// Shows (or restarts) the dirt spray behind the rear wheel.
    void showDirty();

    /// Wheel offsets from the chassis origin, in metres.
    float getLeftWheelX() const { return -1.25f; }
    float getLeftWheelY() const { return -0.8125f; }
    float getRightWheelX() const { return 1.25f; }
    float getRightWheelY() const { return -0.8125f; }

    b2World* world = nullptr;             ///< not owned
    Box2DSprite* leftWheel = nullptr;     ///< rear wheel; the builder's parent owns it
    Box2DSprite* rightWheel = nullptr;    ///< front wheel; likewise
    engine::Sprite* rearLight = nullptr;  ///< child of the truck
    b2Body* leftWheelBody = nullptr;
    b2Body* rightWheelBody = nullptr;
    b2WheelJoint* leftJoint = nullptr;           ///< null once wrecked
    b2WheelJoint* rightJoint = nullptr;          ///< null once wrecked
    float suspensionHz = 0;                      ///< spring frequency, Hz
    float suspensionDamping = 0;                 ///< spring damping ratio
    littleExplosion* explosion = nullptr;        ///< one reference held; made at the wreck
    engine::ParticleSystemQuad* dirt = nullptr;  ///< child of the truck; made on first use
    int truckType = 0;                           ///< 0..7

  private:
    /// A brake-light timer not running now, made (and kept) when every kept one is.
    engine::Action* idleBrakeTimer();

    /// Retained; one per brake press that overlapped the others so far.
    std::vector<engine::Action*> brakeTimers;
};
