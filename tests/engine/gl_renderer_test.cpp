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

constexpr int kWidth = 160;
constexpr int kHeight = 120;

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

Texture2D* solidTexture(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 16; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    return Texture2D::createWithPixels(std::move(rgba), 4, 4, "solid");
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

/// One offscreen context for the whole suite: making one takes a while.
class GLRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = engine::OffscreenGLContext::create(kWidth, kHeight); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        red_ = solidTexture(255, 0, 0);
        green_ = solidTexture(0, 255, 0);
        root_ = Node::create();
    }
    void TearDown() override { gl_.reset(); }

    /// The GL renderer, or a skip when this machine has no offscreen GL.
    Renderer* gl() {
        if (!context_)
            return nullptr;
        if (!gl_) {
            context_->makeCurrent();
            gl_ = engine::createGLRenderer();
        }
        return gl_.get();
    }

    /// A picture file 4 wide of one colour, loaded through the cache (so onto its atlas).
    Texture2D* solidPicture(const std::string& file, unsigned char r, unsigned char g,
                            unsigned char b, int height = 4) {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < 4 * height; ++i)
            rgba.insert(rgba.end(), {r, g, b, 255});
        std::string error;
        EXPECT_TRUE(
            engine::PngImage::write(assets_.path(file), rgba.data(), 4, height, false, error));
        return engine::TextureCache::sharedTextureCache()->addImage(file.c_str());
    }

    Sprite* addSprite(Texture2D* texture, float x, float y, int z = 0) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        root_->addChild(sprite, z);
        return sprite;
    }

    int drawCalls(Renderer& renderer) {
        renderer.beginFrame(Size(kWidth, kHeight), Size(kWidth, kHeight));
        root_->visit(renderer);
        renderer.endFrame();
        return renderer.drawCallsLastFrame();
    }

    std::vector<unsigned char> screenshot(Renderer& renderer) {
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
    std::unique_ptr<Renderer> gl_;
    Texture2D* red_ = nullptr;
    Texture2D* green_ = nullptr;
    Node* root_ = nullptr;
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
