#pragma once

#include <cstdint>

/// The game's random numbers come from one seed: lrand48's stream (cargo, coins, trees) and a
/// stream of its own for the banner set, so that how often a menu shows never changes the
/// cargo a level draws. Seed 0 is the state lrand48 has in a process that never seeds it.
namespace gameRandom {

/// Starts both streams from `seed`; equal seeds give equal games. A `level` from 1 on is mixed
/// into lrand48's stream, so one seed draws its own cargo on every level it starts; 0 keeps the
/// stream `seed` alone gives (a game that starts at the menus).
void seed(std::uint32_t seed, int level = 0);
/// The seed given last, without its level (0 until `seed` is called).
std::uint32_t currentSeed();
/// The next number of the banner's stream.
std::uint32_t bannerNumber();

}  // namespace gameRandom
