#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FrameCapture.h"
#include "GLRendererFixture.h"
#include "PngImage.h"
#include "TempAssetFolder.h"
#include "UnderEmulation.h"
#include "engine/FileUtils.h"
#include "engine/GLRendererFactory.h"
#include "engine/Node.h"
#include "engine/NullRenderer.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using engine::Node;
using engine::Renderer;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;
namespace {

/// A large picture with a shape, 160 × 32: opaque from 0 to 48 and from 64 to 112,
/// see-through from 128 on, empty between. Filtering reaches a texel beyond each 16-texel
/// cell, so it has two opaque parts (0–32, 80–96) and two see-through ones (32–80, 96–160).
/// Shaded across, so that no part of it is drawn untextured.
Texture2D* stripedPicture() {
    constexpr int kWide = 160, kHigh = 32;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            const bool opaque = x < 48 || (x >= 64 && x < 112);
            const unsigned char alpha = opaque ? 255 : x >= 128 ? 96 : 0;
            rgba.insert(rgba.end(), {static_cast<unsigned char>(x), 200, 100, alpha});
        }
    }
    Texture2D* texture = Texture2D::createWithPixels(std::move(rgba), kWide, kHigh, "striped");
    texture->findShape();
    return texture;
}
/// Draws like the terrain does: its own triangles with a bound texture.
class TrianglesNode : public Node {
  public:
    explicit TrianglesNode(Texture2D* texture) : texture_(texture) {}
    void draw(Renderer& renderer) override {
        static const float vertices[] = {0, 0, 10, 0, 0, 10};
        static const float texCoords[] = {0, 0, 1, 0, 0, 1};
        renderer.bindTexture(texture_);
        renderer.setColorArrayEnabled(false);
        renderer.drawTriangles(vertices, texCoords, 3);
        renderer.setColorArrayEnabled(true);
        static const float line[] = {0, 0, 50, 5, 100, 0};
        renderer.drawLineStrip(line, 3, {230, 230, 230, 128}, 2, true);
    }

  private:
    Texture2D* texture_;
};

TEST_F(GLRendererTest, NullAndGLRenderersBatchAlike) {
    struct Case {
        const char* what;
        std::function<void()> build;
        int drawCalls;
    };
    const std::vector<Case> cases = {
        {"three sprites of one texture",
         [this] {
             for (int i = 0; i < 3; ++i)
                 addSprite(red_, 10.0f + 20 * i, 10);
         },
         1},
        {"textures taking turns",
         [this] {
             addSprite(red_, 10, 10);
             addSprite(green_, 30, 10);
             addSprite(red_, 50, 10);
         },
         3},
        {"the same sprites grouped by z",
         [this] {
             addSprite(red_, 10, 10, 0);
             addSprite(green_, 30, 10, 1);
             addSprite(red_, 50, 10, 0);
             addSprite(green_, 70, 10, 1);
         },
         2},
        {"additive blending breaks the run",
         [this] {
             addSprite(red_, 10, 10);
             addSprite(red_, 30, 10)->setAdditive(true);
             addSprite(red_, 50, 10);
         },
         3},
        // A counting renderer leaves out the parts of a batch it is in; the count must hold.
        {"a large picture's parts between sprites",
         [this] {
             addSprite(red_, 10, 10);
             addSprite(stripedPicture(), 80, 60);
             addSprite(red_, 50, 10);
         },
         4},
        {"a large picture with only its last part on the window",
         [this] { addSprite(stripedPicture(), -16, 60); }, 1},
        {"a custom draw between sprites",
         [this] {
             addSprite(red_, 10, 10);
             auto* triangles = new TrianglesNode(green_);
             root_->addChild(triangles);
             triangles->release();
             addSprite(red_, 50, 10);
         },
         4},
    };
    for (const Case& c : cases) {
        root_->removeAllChildrenWithCleanup();
        c.build();
        engine::NullRenderer null;
        EXPECT_EQ(drawCalls(null), c.drawCalls) << "null: " << c.what;
        if (Renderer* renderer = gl()) {
            EXPECT_EQ(drawCalls(*renderer), c.drawCalls) << "GL: " << c.what;
        }
    }
    if (!gl())
        GTEST_SKIP() << "offscreen GL unavailable; only the null renderer was checked";
}

TEST_F(GLRendererTest, ScreenshotShowsTheFrameTheRightWayUp) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    addSprite(red_, 10, 10)->setScale(5);  // 20 × 20 at the bottom-left corner
    addSprite(green_, 150, 110);           // 4 × 4 near the top-right

    EXPECT_EQ(drawCalls(*renderer), 2);
    const std::vector<unsigned char> pixels = screenshot(*renderer);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixelAt(pixels, 5, 5), (std::vector<unsigned char>{255, 0, 0}));
    EXPECT_EQ(pixelAt(pixels, 150, 110), (std::vector<unsigned char>{0, 255, 0}));
    EXPECT_EQ(pixelAt(pixels, 80, 60), (std::vector<unsigned char>{0, 0, 0}));
    EXPECT_EQ(pixels[3], 255) << "screenshots are opaque";
}

// A frame wider than the screens: they keep their shape between black bars.
TEST_F(GLRendererTest, AViewportLeavesBlackBarsBesideIt) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    addSprite(red_, 40, 60)->setScale(30);  // covers the whole 80 × 120 point screen
    renderer->setViewport(engine::Rect(40, 0, 80, 120));
    renderer->beginFrame(Size(80, 120), Size(kWidth, kHeight));
    root_->visit(*renderer);
    renderer->endFrame();
    const std::vector<unsigned char> pixels = screenshot(*renderer);
    renderer->setViewport(engine::Rect());
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixelAt(pixels, 20, 60), (std::vector<unsigned char>{0, 0, 0}));
    EXPECT_EQ(pixelAt(pixels, 41, 60), (std::vector<unsigned char>{255, 0, 0}));
    EXPECT_EQ(pixelAt(pixels, 118, 60), (std::vector<unsigned char>{255, 0, 0}));
    EXPECT_EQ(pixelAt(pixels, 140, 60), (std::vector<unsigned char>{0, 0, 0}));
}

TEST_F(GLRendererTest, LongRunsSplitAtTheBatchSize) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    for (int i = 0; i < 1500; ++i)
        addSprite(red_, float(i % kWidth), 10);
    EXPECT_EQ(drawCalls(*renderer), 2);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own interface; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

/// Memory this process holds in kB, or -1 where that can not be told. Under the address
/// sanitizer, freed blocks wait in its quarantine and still count as resident, so the
/// blocks in use are counted instead.
static long memoryInUseKilobytes() {
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = -1;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
#endif
}

// A software GL queues drawing until it is told a frame is done; frames that change no
// texture gave it no other reason to catch up, so it kept every frame's commands.
TEST_F(GLRendererTest, RepeatedFramesKeepMemoryFlat) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    for (int i = 0; i < 20; ++i)
        addSprite(i % 2 ? red_ : green_, float(i * 8 % kWidth), float(i * 6 % kHeight))
            ->setScale(8);
    auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            drawCalls(*renderer);
            context_->finishFrame();
        }
    };
    run(10);  // the GL's first frames set up what it keeps
    const long before = memoryInUseKilobytes();
    if (before < 0)
        GTEST_SKIP() << "no measure of memory";
    run(300);
    // Unfinished, these frames took some 60 MB here.
    EXPECT_LT(memoryInUseKilobytes() - before, 16 * 1024) << "kB grown over 300 frames";
}

TEST_F(GLRendererTest, TexturesComeBackAfterTheContextIsRecreated) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    addSprite(red_, 10, 10)->setScale(5);
    drawCalls(*renderer);
    EXPECT_FALSE(red_->needsUpload());

    ASSERT_TRUE(context_->recreate(renderer));
    EXPECT_TRUE(red_->needsUpload()) << "the old context's names are gone";
    drawCalls(*renderer);
    EXPECT_FALSE(red_->needsUpload());
    const std::vector<unsigned char> pixels = screenshot(*renderer);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixelAt(pixels, 5, 5), (std::vector<unsigned char>{255, 0, 0}));
}

TEST_F(GLRendererTest, ChangedPixelsAreUploadedAgain) {
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable";
    addSprite(red_, 10, 10)->setScale(5);
    drawCalls(*renderer);
    std::vector<unsigned char> blue;
    for (int i = 0; i < 16; ++i)
        blue.insert(blue.end(), {0, 0, 255, 255});
    red_->replacePixels(std::move(blue), 4, 4);
    EXPECT_TRUE(red_->needsUpload());
    drawCalls(*renderer);
    const std::vector<unsigned char> pixels = screenshot(*renderer);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixelAt(pixels, 5, 5), (std::vector<unsigned char>{0, 0, 255}));
}

TEST_F(GLRendererTest, PicturesOfOnePageDrawInOneCallAndKeepToTheirOwnPixels) {
    if (emulatedLlvmpipeSamplesWrong())
        GTEST_SKIP() << "llvmpipe samples wrong under qemu-arm";
    Texture2D* red = solidPicture("red.png", 255, 0, 0);
    Texture2D* green = solidPicture("green.png", 0, 255, 0);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(green, nullptr);
    ASSERT_EQ(red->atlasPage(), green->atlasPage()) << "packed side by side";
    // Scaled up and filtered, each 20 × 20 square still shows nothing of its neighbour.
    Texture2D* const row[] = {red, green, red};
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = addSprite(row[i], 20.0f + 40 * float(i), 20);
        sprite->setScale(5);
        sprite->setFlipX(i == 2);
    }
    engine::NullRenderer null;
    EXPECT_EQ(drawCalls(null), 1);
    Renderer* renderer = gl();
    if (!renderer)
        GTEST_SKIP() << "offscreen GL unavailable; only the null renderer was checked";

    auto expectSquares = [&](const char* when) {
        const std::vector<unsigned char> pixels = screenshot(*renderer);
        ASSERT_FALSE(pixels.empty()) << when;
        const std::vector<unsigned char> redPixel{255, 0, 0};
        const std::vector<unsigned char> greenPixel{0, 255, 0};
        for (int edge : {10, 20, 29}) {
            EXPECT_EQ(pixelAt(pixels, edge, edge), redPixel) << when << " at " << edge;
            EXPECT_EQ(pixelAt(pixels, 40 + edge, edge), greenPixel) << when << " at " << edge;
            EXPECT_EQ(pixelAt(pixels, 80 + edge, edge), redPixel) << when << " at " << edge;
        }
    };
    EXPECT_EQ(drawCalls(*renderer), 1);
    expectSquares("first frame");

    // A picture loaded once the page is on the GPU goes up with its rows alone; taller than
    // the others, it starts a row of its own on the page.
    Texture2D* blue = solidPicture("blue.png", 0, 0, 255, 12);
    ASSERT_NE(blue, nullptr);
    ASSERT_EQ(blue->atlasPage(), red->atlasPage());
    addSprite(blue, 140, 60)->setScale(5);
    EXPECT_EQ(drawCalls(*renderer), 1);
    expectSquares("a picture added");
    EXPECT_EQ(pixelAt(screenshot(*renderer), 140, 35), (std::vector<unsigned char>{0, 0, 255}));

    ASSERT_TRUE(context_->recreate(renderer));
    EXPECT_TRUE(red->atlasPage()->needsUpload()) << "the old context's names are gone";
    EXPECT_EQ(drawCalls(*renderer), 1);
    expectSquares("a new context");
    EXPECT_EQ(pixelAt(screenshot(*renderer), 140, 35), (std::vector<unsigned char>{0, 0, 255}));
}

}  // namespace
