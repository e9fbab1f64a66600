#pragma once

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
    /// A glyph's place in the layout: its line and its pen position from the line's start
    /// (26.6 fixed point).
    struct PlacedGlyph {
        unsigned index;
        int line;
        long penX;
    };

    FontCache() = default;
    FT_FaceRec_* face(const std::string& fontFile);

    // Working lists of the layout, kept so that re-rendering a label allocates nothing once
    // they have grown to its text.
    std::u32string codePoints_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<int> lineWidths_;

    FT_LibraryRec_* library_ = nullptr;
    bool libraryFailed_ = false;
    std::map<std::string, FT_FaceRec_*> faces_;
    std::map<std::string, bool> failed_;
};

}  // namespace engine
