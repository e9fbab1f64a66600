#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "PngImage.h"
#include "TempAssetFolder.h"
#include "engine/GLRendererFactory.h"
#include "engine/Node.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

// The GL renderer's tests share one offscreen context and its window size.

inline constexpr int kWidth = 160;
inline constexpr int kHeight = 120;

inline engine::Texture2D* solidTexture(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 16; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return engine::Texture2D::createWithPixels(std::move(rgba), 4, 4, "solid");
}

/// One offscreen context for the whole suite: making one takes a while.
class GLRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = engine::OffscreenGLContext::create(kWidth, kHeight); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        red_ = solidTexture(255, 0, 0);
        green_ = solidTexture(0, 255, 0);
        root_ = engine::Node::create();
    }
    void TearDown() override { gl_.reset(); }

    /// The GL renderer, or a skip when this machine has no offscreen GL.
    engine::Renderer* gl() {
        if (!context_)
            return nullptr;
        if (!gl_) {
            context_->makeCurrent();
            gl_ = engine::createGLRenderer();
        }
        return gl_.get();
    }

    /// A picture file 4 wide of one colour, loaded through the cache (so onto its atlas).
    engine::Texture2D* solidPicture(const std::string& file, unsigned char r, unsigned char g,
                                    unsigned char b, int height = 4) {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < 4 * height; ++i)
            rgba.insert(rgba.end(), {r, g, b, 255});
        std::string error;
        EXPECT_TRUE(
            engine::PngImage::write(assets_.path(file), rgba.data(), 4, height, false, error));
        return engine::TextureCache::sharedTextureCache()->addImage(file.c_str());
    }

    engine::Sprite* addSprite(engine::Texture2D* texture, float x, float y, int z = 0) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        root_->addChild(sprite, z);
        return sprite;
    }

    int drawCalls(engine::Renderer& renderer) {
        renderer.beginFrame(engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight));
        root_->visit(renderer);
        renderer.endFrame();
        return renderer.drawCallsLastFrame();
    }

    std::vector<unsigned char> screenshot(engine::Renderer& renderer) {
        std::vector<unsigned char> rgba =
            capturedFrame(renderer, assets_.path("shot.png"), kWidth, kHeight);
        EXPECT_FALSE(rgba.empty()) << "no screenshot of " << kWidth << " x " << kHeight;
        return rgba;
    }

    /// The pixel at (x, y) in window pixels, origin bottom-left as GL draws.
    static std::vector<unsigned char> pixelAt(const std::vector<unsigned char>& rgba, int x,
                                              int y) {
        const size_t at = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }

    static inline std::unique_ptr<engine::OffscreenGLContext> context_;
    TempAssetFolder assets_;
    std::unique_ptr<engine::Renderer> gl_;
    engine::Texture2D* red_ = nullptr;
    engine::Texture2D* green_ = nullptr;
    engine::Node* root_ = nullptr;
};
