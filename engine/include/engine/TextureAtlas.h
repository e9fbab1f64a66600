#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Texture2D;

/// Shared pages that small pictures are copied onto as they load, so that sprites of
/// different pictures drawn one after another share a texture and batch into one draw call.
/// Each picture gets a border of its own edge pixels repeated, so linear filtering at its
/// edges reads what clamp-to-edge would. The atlas holds one reference to each page, every
/// packed picture another to its own; the GL side of a page is the renderer's, as for any
/// texture.
class TextureAtlas {
  public:
    /// Side of a page in pixels: 4 MB each, room for every small picture of the game.
    static constexpr int kPageSide = 1024;
    /// Pictures larger than this on either side stay alone (backdrops, long strips).
    static constexpr int kLargestPacked = 320;
    /// Edge pixels repeated around each picture on its page.
    static constexpr int kBorder = 2;

    explicit TextureAtlas(int pageSide = kPageSide, int largestPacked = kLargestPacked);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Copies `picture` onto a page (a new one when none has room) and makes it a region of
    /// that page. False, and the picture untouched, when it is too large or already packed.
    bool pack(Texture2D* picture);
    /// Lets go of pages that no packed picture holds any more.
    void removeUnusedPages();
    /// Lets go of every page; pictures still alive keep theirs until they go.
    void clear();
    /// After the GL context was lost: pages are uploaded again when next drawn.
    void forgetGLNames();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// The page at `index` (0 ≤ index < pageCount()); the atlas keeps the reference.
    Texture2D* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture; }

  private:
    /// A row of pictures of at most `height` pixels (borders included) across a page.
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Page {
        Texture2D* texture = nullptr;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };
    struct Place {
        Page* page = nullptr;
        Shelf* shelf = nullptr;
    };

    Place findPlace(int width, int height);
    Page& addPage();
    void copyOnto(Page& page, const Texture2D& picture, int x, int y);

    int pageSide_;
    int largestPacked_;
    std::vector<Page> pages_;
};

}  // namespace engine
