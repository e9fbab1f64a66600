/*
 * Packs small pictures onto shared pages and checks where they land, what surrounds them, when a
 * quad may use the page and how long a page lives. The fixture makes patterned pictures, holds a
 * reference to each and owns a small atlas that fills quickly. Positions are not asked of the
 * atlas but worked back from the texture coordinates that a picture hands out for drawing. The
 * last test runs the same packing through the shared texture cache, from loading to removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PngImage.h"
#include "TempAssetFolder.h"
#include "engine/Ref.h"
#include "engine/TextureAtlas.h"
#include "engine/TextureCache.h"

using engine::Texture2D;
using engine::TextureAtlas;

namespace {

constexpr int kBorder = TextureAtlas::kBorder;

/// A picture whose every pixel differs from its neighbours and from other seeds' pictures,
/// so a misplaced row, column or neighbour shows; the caller owns one reference.
Texture2D* patterned(int width, int height, int seed) {
    // Bytes wrap at 256, which the casts allow. With seed 1 the pixel at (2, 1) is 15, 12, 29,
    // 200.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 7 + seed),
                                     static_cast<unsigned char>(y * 11 + seed),
                                     static_cast<unsigned char>(seed * 29), 200});
        }
    }
    Texture2D* texture = Texture2D::createWithPixels(std::move(rgba), width, height, "picture");
    // This reference keeps the picture alive when the autorelease pool is drained in the middle of
    // a test.
    texture->retain();
    return texture;
}

/// Where `picture` lies on its page, in page pixels, as its texture coordinates tell it.
struct Region {
    int x, y;
};

// Sends the full range 0 to 1 through quadSource, which rewrites the four values in place as page
// coordinates, then scales them by the page's side. One side serves both axes because pages are
// square. A left edge at pixel 10 of a 64 pixel page comes back as 0.15625, and times 64 that is
// 10 again; adding 0.5 rounds to the nearest pixel. The picture must be packed and have parameters
// the page can serve, or the first check fails.
Region regionOf(Texture2D* picture) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Texture2D* page = picture->quadSource(u0, v0, u1, v1);
    EXPECT_EQ(page, picture->atlasPage());
    const float side = float(page->getPixelsWide());
    const Region region{int(u0 * side + 0.5f), int(v0 * side + 0.5f)};
    EXPECT_FLOAT_EQ(u1 * side, float(region.x + picture->getPixelsWide()));
    EXPECT_FLOAT_EQ(v1 * side, float(region.y + picture->getPixelsHigh()));
    return region;
}

// Rows are stored one after another without padding, four bytes a pixel: (2, 1) in a 64 pixel wide
// texture starts at byte (64 + 2) * 4 = 264. Nothing checks the range, so callers must stay inside
// the texture.
const unsigned char* pixelOf(const Texture2D& texture, int x, int y) {
    return texture.pixels().data() + (size_t(y) * size_t(texture.getPixelsWide()) + size_t(x)) * 4;
}

class TextureAtlasTest : public ::testing::Test {
  protected:
    // Gives back the references taken by patterned() first, then lets the atlas go, and drains the
    // pool last so that autoreleased objects do not linger into the next test.
    void TearDown() override {
        for (Texture2D* picture : pictures_)
            picture->release();
        atlas_.clear();
        engine::AutoreleasePool::shared().drain();
    }
    // The seed is one more than the number of pictures held, so pictures added in a row differ.
    // The result is borrowed: the reference stays with pictures_.
    Texture2D* add(int width, int height) {
        pictures_.push_back(patterned(width, height, int(pictures_.size()) + 1));
        return pictures_.back();
    }

    // Pages of 64 pixels take pictures of up to 32 a side: small enough to fill.
    TextureAtlas atlas_{64, 32};
    // Each entry stands for one reference that TearDown releases. A test that releases a picture
    // early must also take it out of here, or it would be released twice.
    std::vector<Texture2D*> pictures_;
};

TEST_F(TextureAtlasTest, EachPictureLiesApartWithItsEdgePixelsRepeatedAround) {
    // The sizes run from a single pixel up to 32 x 32, the largest side this atlas accepts, so the
    // limit itself must still pack.
    const int sizes[][2] = {{1, 1},   {5, 3},   {32, 7},  {3, 32},
                            {20, 20}, {30, 12}, {12, 30}, {32, 32}};
    for (const auto& size : sizes)
        ASSERT_TRUE(atlas_.pack(add(size[0], size[1]))) << size[0] << " x " << size[1];
    EXPECT_GE(atlas_.pageCount(), 2) << "a full page opens another";

    // A picture's area with its border included. Right and bottom are one past the last pixel, so
    // cells that merely touch do not overlap.
    struct Cell {
        Texture2D* page;
        int left, top, right, bottom;
    };
    std::vector<Cell> cells;
    for (Texture2D* picture : pictures_) {
        const int w = picture->getPixelsWide();
        const int h = picture->getPixelsHigh();
        const Region region = regionOf(picture);
        const Cell cell{picture->atlasPage(), region.x - kBorder, region.y - kBorder,
                        region.x + w + kBorder, region.y + h + kBorder};
        ASSERT_GE(cell.left, 0);
        ASSERT_GE(cell.top, 0);
        ASSERT_LE(cell.right, 64);
        ASSERT_LE(cell.bottom, 64);
        for (const Cell& other : cells) {
            // Two cells on one page are apart when one lies wholly to the left, right, top or
            // bottom of the other. Comparing with the earlier cells alone covers every pair once.
            const bool apart = other.page != cell.page || cell.right <= other.left ||
                               other.right <= cell.left || cell.bottom <= other.top ||
                               other.bottom <= cell.top;
            EXPECT_TRUE(apart) << w << " x " << h << " overlaps a picture packed before it";
        }
        cells.push_back(cell);
        // The border shows the nearest edge pixel, as clamp-to-edge would.
        for (int y = -kBorder; y < h + kBorder; ++y) {
            for (int x = -kBorder; x < w + kBorder; ++x) {
                // Inside the picture the clamp changes nothing; outside, x = -1 reads column 0 and
                // x = w reads column w - 1.
                const unsigned char* want =
                    pixelOf(*picture, std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
                const unsigned char* got = pixelOf(*cell.page, region.x + x, region.y + y);
                ASSERT_TRUE(std::equal(want, want + 4, got))
                    << w << " x " << h << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(TextureAtlasTest, QuadsOfAPictureThePageCannotShowUseThePictureAlone) {
    EXPECT_FALSE(atlas_.pack(add(33, 4))) << "larger than the largest packed side";
    EXPECT_EQ(pictures_.back()->atlasPage(), nullptr);
    EXPECT_FALSE(atlas_.pack(nullptr));
    ASSERT_TRUE(atlas_.pack(add(8, 4)));
    EXPECT_FALSE(atlas_.pack(pictures_.back())) << "packed once";

    struct Case {
        const char* what;
        engine::TexParams params;
        float u0, v0, u1, v1;
        bool onPage;
    };
    const engine::TexParams repeating{engine::TexFilter::linear, engine::TexFilter::linear,
                                      engine::TexWrap::repeat, engine::TexWrap::clampToEdge};
    const engine::TexParams nearest{engine::TexFilter::nearest, engine::TexFilter::nearest,
                                    engine::TexWrap::clampToEdge, engine::TexWrap::clampToEdge};
    // Coordinates are fractions of the picture. It is 8 pixels wide, so 0.25 to 0.5 must land 2 to
    // 4 pixels right of its left edge on the page. A flip only swaps the ends and can stay there.
    // A repeating wrap, another filter or a range past 1 cannot, since the page's neighbours or
    // its own settings would show.
    const Case cases[] = {
        {"part of the picture", {}, 0.25f, 0, 0.5f, 1, true},
        {"flipped both ways", {}, 1, 1, 0, 0, true},
        {"repeating wraps", repeating, 0, 0, 1, 1, false},
        {"other filters", nearest, 0, 0, 1, 1, false},
        {"past the picture's edge", {}, 0, 0, 512, 1, false},
    };
    Texture2D* picture = pictures_.back();
    const Region region = regionOf(picture);
    for (const Case& c : cases) {
        picture->setTexParameters(c.params);
        float u0 = c.u0, v0 = c.v0, u1 = c.u1, v1 = c.v1;
        Texture2D* source = picture->quadSource(u0, v0, u1, v1);
        // When the page cannot serve the quad, the coordinates must come back untouched, because
        // they are then meant for the picture itself.
        if (!c.onPage) {
            EXPECT_EQ(source, picture) << c.what;
            EXPECT_EQ((std::vector<float>{u0, v0, u1, v1}),
                      (std::vector<float>{c.u0, c.v0, c.u1, c.v1}))
                << c.what;
            continue;
        }
        EXPECT_EQ(source, picture->atlasPage()) << c.what;
        EXPECT_FLOAT_EQ(u0 * 64, float(region.x) + c.u0 * 8) << c.what;
        EXPECT_FLOAT_EQ(u1 * 64, float(region.x) + c.u1 * 8) << c.what;
        EXPECT_FLOAT_EQ(v0 * 64, float(region.y) + c.v0 * 4) << c.what;
        EXPECT_FLOAT_EQ(v1 * 64, float(region.y) + c.v1 * 4) << c.what;
    }

    // New pixels make the page's copy stale: the picture leaves it.
    picture->setTexParameters(engine::TexParams{});
    picture->replacePixels(std::vector<unsigned char>(8 * 4 * 4, 9), 8, 4);
    EXPECT_EQ(picture->atlasPage(), nullptr);
    // The parameters are the defaults and the range is plain 0 to 1, so only having left the page
    // explains getting the picture back.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    EXPECT_EQ(picture->quadSource(u0, v0, u1, v1), picture);
}

TEST_F(TextureAtlasTest, APageGoesOnceNoPictureHoldsIt) {
    // Two such cells do not fit on one page either way.
    ASSERT_TRUE(atlas_.pack(add(30, 30)));
    Texture2D* first = pictures_.back();
    ASSERT_TRUE(atlas_.pack(add(30, 30)));
    ASSERT_EQ(atlas_.pageCount(), 2);
    ASSERT_NE(pictures_.back()->atlasPage(), first->atlasPage());
    // Drops the pool's references. Otherwise the release below would not be the last one, and the
    // second picture would go on holding its page.
    engine::AutoreleasePool::shared().drain();

    pictures_.back()->release();
    pictures_.pop_back();
    atlas_.removeUnusedPages();
    EXPECT_EQ(atlas_.pageCount(), 1);
    EXPECT_EQ(atlas_.page(0), first->atlasPage());

    // Cleared, the atlas lets go; a picture still drawn keeps its page and its place.
    const Region before = regionOf(first);
    atlas_.clear();
    EXPECT_EQ(atlas_.pageCount(), 0);
    // This reads through the page after the atlas has let go of it, so the picture's own hold must
    // be what keeps it alive.
    const Region after = regionOf(first);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(first->atlasPage()->pixels().size(), size_t(64) * 64 * 4);
}

TEST_F(TextureAtlasTest, APagesGLCopyIsRefreshedOnlyWhereAPictureWasAdded) {
    ASSERT_TRUE(atlas_.pack(add(10, 10)));
    Texture2D* page = pictures_.back()->atlasPage();
    int first = -1, last = -1;
    EXPECT_FALSE(page->staleRows(first, last)) << "never uploaded: the whole page goes up";
    // Acts as if the page had been uploaded under GL name 5; from here only later additions count
    // as stale.
    page->markUploaded(5);

    ASSERT_TRUE(atlas_.pack(add(10, 20)));
    // The rows are compared on this one page, so both additions have to land on it.
    ASSERT_EQ(pictures_.back()->atlasPage(), page);
    ASSERT_TRUE(atlas_.pack(add(30, 5)));
    ASSERT_EQ(pictures_.back()->atlasPage(), page);
    ASSERT_TRUE(page->needsUpload());
    ASSERT_TRUE(page->staleRows(first, last));
    // Starting from an inverted range lets the first picture set both ends. The loop begins at
    // index 1 because picture 0 went on before the upload. Borders count as changed rows, and the
    // bottom is one past the last of them.
    int top = 64, bottom = 0;
    for (size_t i = 1; i < pictures_.size(); ++i) {
        const int y = regionOf(pictures_[i]).y;
        top = std::min(top, y - kBorder);
        bottom = std::max(bottom, y + pictures_[i]->getPixelsHigh() + kBorder);
    }
    EXPECT_EQ(first, top);
    EXPECT_EQ(last, bottom);

    page->setGLName(0);  // the context went
    EXPECT_FALSE(page->staleRows(first, last)) << "a new context takes the whole page";
}

TEST(TextureCacheAtlasTest, SmallPicturesArePackedAsTheyLoadAndLargeOnesStayAlone) {
    TempAssetFolder assets;
    // One pixel over the limit, and only one row high, so a single long side is enough to keep a
    // picture off the pages.
    const int large = TextureAtlas::kLargestPacked + 1;
    std::string error;
    const std::vector<unsigned char> small(3 * 2 * 4, 77);
    const std::vector<unsigned char> strip(size_t(large) * 4, 66);
    ASSERT_TRUE(
        engine::PngImage::write(assets.path("small.png"), small.data(), 3, 2, false, error));
    ASSERT_TRUE(
        engine::PngImage::write(assets.path("strip.png"), strip.data(), large, 1, false, error));
    engine::TextureCache& cache = *engine::TextureCache::sharedTextureCache();

    Texture2D* packed = cache.addImage("small.png");
    Texture2D* alone = cache.addImage("strip.png");
    ASSERT_NE(packed, nullptr);
    ASSERT_NE(alone, nullptr);
    ASSERT_EQ(cache.atlas().pageCount(), 1);
    EXPECT_EQ(packed->atlasPage(), cache.atlas().page(0));
    EXPECT_EQ(packed->pixels(), small) << "the picture keeps its own pixels";
    EXPECT_EQ(alone->atlasPage(), nullptr);

    // Marked as uploaded first, so that needing an upload afterwards can only come from the
    // reload.
    cache.atlas().page(0)->markUploaded(3);
    cache.reloadAllTextures();
    EXPECT_TRUE(cache.atlas().page(0)->needsUpload()) << "pages come back with a new context";

    // The drain must come before the removal: textures the pool still holds would count as used,
    // and they in turn would hold the page.
    engine::AutoreleasePool::shared().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.atlas().pageCount(), 0) << "nothing drawn holds the page";
}

}  // namespace
