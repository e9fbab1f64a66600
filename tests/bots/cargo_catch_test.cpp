#include <gtest/gtest.h>

#include "bots/CargoCatch.h"

namespace {

// Frame by frame: what the bot saw, and whether loading is over after it.
struct Frame {
    int goods;
    bool dropping;
    bool still;
};

// Counts the frames until loading is over (-1: not within `frames`), the goods and drops as
// `frame` gives them.
template <typename Script>
int framesUntilOver(const CargoCatch::Rule& rule, int frames, Script frame) {
    CargoCatch loading;
    for (int i = 0; i < frames; ++i) {
        const Frame f = frame(i);
        if (loading.over(rule, f.goods, f.dropping, f.still))
            return i;
    }
    return -1;
}

TEST(CargoCatch, EndsWhenEveryItemIsInAndStillOrAfterItsPatience) {
    const CargoCatch::Rule rule = {.goodsExpected = 3, .calmFrames = 5, .patience = 50};
    // Three items dropped on frames 0, 10 and 20, all still from then on: over five still
    // frames after the last drop.
    EXPECT_EQ(framesUntilOver(rule, 200,
                              [](int i) {
                                  return Frame{std::min(3, i / 10 + 1), i % 10 == 0 && i <= 20,
                                               i % 10 != 0 || i > 20};
                              }),
              25);
    // Still but one item short: only the patience ends it, 51 frames after the last drop.
    EXPECT_EQ(
        framesUntilOver(rule, 200,
                        [](int i) {
                            return Frame{std::min(2, i / 10 + 1), i % 10 == 0 && i <= 10, true};
                        }),
        61);
    // Every item in but never still: the patience again.
    EXPECT_EQ(framesUntilOver(rule, 200, [](int i) { return Frame{3, i == 0, false}; }), 51);
    // Nothing dropped yet: never over, however long the wait.
    EXPECT_EQ(framesUntilOver(rule, 500, [](int) { return Frame{0, false, true}; }), -1);
    // More still to come (the level says so each frame): never over.
    EXPECT_EQ(framesUntilOver(rule, 500, [](int) { return Frame{3, true, false}; }), -1);
}

// A drop or a stir starts the count of still frames again.
TEST(CargoCatch, ADropOrAStirStartsTheCalmAgain) {
    const CargoCatch::Rule rule = {.goodsExpected = 1, .calmFrames = 10, .patience = 300};
    EXPECT_EQ(framesUntilOver(rule, 100, [](int i) { return Frame{1, i == 0, i != 7}; }), 17);
    EXPECT_EQ(framesUntilOver(rule, 100,
                              [](int i) {
                                  return Frame{i < 7 ? 1 : 2, i == 0 || i == 7, i != 0};
                              }),
              17);
}

}  // namespace
