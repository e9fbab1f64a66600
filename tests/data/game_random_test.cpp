/*
 * Checks that a seed and a level together fix two random streams, the cargo's lrand48 and the
 * banner's own. lrand48 keeps one state for the whole process, so each test seeds again before it
 * compares draws.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "data/GameRandom.h"

namespace {

/// The first numbers of both streams after `seed`.
std::vector<long> draws(std::uint32_t seed, int level = 0) {
    gameRandom::seed(seed, level);
    std::vector<long> numbers;
    // Both streams go into one list, so lists are equal only if both streams repeat.
    for (int i = 0; i < 4; ++i) {
        numbers.push_back(lrand48());
        numbers.push_back(static_cast<long>(gameRandom::bannerNumber()));
    }
    return numbers;
}

TEST(GameRandom, SeedZeroIsTheNeverSeededState) {
    // What glibc's lrand48 gives first in a process that never seeds it.
    unsigned short fresh[3] = {0, 0, 0};
    // seed48 sets the full 48-bit state, so the two draws after it are the reference that seed(0)
    // must reproduce.
    seed48(fresh);
    const long first = lrand48();
    const long second = lrand48();
    gameRandom::seed(0);
    EXPECT_EQ(lrand48(), first);
    EXPECT_EQ(lrand48(), second);
    EXPECT_EQ(gameRandom::currentSeed(), 0u);
}

TEST(GameRandom, EqualSeedsRepeatAndOthersDiffer) {
    for (std::uint32_t seed : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(draws(seed), draws(seed));
        EXPECT_EQ(gameRandom::currentSeed(), seed);
        EXPECT_NE(draws(seed), draws(seed ^ 0x10000u)) << "the seed's upper half counts too";
        EXPECT_NE(draws(seed), draws(seed ^ 1u));
    }
}

TEST(GameRandom, EachLevelDrawsItsOwnCargoFromOneSeed) {
    for (std::uint32_t seed : {0u, 1u, 7u}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(draws(seed, 31), draws(seed, 31));
        EXPECT_EQ(gameRandom::currentSeed(), seed) << "the report names the seed given";
        EXPECT_NE(draws(seed, 31), draws(seed, 50));
        EXPECT_NE(draws(seed, 31), draws(seed + 1, 31));
        // Leaving out the level means level 0, which must differ from level 1 under the same seed.
        EXPECT_NE(draws(seed, 1), draws(seed)) << "the menus' stream is not level 1's";
    }
}

TEST(GameRandom, BannerDrawsLeaveTheCargoStreamAlone) {
    gameRandom::seed(9);
    const long plain = lrand48();
    gameRandom::seed(9);
    // Five banner draws between seeding and lrand48 would shift the cargo if both shared one
    // state.
    for (int i = 0; i < 5; ++i)
        gameRandom::bannerNumber();
    EXPECT_EQ(lrand48(), plain);
}

}  // namespace
