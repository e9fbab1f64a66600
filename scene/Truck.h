#pragma once

#include <vector>

#include "engine/Types.h"
#include "scene/Box2DSprite.h"
#include "scene/TruckBodies.h"

class littleExplosion;

namespace engine {
class Action;
class ParticleSystemQuad;
class Ref;
class Sprite;
}  // namespace engine

/// The player's truck as it is seen: the chassis sprite itself, two wheel sprites, a brake
/// light, a dirt spray and a wreck effect. The profile's `activeTruck` and `activeWheel` pick
/// the pictures. Its bodies (`TruckBodies`) belong to whoever owns the world; the sprites
/// only follow them. Positions are points; 32 points are one metre.
class Truck : public Box2DSprite {
  public:
    /// An autoreleased empty truck; the builder then calls `initWithProfile`.
    static Truck* create();
    /// The chassis picture of truck type `type` (out of range: type 0's).
    static const char* truckPicture(int type);
    /// The picture of wheel set `type` (out of range: set 0's).
    static const char* wheelPicture(int type);
    ~Truck() override;

    /// Loads the profile's truck and wheel pictures, with the chassis centre at `position`,
    /// and the hidden brake light. False, with nothing loaded, when the truck picture cannot
    /// be loaded.
    bool initWithProfile(engine::Point position);
    /// What this truck's bodies are made from: its place, type and wheel width. The user data
    /// are left to the owner of the world.
    TruckBuild bodyBuild() const;
    /// Ties the sprites to `parts` (not owned; the world's owner keeps them) and puts the
    /// wheel sprites on their bodies.
    void showBodies(const TruckBodies& parts);
    /// The hidden brake light, a child of the truck.
    void createLights();

    /// The wreck: the explosion and its sound.
    void showWreck();
    /// Shows the brake light for 0.5 s.
    void brakeWithLight();
    /// Hides the brake light.
    void rearLightTimeOut(engine::Ref* sender);
    /// Shows (or restarts) the dirt spray behind the rear wheel.
    void showDirty();

    /// Wheel offsets from the chassis origin, in metres.
    float getLeftWheelX() const { return TruckBodies::leftWheelX; }
    float getLeftWheelY() const { return TruckBodies::wheelY; }
    float getRightWheelX() const { return TruckBodies::rightWheelX; }
    float getRightWheelY() const { return TruckBodies::wheelY; }

    Box2DSprite* leftWheel = nullptr;            ///< rear wheel; the builder's parent owns it
    Box2DSprite* rightWheel = nullptr;           ///< front wheel; likewise
    engine::Sprite* rearLight = nullptr;         ///< child of the truck
    littleExplosion* explosion = nullptr;        ///< one reference held; made at the wreck
    engine::ParticleSystemQuad* dirt = nullptr;  ///< child of the truck; made on first use
    int truckType = 0;                           ///< 0..7

  private:
    /// A brake-light timer not running now, made (and kept) when every kept one is.
    engine::Action* idleBrakeTimer();

    /// Retained; one per brake press that overlapped the others so far.
    std::vector<engine::Action*> brakeTimers;
};
