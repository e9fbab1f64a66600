#pragma once

#include <cstdint>

/// The collision categories of the level's bodies: everything but the truck shares one, and
/// every body collides with every category unless a rule takes one out of its mask.
namespace collisionFilter {

constexpr std::uint16_t world = 0x0001;  ///< ground, hills, modules, goods, coins
constexpr std::uint16_t truck = 0x0002;  ///< chassis and wheels
constexpr std::uint16_t everything = 0xFFFF;

}  // namespace collisionFilter
