#include "data/GameRandom.h"

#include <stdlib.h>

namespace {

std::uint32_t seedGiven = 0;
std::uint64_t bannerState = 0;

/// splitmix64: every seed, 0 included, starts a well-mixed stream.
std::uint64_t nextMixed(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

namespace gameRandom {

void seed(std::uint32_t seed, int level) {
    seedGiven = seed;
    // The seed fills the upper 32 of lrand48's 48 bits; seed 0 is the never-seeded state.
    unsigned short state[3] = {0, static_cast<unsigned short>(seed & 0xFFFF),
                               static_cast<unsigned short>(seed >> 16)};
    if (level > 0) {
        // Without the level, seeds 1..N would hand every level of a band the same N cargo sets.
        std::uint64_t mix = (std::uint64_t{static_cast<std::uint32_t>(level)} << 32) | seed;
        const std::uint64_t bits = nextMixed(mix);
        for (int i = 0; i < 3; ++i)
            state[i] = static_cast<unsigned short>(bits >> (16 * i));
    }
    seed48(state);
    bannerState = seed;
}

std::uint32_t currentSeed() {
    return seedGiven;
}

std::uint32_t bannerNumber() {
    return static_cast<std::uint32_t>(nextMixed(bannerState) >> 32);
}

}  // namespace gameRandom
