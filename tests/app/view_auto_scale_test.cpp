#include <gtest/gtest.h>

#include "app/ViewAutoScale.h"
#include "engine/GLView.h"

namespace {

const engine::Size designSizes[] = {designSize::wide, designSize::narrow};

struct ScaleCase {
    int width;
    int height;
    int result;
    engine::Size logical;
};

const ScaleCase scaleCases[] = {
    // Exact matches in either orientation keep one point per pixel.
    {480, 320, 2, {480, 320}},
    {320, 480, 2, {320, 480}},
    {568, 320, 1, {568, 320}},
    {320, 568, 1, {320, 568}},
    // d 16,640 against 25,600.
    {800, 480, 0, {568, 320}},
    // d 640 against 64,000.
    {1280, 720, 0, {568, 320}},
    // d 40,960 against 108,544.
    {1024, 768, 0, {480, 320}},
    // d 28,160 for both: the earlier candidate stays.
    {1048, 640, 0, {568, 320}},
    // Both d above the 1,024,000 start: the first candidate stays though the second is nearer.
    {100, 10000, 0, {568, 320}},
};

TEST(ViewAutoScale, PicksTheLogicalSize) {
    for (const ScaleCase& c : scaleCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine::GLView view;
        view.setFrameSize(static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_EQ(ViewAutoScale(&view, nullptr, c.width, c.height, designSizes, 2, 0, 0), c.result);
        EXPECT_EQ(view.getDesignResolutionSize().width, c.logical.width);
        EXPECT_EQ(view.getDesignResolutionSize().height, c.logical.height);
    }
}

TEST(ViewAutoScale, NullViewChangesNothing) {
    EXPECT_EQ(ViewAutoScale(nullptr, nullptr, 800, 480, designSizes, 2, 0, 0), -1);
}

}  // namespace
