/*
 * Writes small PNG files into a temporary folder, loads them through the shared texture cache and
 * checks the pixels, the sharing, the failures and the lifetimes. Known pixels go out through
 * PngImage or libpng and must come back as RGBA with the top row first. Damaged files are made by
 * altering the bytes of a good one. The cache is one object for the whole process, so what a test
 * loads stays there until it is removed.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PngImage.h"
#include "TempAssetFolder.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

using engine::PngImage;
using engine::Texture2D;
using engine::TextureCache;

namespace {

TextureCache& cache() {
    return *TextureCache::sharedTextureCache();
}

// A 3 × 2 picture whose every pixel differs, so a swapped channel or row shows.
std::vector<unsigned char> testPixels() {
    // Four bytes a pixel, 12 a row. Pixel 2 is 80, 175, 2, 102, and the largest product, 5 * 40 =
    // 200, still fits a byte.
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 6; ++i) {
        const auto v = static_cast<unsigned char>(i * 40);
        rgba.insert(rgba.end(),
                    {v, static_cast<unsigned char>(255 - v), static_cast<unsigned char>(i),
                     static_cast<unsigned char>(100 + i)});
    }
    return rgba;
}

// PNG chunk checksum, so a test can alter a header and still pass the integrity check.
uint32_t crc32(const unsigned char* data, size_t size) {
    // Works bit by bit from the low end, starting from all ones and inverting at the close, as PNG
    // requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(TextureCacheTest, DecodesWhatTheWriterWrote) {
    TempAssetFolder assets;
    const std::vector<unsigned char> pixels = testPixels();
    std::string error;
    ASSERT_TRUE(PngImage::write(assets.path("pic.png"), pixels.data(), 3, 2, false, error))
        << error;

    Texture2D* texture = cache().addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->pixels(), pixels);
    EXPECT_EQ(cache().addImage("pic.png"), texture) << "loaded once, then shared";
    EXPECT_EQ(cache().textureCount(), 1);
}

TEST(TextureCacheTest, BottomFirstRowsAreWrittenUpsideDown) {
    TempAssetFolder assets;
    const std::vector<unsigned char> pixels = testPixels();
    std::string error;
    ASSERT_TRUE(PngImage::write(assets.path("flip.png"), pixels.data(), 3, 2, true, error));
    Texture2D* texture = cache().addImage("flip.png");
    ASSERT_NE(texture, nullptr);
    // With the bottom-first flag the first 12 bytes in memory are the picture's lowest row, so
    // after loading they must be the second row and the last 12 bytes the first.
    const std::vector<unsigned char> top(pixels.begin() + 12, pixels.end());
    const std::vector<unsigned char> bottom(pixels.begin(), pixels.begin() + 12);
    EXPECT_EQ(std::vector<unsigned char>(texture->pixels().begin(), texture->pixels().begin() + 12),
              top);
    EXPECT_EQ(std::vector<unsigned char>(texture->pixels().begin() + 12, texture->pixels().end()),
              bottom);
}

TEST(TextureCacheTest, EveryColourTypeBecomesRgba) {
    struct Case {
        const char* name;
        png_uint_32 format;
        std::vector<unsigned char> stored;    // one pixel as the file holds it
        std::vector<unsigned char> expected;  // the same pixel as RGBA
    };
    // Gray is copied into red, green and blue, and a missing alpha becomes 255. The stored bytes
    // are in the order the format names: in the last case 30 is blue and 10 is red, so the two
    // change places.
    const Case cases[] = {
        {"gray", PNG_FORMAT_GRAY, {90}, {90, 90, 90, 255}},
        {"gray+alpha", PNG_FORMAT_GA, {90, 30}, {90, 90, 90, 30}},
        {"rgb", PNG_FORMAT_RGB, {10, 20, 30}, {10, 20, 30, 255}},
        {"bgra", PNG_FORMAT_BGRA, {30, 20, 10, 40}, {10, 20, 30, 40}},
    };
    TempAssetFolder assets;
    for (const Case& c : cases) {
        // libpng's simplified interface expects the structure zeroed and its version set before
        // any other use.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 1;
        image.height = 1;
        image.format = c.format;
        const std::string file = std::string(c.name) + ".png";
        // The first 0 asks for no conversion to 8 bits, the second for rows packed without gaps;
        // null means there is no colour map.
        ASSERT_TRUE(png_image_write_to_file(&image, assets.path(file).c_str(), 0, c.stored.data(),
                                            0, nullptr));
        Texture2D* texture = cache().addImage(file.c_str());
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->pixels(), c.expected) << c.name;
    }
}

TEST(TextureCacheTest, BadPicturesGiveNullAndOneLogLine) {
    TempAssetFolder assets;
    const std::vector<unsigned char> pixels = testPixels();
    std::string error;
    ASSERT_TRUE(PngImage::write(assets.path("whole.png"), pixels.data(), 3, 2, false, error));
    std::vector<unsigned char> whole;
    ASSERT_TRUE(engine::FileUtils::shared().readFile(assets.path("whole.png"), whole));
    assets.write("cut.png", std::string(whole.begin(), whole.begin() + long(whole.size()) / 2));
    assets.write("noise.png", "this is not a picture at all");
    // A header claiming 100000 × 100000 pixels must not turn into a 40 GB allocation.
    std::vector<unsigned char> huge = whole;
    // 100000 as a big-endian 32-bit number: 0x000186A0. The width starts at byte 16, after the 8
    // byte signature, the chunk length and the chunk type, and the height follows at 20.
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    // The checksum covers 4 bytes of type and 13 of data, so it sits at 12 + 17 = 29, highest byte
    // first. Without a matching one the file could be refused for its checksum, and the size limit
    // would go untested.
    const uint32_t crc = crc32(huge.data() + 12, 17);  // chunk type and IHDR data
    for (int i = 0; i < 4; ++i)
        huge[29 + size_t(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    assets.write("huge.png", std::string(huge.begin(), huge.end()));

    for (const char* file : {"missing.png", "cut.png", "noise.png", "huge.png"}) {
        // Cleared for each file, so the comparison below proves exactly one line came from this
        // request.
        engine::clearLog();
        EXPECT_EQ(cache().addImage(file), nullptr) << file;
        EXPECT_EQ(engine::logLines(),
                  std::vector<std::string>{std::string("can not load image ") + file});
        EXPECT_EQ(cache().addImage(file), nullptr);
        EXPECT_EQ(engine::logLines().size(), 1u) << file << ": a second request stays quiet";
    }
    EXPECT_EQ(cache().textureCount(), 0);
}

TEST(TextureCacheTest, ReloadMarksEveryTextureForUpload) {
    TempAssetFolder assets;
    const std::vector<unsigned char> pixels = testPixels();
    std::string error;
    ASSERT_TRUE(PngImage::write(assets.path("pic.png"), pixels.data(), 3, 2, false, error));
    Texture2D* texture = cache().addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    texture->markUploaded(7);
    EXPECT_FALSE(texture->needsUpload());
    // The counter belongs to the shared cache and may have moved in earlier tests, so only the
    // difference is checked.
    const int before = cache().reloadCount();

    cache().reloadAllTextures();
    EXPECT_EQ(texture->glName(), 0u);
    EXPECT_TRUE(texture->needsUpload());
    EXPECT_EQ(cache().reloadCount(), before + 1);
}

TEST(TextureCacheTest, UnusedTexturesGoHeldOnesStay) {
    TempAssetFolder assets;
    const std::vector<unsigned char> pixels = testPixels();
    std::string error;
    ASSERT_TRUE(PngImage::write(assets.path("a.png"), pixels.data(), 3, 2, false, error));
    ASSERT_TRUE(PngImage::write(assets.path("b.png"), pixels.data(), 3, 2, false, error));
    Texture2D* held = cache().addImage("a.png");
    ASSERT_NE(cache().addImage("b.png"), nullptr);
    // Taken before the drain, so that afterwards this texture has a holder besides the cache while
    // the other has none.
    held->retain();
    engine::AutoreleasePool::shared().drain();

    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureCount(), 1);
    // The same pointer coming back shows that the entry survived and was not loaded afresh.
    EXPECT_EQ(cache().addImage("a.png"), held);
    held->release();
}

}  // namespace
