/*
 * Packs small pictures into large shared page textures, so that many of them can be drawn from one
 * GL texture. Each page is cut into shelves stacked downwards, and each shelf fills from left to
 * right. pack finds or opens a shelf, copies the picture with its border, and then gives the
 * picture a reference on the page together with its position there. That reference is what
 * removeUnusedPages looks at when it decides which pages can go.
 */
#include "engine/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Texture2D.h"

namespace engine {

TextureAtlas::TextureAtlas(int pageSide, int largestPacked)
    : pageSide_(pageSide), largestPacked_(largestPacked) {}

TextureAtlas::~TextureAtlas() {
    clear();
}

// A refusal leaves the picture unchanged, and TextureCache then gives it a shape instead. The
// border counts against the page side, so a picture as wide as the page is refused.
bool TextureAtlas::pack(Texture2D* picture) {
    if (!picture || picture->page_)
        return false;
    const int width = picture->width_;
    const int height = picture->height_;
    const int cellWidth = width + 2 * kBorder;
    const int cellHeight = height + 2 * kBorder;
    if (width > largestPacked_ || height > largestPacked_ || cellWidth > pageSide_ ||
        cellHeight > pageSide_) {
        return false;
    }
    Place place = findPlace(cellWidth, cellHeight);
    if (!place.page) {
        Page& page = addPage();
        page.shelves.push_back(Shelf{0, cellHeight, 0});
        page.usedHeight = cellHeight;
        place = {&page, &page.shelves.back()};
    }
    const int x = place.shelf->usedWidth;
    place.shelf->usedWidth += cellWidth;
    copyOnto(*place.page, *picture, x, place.shelf->y);

    place.page->texture->retain();
    picture->page_ = place.page->texture;
    // The stored position skips the border and points at the picture's own first pixel.
    picture->pageX_ = x + kBorder;
    picture->pageY_ = place.shelf->y + kBorder;
    return true;
}

TextureAtlas::Place TextureAtlas::findPlace(int width, int height) {
    // Best fit among shelves that waste at most the picture's own height; failing that a new
    // shelf, and only then any shelf tall enough. Pictures arrive one screen at a time, so
    // there is no sorting them by height first.
    auto bestShelf = [&](int tallest) {
        Place best;
        for (Page& page : pages_) {
            for (Shelf& shelf : page.shelves) {
                if (shelf.height < height || shelf.height > tallest ||
                    pageSide_ - shelf.usedWidth < width)
                    continue;
                if (!best.shelf || shelf.height < best.shelf->height)
                    best = {&page, &shelf};
            }
        }
        return best;
    };
    // With a height of 20, shelves from 20 to 40 tall are accepted here. One of 50 is used only
    // when no page has 20 free rows left.
    if (Place snug = bestShelf(2 * height); snug.page)
        return snug;
    for (Page& page : pages_) {
        if (pageSide_ - page.usedHeight >= height) {
            page.shelves.push_back(Shelf{page.usedHeight, height, 0});
            page.usedHeight += height;
            return {&page, &page.shelves.back()};
        }
    }
    return bestShelf(pageSide_);
}

TextureAtlas::Page& TextureAtlas::addPage() {
    const size_t side = static_cast<size_t>(pageSide_);
    Texture2D* texture =
        Texture2D::createWithPixels(std::vector<unsigned char>(side * side * 4, 0), pageSide_,
                                    pageSide_, "atlas page " + std::to_string(pages_.size() + 1));
    // The new texture is autoreleased, so the atlas needs a reference of its own to keep it.
    texture->retain();
    pages_.push_back(Page{texture, {}, 0});
    return pages_.back();
}

void TextureAtlas::copyOnto(Page& page, const Texture2D& picture, int x, int y) {
    // The cell is the picture with its edge pixels repeated kBorder times on every side: each
    // cell row copies a picture row (the nearest one, for border rows) and repeats its ends.
    const int width = picture.width_;
    const int height = picture.height_;
    const size_t pageRow = static_cast<size_t>(pageSide_) * 4;
    unsigned char* cell = page.texture->pixels_.data() + static_cast<size_t>(y) * pageRow +
                          static_cast<size_t>(x) * 4;
    for (int row = 0; row < height + 2 * kBorder; ++row) {
        // With a border of 1 and a height of 3, cell rows 0 to 4 read picture rows 0, 0, 1, 2, 2.
        const int from = std::clamp(row - kBorder, 0, height - 1);
        const unsigned char* source =
            picture.pixels_.data() + static_cast<size_t>(from) * static_cast<size_t>(width) * 4;
        unsigned char* target = cell + static_cast<size_t>(row) * pageRow;
        const unsigned char* last = source + static_cast<size_t>(width - 1) * 4;
        for (int i = 0; i < kBorder; ++i) {
            std::memcpy(target + i * 4, source, 4);
            std::memcpy(target + (kBorder + width + i) * 4, last, 4);
        }
        std::memcpy(target + kBorder * 4, source, static_cast<size_t>(width) * 4);
    }
    page.texture->rowsChanged(y, y + height + 2 * kBorder);
}

void TextureAtlas::removeUnusedPages() {
    std::erase_if(pages_, [](const Page& page) {
        // A count of one means only the atlas still holds the page. One remaining picture is
        // enough to keep the whole page.
        if (page.texture->referenceCount() > 1)
            return false;
        page.texture->release();
        return true;
    });
}

// Pictures still packed keep their pages alive through their own references; the atlas just stops
// adding to those pages.
void TextureAtlas::clear() {
    for (Page& page : pages_)
        page.texture->release();
    pages_.clear();
}

void TextureAtlas::forgetGLNames() {
    for (Page& page : pages_)
        page.texture->setGLName(0);
}

}  // namespace engine
