/*
 * Draws a sprite into a recording renderer and checks the single quad it leaves there: texture
 * coordinates, corners, colour and blending. A drawing test wraps an opaque texture in a sprite,
 * sets its state, draws once and reads the quad back. The last test covers the factories, which
 * give null when there is no picture to show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordingRenderer.h"
#include "TempAssetFolder.h"
#include "engine/Sprite.h"

using engine::Rect;
using engine::Sprite;
using engine::Texture2D;

namespace {

Texture2D* makeTexture(int width, int height) {
    // The casts come before the multiplication, so the byte count is worked out in size_t; 64 x 32
    // pixels take 8192 bytes.
    return Texture2D::createWithPixels(
        std::vector<unsigned char>(size_t(width) * size_t(height) * 4, 255), width, height, "t");
}

TEST(SpriteTest, TextureRectAndFlipsPickTheCoordinates) {
    struct Case {
        const char* what;
        Rect rect;
        bool flipX, flipY;
        float u0, v0, u1, v1;
    };
    // An expected coordinate is the rect's edge divided by the texture's side: 32 / 64 gives 0.5,
    // and 64 * 512 / 64 gives 512, which must not be clamped to 1.
    const Case cases[] = {
        {"whole picture", Rect(0, 0, 64, 32), false, false, 0, 0, 1, 1},
        {"right half, top row first", Rect(32, 0, 32, 16), false, false, 0.5f, 0, 1, 0.5f},
        {"strip repeating 512 times", Rect(0, 0, 64 * 512, 32), false, false, 0, 0, 512, 1},
        {"flipped both ways", Rect(0, 0, 64, 32), true, true, 1, 1, 0, 0},
    };
    TempAssetFolder assets;
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(makeTexture(64, 32));
        ASSERT_NE(sprite, nullptr);
        sprite->setTextureRect(c.rect);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        RecordingRenderer renderer;
        sprite->draw(renderer);
        ASSERT_EQ(renderer.quads.size(), 1u);
        const RecordingRenderer::Quad& q = renderer.quads[0];
        EXPECT_FLOAT_EQ(q.u0, c.u0) << c.what;
        EXPECT_FLOAT_EQ(q.v0, c.v0) << c.what;
        EXPECT_FLOAT_EQ(q.u1, c.u1) << c.what;
        EXPECT_FLOAT_EQ(q.v1, c.v1) << c.what;
        // Flipping swaps texture coordinates only; size and corners still follow the rect.
        EXPECT_EQ(sprite->getContentSize(), c.rect.size) << c.what;
        EXPECT_EQ(q.corners[3], engine::Point(c.rect.size.width, c.rect.size.height)) << c.what;
    }
}

TEST(SpriteTest, DrawsItsColourAndOpacity) {
    TempAssetFolder assets;
    Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    sprite->setColor({198, 41, 0});
    sprite->setOpacity(128);
    sprite->setAdditive(true);
    RecordingRenderer renderer;
    sprite->draw(renderer);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].color, (engine::Color4B{198, 41, 0, 128}));
    EXPECT_TRUE(renderer.quads[0].additive);
}

TEST(SpriteTest, MissingPictureGivesNull) {
    TempAssetFolder assets;
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

}  // namespace
