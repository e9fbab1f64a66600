#pragma once

#include <cstdint>
#include <optional>

#include "engine/Types.h"
#include "scene/LevelEvent.h"

class b2Body;
class b2World;
class Box2DSprite;
class Truck;
struct TruckBodies;
struct SessionBodies;

namespace engine {
class Sprite;
}  // namespace engine

/// The truck as a reader outside the game sees it; level points, y up.
struct TruckSnapshot {
    float x = 0;
    float y = 0;
    /// The chassis' angle in radians counter-clockwise, not reduced to ±π; 0 without a body.
    float angle = 0;
    bool wrecked = false;
};

/// What the runner's report, the result screen and the HUD read of an attempt at a level: a
/// copy of its figures, taken when asked for. The pointers observe the session and stay valid
/// until its next frame. Positions are level points (y up).
struct LevelSnapshot {
    int clock = 0;  ///< seconds left; below 0 after a time-out
    int score = 0;
    int goodsCount = 0;  ///< goods on the shelf, in the truck or lost
    int goodsLeft = 0;   ///< goods not yet lost
    int pendingGoods = 0;
    /// The goods types still queued, `pendingGoods` of them; the last comes first.
    const int* pendingGoodsTypes = nullptr;
    bool levelEnded = false;
    float destinationX = 0;
    std::optional<TruckSnapshot> truck;  ///< empty before the truck is built
    float motorSpeed = 0;                ///< rad/s; negative drives right
    int stepsThisFrame = 0;
    std::uint64_t physicsFingerprint = 0;
    int stripRebuilds = 0;
    /// The visible strip's first and last hill point, and its border's corners.
    int stripStart = 0;
    int stripEnd = 0;
    int borderCorners = 0;
    float cameraX = 0;  ///< level x of the view's left edge
    float cameraScale = 1;
    int goodsDelivered = 0;
    int coinsFromGoods = 0;
    int coinsFromRewards = 0;
    /// The counted events kept, in order, and how many were counted in all.
    const LevelEvent* events = nullptr;
    int eventCount = 0;
    int eventsCounted = 0;
    /// The HUD's terrain miniature, screen points.
    const engine::Point* wayPoints = nullptr;
    int wayPointCount = 0;
    /// The level file being played, or null for a built-in level.
    const char* levelFileName = nullptr;
    /// The seconds the best run's ghost had left, when one drives beside this attempt.
    std::optional<int> ghostSecondsLeft;

    // What the bots look at, as a player would see it on screen; none of it owned.
    /// Equal in every snapshot of one attempt, different for the next attempt's.
    const void* id = nullptr;
    const Truck* truckNode = nullptr;  ///< null before the truck is built
    /// The truck's bodies; null before the truck is built, null bodies when it could not be.
    const TruckBodies* truckBodies = nullptr;
    const engine::Sprite* shelf = nullptr;       ///< the loading chute; null without its picture
    Box2DSprite* const* goodsSprites = nullptr;  ///< `goodsCount` items
    const engine::Point* hillVertices = nullptr;
    int hillVertexCount = 0;
    b2World* world = nullptr;  ///< to look at, never to change
    const b2Body* moduleBody = nullptr;
    /// The level's static bodies (LevelSession.h), to look at.
    const SessionBodies* bodies = nullptr;
    engine::Point layerPosition;  ///< the game layer's position on screen, points
};
