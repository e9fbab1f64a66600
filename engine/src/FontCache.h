#pragma once

#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

/// Text rasterised into pixels: white with the glyph coverage as alpha, rows top first.
struct RenderedText {
    /// Layout box in points: the widest line's advance by lines × line height.
    int width = 0;
    int height = 0;
    /// Pixel buffer size; at least 1 × 1 so an empty text still makes a texture.
    int pixelsWide = 1;
    int pixelsHigh = 1;
    std::vector<unsigned char> rgba;
    /// Code points the font has no glyph for.
    int missingGlyphs = 0;
};

/// TrueType faces by asset file name, each opened once and kept for the process, and the
/// rasteriser labels use. A font that cannot be opened is logged once.
class FontCache {
  public:
    static FontCache& shared();
    ~FontCache();

    /// Opens the font on first use; false when it cannot be found or read.
    bool load(const std::string& fontFile);
    /// Lines of UTF-8 `text` (split at '\n', each centred) at `pixelSize` pixels per em.
    /// False when the font cannot be loaded. `out.rgba` is overwritten in the room it has.
    bool rasterize(const std::string& fontFile, float pixelSize, std::string_view text,
                   RenderedText& out);

  private:
    /// A glyph as FreeType laid it out and rendered it at one size. FreeType allocates for
    /// every glyph it loads, so each glyph is loaded once and kept for the process.
    struct CachedGlyph {
        bool placed = false;  ///< false when the glyph could not be loaded: it takes no room
        long advanceX = 0;    ///< 26.6 fixed point
        int left = 0;         ///< bitmap offset from the pen, pixels right
        int top = 0;          ///< bitmap offset from the baseline, pixels up
        int width = 0;
        int rows = 0;
        std::vector<unsigned char> coverage;  ///< rows × width, top row first
    };
    struct GlyphKey {
        FT_FaceRec_* face;
        long size26;
        unsigned index;
        auto operator<=>(const GlyphKey&) const = default;
    };
    /// A glyph's place in the layout: its line and its pen position from the line's start
    /// (26.6 fixed point).
    struct PlacedGlyph {
        const CachedGlyph* glyph;
        int line;
        long penX;
    };

    FontCache() = default;
    FT_FaceRec_* face(const std::string& fontFile);
    /// Sets the face's size unless it already has it; false when FreeType refuses.
    bool setSize(FT_FaceRec_* face, long size26);
    /// The glyph at the face's current size, loaded on first use.
    const CachedGlyph& glyph(FT_FaceRec_* face, long size26, unsigned index);

    // Working lists of the layout, kept so that re-rendering a label allocates nothing once
    // they have grown to its text.
    std::u32string codePoints_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<int> lineWidths_;
    std::map<GlyphKey, CachedGlyph> glyphCache_;
    std::map<FT_FaceRec_*, long> faceSizes_;  ///< the size each face was last set to

    FT_LibraryRec_* library_ = nullptr;
    bool libraryFailed_ = false;
    std::map<std::string, FT_FaceRec_*> faces_;
    std::map<std::string, bool> failed_;
};

}  // namespace engine
