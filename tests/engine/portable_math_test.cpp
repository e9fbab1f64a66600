/*
 * Checks the engine's own arctangent functions in three ways: exact results at the edges,
 * closeness to the standard library, and identical bits everywhere. The last two draw their
 * arguments from a small generator in this file, so a given loop sees the same numbers on each
 * run.
 */
#include "engine/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = std::numbers::pi_v<float>;

// Inputs spread over the angles and magnitudes the bots meet, the same on every processor.
struct Inputs {
    // Must not be zero: shifts and xors of zero give zero, and the sequence would never leave it.
    uint64_t state = 88172645463325252ull;
    float next(float range) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits become a fraction from 0 up to 1, stretched to -range up to range. A
        // fraction of 0.5 with range 10 gives 0.5 * 20 - 10 = 0.
        return static_cast<float>(static_cast<double>(state >> 11) * 0x1p-53 * 2 * range - range);
    }
};

TEST(PortableMathTest, EdgesAreAtan2fs) {
    struct Case {
        float y, x, angle;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},           {-0.0f, 0.0f, -0.0f},     {0.0f, -0.0f, kPi},
        {-0.0f, -0.0f, -kPi},         {0.0f, -3.0f, kPi},       {-0.0f, -3.0f, -kPi},
        {2.0f, 0.0f, kPi / 2},        {-2.0f, -0.0f, -kPi / 2}, {1.0f, 1.0f, kPi / 4},
        {-1.0f, -1.0f, -3 * kPi / 4}, {kInf, kInf, kPi / 4},    {kInf, -kInf, 3 * kPi / 4},
        {-kInf, 5.0f, -kPi / 2},      {5.0f, kInf, 0.0f},       {5.0f, -kInf, kPi},
        {1e-30f, 1e30f, 0.0f},        {1e-20f, 1.0f, 1e-20f},
    };
    for (const Case& c : cases) {
        const float got = engine::portableAtan2(c.y, c.x);
        // Compares bits because == treats 0.0 and -0.0 as equal, and the sign of a zero y decides
        // between pi and -pi.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(c.angle))
            << "atan2(" << c.y << ", " << c.x << ") = " << got;
    }
    EXPECT_TRUE(std::isnan(engine::portableAtan2(std::nanf(""), 1.0f)));
    EXPECT_TRUE(std::isnan(engine::portableAtan2(1.0f, std::nanf(""))));
    EXPECT_EQ(engine::portableAtan(kInf), kPi / 2);
    EXPECT_EQ(engine::portableAtan(-kInf), -kPi / 2);
    EXPECT_TRUE(std::signbit(engine::portableAtan(-0.0f)));
    EXPECT_TRUE(std::isnan(engine::portableAtan(std::nanf(""))));
}

TEST(PortableMathTest, WithinOneUnitInTheLastPlace) {
    Inputs inputs;
    for (int i = 0; i < 20000; ++i) {
        // Every other y is tiny, so small angles are tested as well as large ones.
        const float y = inputs.next(i % 2 ? 10.0f : 0.01f);
        const float x = inputs.next(10.0f);
        const double want = std::atan2(double{y}, double{x});
        const float got = engine::portableAtan2(y, x);
        // The bound is the gap from the result to the next float above it, about 1.2e-7 near 1.
        // The difference is taken in double, so rounding does not hide an error.
        EXPECT_LE(std::fabs(got - want), std::fabs(std::nextafter(got, kInf) - got))
            << "atan2(" << y << ", " << x << ")";
        const double wantAtan = std::atan(double{y});
        const float gotAtan = engine::portableAtan(y);
        EXPECT_LE(std::fabs(gotAtan - wantAtan), std::fabs(std::nextafter(gotAtan, kInf) - gotAtan))
            << "atan(" << y << ")";
    }
}

// The bits themselves: an ARM build (run under emulation) or another compiler that gets one of
// them different fails here.
TEST(PortableMathTest, SameBitsOnEveryProcessor) {
    Inputs inputs;
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < 200000; ++i) {
        const float y = inputs.next(i % 3 ? 10.0f : 0.01f);
        const float x = inputs.next(10.0f);
        for (const float value : {engine::portableAtan2(y, x), engine::portableAtan(y)})
            hash = (hash ^ std::bit_cast<uint32_t>(value)) * 1099511628211ull;
    }
    // The hash depends on the order of the results, so changing the seed, the count, the ranges or
    // the order of the draws changes the expected value too.
    EXPECT_EQ(hash, 0xdbf2d882257c5299ull) << std::hex << hash;
}

}  // namespace
