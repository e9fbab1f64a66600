#pragma once

#include <cstdint>

#include "engine/Types.h"

class b2Body;
class b2WheelJoint;
class b2World;

/// What the truck's bodies are made from.
struct TruckBuild {
    engine::Point position;  ///< the chassis centre, level points
    int type = 0;            ///< 0..7; trucks 4..7 are repaints of 0..3 and share their shapes
    /// The wheels' diameter in points (their picture's width); 0 makes no wheels.
    float wheelDiameter = 0;
    /// The user data of the chassis', the left and the right wheel's bodies.
    std::uintptr_t chassisData = 0;
    std::uintptr_t leftWheelData = 0;
    std::uintptr_t rightWheelData = 0;
};

/// The chassis shape of truck type `type` (0..3; any other type is taken modulo 4).
constexpr int truckShapeIndex(int type) {
    return type % 4;
}

/// The truck's physics: the chassis, two wheels and their sprung, motorised joints, all owned
/// by the world they are made in. Whoever owns that world keeps this; the truck's sprites only
/// show it. Speeds in rad/s, masses in kilograms.
struct TruckBodies {
    /// Wheel offsets from the chassis origin, metres.
    static constexpr float leftWheelX = -1.25f;
    static constexpr float rightWheelX = 1.25f;
    static constexpr float wheelY = -0.8125f;

    /// Makes the chassis, then the wheels, then the left and the right joint in `world`.
    void build(b2World& world, const TruckBuild& build);
    /// Motor speed of each joint left; negative drives right. Nothing once wrecked.
    void setMotorSpeed(float speed);
    /// The left joint's motor speed; 0 once wrecked.
    float motorSpeed() const;
    /// True once the joints are gone, or when there never were wheels.
    bool wrecked() const { return leftJoint == nullptr; }
    /// Takes both joints apart; must run outside the world step. True when this call wrecked
    /// the truck.
    bool wreck();
    /// Zeroes the linear velocity of chassis and wheels; spins stay.
    void stop();
    /// Chassis plus both wheels.
    float fullMass() const;

    b2World* world = nullptr;  ///< not owned; null until built
    b2Body* chassis = nullptr;
    b2Body* leftWheel = nullptr;   ///< rear wheel
    b2Body* rightWheel = nullptr;  ///< front wheel
    b2WheelJoint* leftJoint = nullptr;
    b2WheelJoint* rightJoint = nullptr;
};
