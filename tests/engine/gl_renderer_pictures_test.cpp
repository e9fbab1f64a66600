#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "GLRendererFixture.h"
#include "UnderEmulation.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

using engine::Node;
using engine::Renderer;
using engine::Sprite;
using engine::Texture2D;

// Large pictures drawn by their shapes, opaque parts unblended and ground over a backdrop:
// each must look the same as the plain way of drawing it.

namespace {

/// `width` × `height` of noise colours; alpha 0 outside `shown`, 255 inside `solid`, and a
/// translucent ramp between, as large pictures with margins and soft edges have.
Texture2D* marginPicture(int width, int height, engine::Rect shown, engine::Rect solid) {
    std::vector<unsigned char> rgba;
    unsigned seed = 12345;
    auto inside = [](const engine::Rect& r, int x, int y) {
        return x >= r.origin.x && x < r.origin.x + r.size.width && y >= r.origin.y &&
               y < r.origin.y + r.size.height;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const auto alpha =
                static_cast<unsigned char>(inside(solid, x, y)   ? 255
                                           : inside(shown, x, y) ? 40 + (x * 7 + y * 3) % 200
                                                                 : 0);
            rgba.insert(rgba.end(), {static_cast<unsigned char>(seed >> 24),
                                     static_cast<unsigned char>(seed >> 16),
                                     static_cast<unsigned char>(seed >> 8), alpha});
        }
    }
    return Texture2D::createWithPixels(std::move(rgba), width, height, "margins");
}

/// A quad of a whole picture, blended as asked.
class QuadNode : public Node {
  public:
    QuadNode(Texture2D* texture, engine::QuadBlend blend) : texture_(texture), blend_(blend) {
        setContentSize(texture->getContentSize());
    }
    void draw(Renderer& renderer) override {
        const float w = contentSize_.width;
        const float h = contentSize_.height;
        const engine::Point corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        renderer.drawQuad(texture_, corners, 0, 0, 1, 1, {}, blend_);
    }

  private:
    Texture2D* texture_;
    engine::QuadBlend blend_;
};

}  // namespace

// Turned, enlarged and filtered over a picture already there: what shows must not depend on
// whether the opaque quad was blended.
TEST_F(GLRendererTest, OpaquePictureDrawsTheSamePixelsWithoutBlending) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    Texture2D* picture =
        marginPicture(37, 23, engine::Rect(0, 0, 37, 23), engine::Rect(0, 0, 37, 23));
    auto frame = [&](engine::QuadBlend blend) {
        root_->removeAllChildrenWithCleanup();
        addSprite(green_, 80, 60)->setScale(30);
        auto* quad = new QuadNode(picture, blend);
        quad->setPosition(30, 20);
        quad->setRotation(17);
        quad->setScale(2.3f);
        root_->addChild(quad, 1);
        quad->release();
        drawCalls(*renderer);
        return screenshot(*renderer);
    };
    const std::vector<unsigned char> blended = frame(engine::QuadBlend::alpha);
    const double blendedPixels = renderer->fillLastFrame().blended;
    const std::vector<unsigned char> replaced = frame(engine::QuadBlend::opaque);
    ASSERT_FALSE(blended.empty());
    EXPECT_EQ(blended, replaced);
    EXPECT_LT(renderer->fillLastFrame().blended, blendedPixels - 37 * 23 * 2.3 * 2.3 * 0.9);
}

// A large picture drawn only where it shows something, its opaque middle without blending,
// looks the same as the whole quad blended: drawn once (turned and enlarged) and as a strip
// repeated sideways.
TEST_F(GLRendererTest, PictureDrawnByItsShapeLooksTheSameAsDrawnWhole) {
    if (emulatedLlvmpipeSamplesWrong())
        GTEST_SKIP() << "llvmpipe samples wrong under qemu-arm";
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    struct Case {
        const char* what;
        bool strip;
        engine::TexFilter filter;
    };
    // A nearest-filtered strip is drawn copy by copy, each by its regions.
    for (const Case c : {Case{"whole, turned", false, engine::TexFilter::linear},
                         Case{"strip", true, engine::TexFilter::linear},
                         Case{"strip, nearest", true, engine::TexFilter::nearest}}) {
        SCOPED_TRACE(c.what);
        auto frame = [&](bool withShape) {
            Texture2D* picture =
                marginPicture(100, 60, engine::Rect(20, 18, 61, 40), engine::Rect(33, 30, 40, 24));
            if (withShape)
                picture->findShape();
            root_->removeAllChildrenWithCleanup();
            addSprite(red_, 80, 60)->setScale(30);
            Sprite* sprite = addSprite(picture, 70, 50, 1);
            if (c.strip) {
                picture->setTexParameters(c.filter, c.filter, engine::TexWrap::repeat,
                                          engine::TexWrap::clampToEdge);
                sprite->setTextureRect(engine::Rect(0, 0, 250, 60));
                sprite->setScale(0.9f);
                if (c.filter == engine::TexFilter::nearest) {
                    // Enlarged as the game's strips are. A seam between copies that landed
                    // exactly on a pixel centre could pick the texel beside it.
                    sprite->setScale(2);
                    sprite->setPosition(70.25f, 50);
                }
            } else {
                sprite->setRotation(-23);
                sprite->setScale(1.7f);
            }
            drawCalls(*renderer);
            return std::pair(screenshot(*renderer), renderer->fillLastFrame());
        };
        const auto [whole, wholeFill] = frame(false);
        const auto [shaped, shapedFill] = frame(true);
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(whole.size(), shaped.size());
        // Smaller quads interpolate their texture coordinates from other corners, which
        // moves a filtered sample by a rounding step at most.
        int largest = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            largest = std::max(largest, std::abs(int(whole[i]) - int(shaped[i])));
        EXPECT_LE(largest, 1);
        EXPECT_LT(shapedFill.filled, wholeFill.filled);
        // A strip's bands run its whole width, and no row of this one is opaque end to end.
        if (!c.strip || c.filter == engine::TexFilter::nearest) {
            EXPECT_LT(shapedFill.blended, shapedFill.filled);
        }
    }
}

// A backdrop of sky: rows of one colour each, changing unevenly down the picture, with a cloud
// of other colours in it. Where the rows are even it is drawn without its texture, shaded
// from colour to colour; enlarged and turned, it must show what the filtered texture shows.
TEST_F(GLRendererTest, EvenRowsShadedLookTheSameAsTheFilteredPicture) {
    if (emulatedLlvmpipeSamplesWrong())
        GTEST_SKIP() << "llvmpipe samples wrong under qemu-arm";
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    constexpr int kSide = 64;
    auto sky = [] {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const bool cloud = (x - 40) * (x - 40) + (y - 20) * (y - 20) < 80;
                const auto fall = static_cast<unsigned char>(60 + y * y / 24);
                if (cloud) {
                    rgba.insert(rgba.end(),
                                {250, static_cast<unsigned char>(200 + x % 50), 255, 255});
                } else {
                    rgba.insert(rgba.end(), {fall, static_cast<unsigned char>(200 - y), 240, 255});
                }
            }
        }
        return Texture2D::createWithPixels(std::move(rgba), kSide, kSide, "sky");
    };
    struct Case {
        const char* what;
        float rotation;
        engine::Rect visible;
    };
    for (const Case c : {Case{"upright", 0, {}}, Case{"turned", -19, {}},
                         Case{"visible part only", 0, engine::Rect(5, 9, 41, 37)}}) {
        SCOPED_TRACE(c.what);
        auto frame = [&](bool withShape) {
            Texture2D* picture = sky();
            if (withShape)
                picture->findShape();
            root_->removeAllChildrenWithCleanup();
            addSprite(red_, 80, 60)->setScale(30);
            Sprite* sprite = addSprite(picture, 80, 60, 1);
            sprite->setScale(1.75f);
            sprite->setRotation(c.rotation);
            if (c.visible.size.width > 0)
                sprite->setVisiblePart(c.visible);
            const int calls = drawCalls(*renderer);
            return std::tuple(screenshot(*renderer), renderer->fillLastFrame(), calls);
        };
        const auto [whole, wholeFill, wholeCalls] = frame(false);
        const auto [shaded, shadedFill, shadedCalls] = frame(true);
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(whole.size(), shaded.size());
        // Compared where the picture can be seen: with a visible part, well inside it (the
        // picture spans 24..136 across and 4..116 down the screenshot, 1.75 pixels a texel).
        const bool part = c.visible.size.width > 0;
        const int left = part ? 35 : 0, right = part ? 102 : kWidth;
        const int top = part ? 22 : 0, bottom = part ? 82 : kHeight;
        int largest = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const size_t at = (size_t(y) * kWidth + size_t(x)) * 4;
                for (size_t k = at; k < at + 3; ++k)
                    largest = std::max(largest, std::abs(int(whole[k]) - int(shaded[k])));
            }
        }
        EXPECT_LE(largest, 2);
        // The shades take a draw call of their own and fill no more than the picture does.
        EXPECT_EQ(shadedCalls, wholeCalls + 1);
        if (part) {
            EXPECT_LT(shadedFill.filled, wholeFill.filled - 5000);
        } else {
            EXPECT_NEAR(shadedFill.filled, wholeFill.filled, wholeFill.filled * 0.01);
        }
    }
}

namespace {

/// Ground drawn over a backdrop: opaque steps from the window's bottom, which tell the renderer
/// beforehand how high they hide each column.
class StepsNode : public Node {
  public:
    static constexpr float kHeights[3] = {30, 55, 12};

    void draw(Renderer& renderer) override {
        renderer.dropCovers(this);
        for (int i = 0; i < 3; ++i) {
            const float x0 = kWidth * i / 3.0f, x1 = kWidth * (i + 1) / 3.0f;
            const engine::Point corners[4] = {
                {x0, 0}, {x1, 0}, {x0, kHeights[i]}, {x1, kHeights[i]}};
            renderer.drawQuad(nullptr, corners, 0, 0, 1, 1, {40, 120, 30, 255},
                              engine::QuadBlend::opaque);
        }
    }
    void addCovers(Renderer& renderer, const engine::AffineTransform&) const override {
        float heights[Renderer::Floor::kColumns];
        const float column = float(kWidth) / Renderer::Floor::kColumns;
        for (int k = 0; k < Renderer::Floor::kColumns; ++k) {
            // The lowest step under any part of the column.
            heights[k] = 1e9f;
            for (int i = 0; i < 3; ++i) {
                const float x0 = kWidth * i / 3.0f, x1 = kWidth * (i + 1) / 3.0f;
                if (x0 < (k + 1) * column && x1 > k * column)
                    heights[k] = std::min(heights[k], kHeights[i]);
            }
        }
        renderer.setFloor(this, heights);
    }
};

}  // namespace

// What the ground will hide of a backdrop (shades, textured parts and a repeated strip alike)
// is left out, and the frame is the same.
TEST_F(GLRendererTest, BackdropUnderTheFloorIsLeftOutAndTheFrameStaysTheSame) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    auto frame = [&](bool floor) {
        root_->removeAllChildrenWithCleanup();
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool cloud = (x - 20) * (x - 20) + (y - 40) * (y - 40) < 90;
                rgba.insert(rgba.end(), {static_cast<unsigned char>(cloud ? 250 : 80 + y),
                                         static_cast<unsigned char>(cloud ? 250 : 160), 230, 255});
            }
        }
        Texture2D* sky = Texture2D::createWithPixels(std::move(rgba), 64, 64, "floor sky");
        sky->findShape();
        Sprite* back = addSprite(sky, 80, 60);
        back->setScale(kWidth / 64.0f);
        Texture2D* strip =
            marginPicture(40, 30, engine::Rect(0, 6, 40, 24), engine::Rect(0, 14, 40, 16));
        strip->findShape();
        strip->setTexParameters(engine::TexFilter::nearest, engine::TexFilter::nearest,
                                engine::TexWrap::repeat, engine::TexWrap::clampToEdge);
        Sprite* hills = addSprite(strip, 0, 0);
        hills->setAnchorPoint(engine::Point(0, 0));
        hills->setTextureRect(engine::Rect(0, 0, 400, 30));
        hills->setPosition(-7.25f, 0);
        auto* steps = new StepsNode();
        root_->addChild(steps, 1);
        steps->setCoversBelow(floor);
        steps->release();
        drawCalls(*renderer);
        return std::pair(screenshot(*renderer), renderer->fillLastFrame().filled);
    };
    const auto [whole, wholeFilled] = frame(false);
    const auto [trimmed, trimmedFilled] = frame(true);
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole, trimmed);
    EXPECT_LT(trimmedFilled, wholeFilled - 0.15 * kWidth * kHeight);
}
