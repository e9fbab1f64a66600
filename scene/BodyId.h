#pragma once

#include <cstdint>

#include <box2d/b2_body.h>

/// What a body of the level is to the rules. The session keeps it in the body's user data, so
/// the rules tell bodies apart without any picture.
enum class BodyKind : std::uint8_t {
    none,  ///< ground, hills, walls and modules: no user data
    chassis,
    leftWheel,
    rightWheel,
    goods,        ///< `index` is the item's place in the session's goods
    smallReward,  ///< a 5-coin reward; `index` counts the coins in the order they were made
    bigReward,    ///< a 10-coin reward; likewise
    shelf,
};

/// A body's kind and, for goods and rewards, its number.
struct BodyId {
    BodyKind kind = BodyKind::none;
    int index = 0;

    /// The id as a body's user data: the index above the kind's byte.
    constexpr std::uintptr_t userData() const {
        return (static_cast<std::uintptr_t>(index) << 8) | static_cast<std::uintptr_t>(kind);
    }
    constexpr bool isTruckPart() const {
        return kind == BodyKind::chassis || kind == BodyKind::leftWheel ||
               kind == BodyKind::rightWheel;
    }
    constexpr bool isReward() const {
        return kind == BodyKind::smallReward || kind == BodyKind::bigReward;
    }
};

/// The id a session body carries; `none` for a body without one.
inline BodyId bodyIdOf(b2Body* body) {
    const std::uintptr_t data = body->GetUserData().pointer;
    return {static_cast<BodyKind>(data & 0xFF), static_cast<int>(data >> 8)};
}
