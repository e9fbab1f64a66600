#include "FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "Utf8.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

int ceil26(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

// Copies one glyph's coverage into the text's buffer, keeping the stronger coverage where
// neighbours overlap and clipping whatever reaches past the buffer.
void blitCoverage(const unsigned char* coverage, int width, int rows, int left, int top,
                  RenderedText& out) {
    for (int row = 0; row < rows; ++row) {
        const int y = top + row;
        if (y < 0 || y >= out.pixelsHigh)
            continue;
        const unsigned char* src = coverage + size_t(row) * size_t(width);
        for (int col = 0; col < width; ++col) {
            const int x = left + col;
            if (x < 0 || x >= out.pixelsWide)
                continue;
            unsigned char& alpha =
                out.rgba[(size_t(y) * size_t(out.pixelsWide) + size_t(x)) * 4 + 3];
            alpha = std::max(alpha, src[col]);
        }
    }
}

// Rendered glyph rows as 8-bit coverage, top row first. Outline fonts render to 8-bit
// coverage; embedded bitmaps may be 1-bit. Other layouts (colour glyphs) are left out rather
// than misread.
void copyCoverage(const FT_Bitmap& bitmap, std::vector<unsigned char>& coverage, int& width,
                  int& rows) {
    width = rows = 0;
    coverage.clear();
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return;
    width = static_cast<int>(bitmap.width);
    rows = static_cast<int>(bitmap.rows);
    coverage.resize(size_t(width) * size_t(rows));
    const int pitch = bitmap.pitch;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* src = pitch >= 0
                                       ? bitmap.buffer + row * static_cast<unsigned>(pitch)
                                       : bitmap.buffer + (bitmap.rows - 1 - row) * unsigned(-pitch);
        unsigned char* dst = coverage.data() + size_t(row) * bitmap.width;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            } else {
                dst[col] = src[col];
            }
        }
    }
}

}  // namespace

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    for (auto& [name, face] : faces_)
        FT_Done_Face(face);
    if (library_)
        FT_Done_FreeType(library_);
}

FT_FaceRec_* FontCache::face(const std::string& fontFile) {
    if (auto found = faces_.find(fontFile); found != faces_.end())
        return found->second;
    if (failed_.count(fontFile))
        return nullptr;
    if (!library_ && !libraryFailed_ && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        libraryFailed_ = true;
    }
    FT_Face loaded = nullptr;
    std::string path = FileUtils::shared().fullPathForFilename(fontFile);
    if (library_ && !path.empty()) {
        if (FT_New_Face(library_, path.c_str(), 0, &loaded) != 0) {
            loaded = nullptr;
        } else if (!FT_IS_SCALABLE(loaded)) {
            // Labels come in any size; a bitmap-only font cannot give them.
            FT_Done_Face(loaded);
            loaded = nullptr;
        }
    }
    if (!loaded) {
        log("can not load font %s", fontFile.c_str());
        failed_[fontFile] = true;
        return nullptr;
    }
    faces_[fontFile] = loaded;
    return loaded;
}

bool FontCache::load(const std::string& fontFile) {
    return face(fontFile) != nullptr;
}

bool FontCache::setSize(FT_FaceRec_* ft, long size26) {
    if (auto found = faceSizes_.find(ft); found != faceSizes_.end() && found->second == size26)
        return true;
    if (FT_Set_Char_Size(ft, 0, size26, 72, 72) != 0) {
        faceSizes_.erase(ft);
        return false;
    }
    faceSizes_[ft] = size26;
    return true;
}

const FontCache::CachedGlyph& FontCache::glyph(FT_FaceRec_* ft, long size26, unsigned index) {
    auto [entry, added] = glyphCache_.try_emplace(GlyphKey{ft, size26, index});
    CachedGlyph& cached = entry->second;
    if (!added)
        return cached;
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = ft->glyph;
        cached.placed = true;
        cached.advanceX = slot->advance.x;
        cached.left = slot->bitmap_left;
        cached.top = slot->bitmap_top;
        copyCoverage(slot->bitmap, cached.coverage, cached.width, cached.rows);
    } else if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT) == 0) {
        // Laid out but not drawn, as a glyph that loads yet will not render.
        cached.placed = true;
        cached.advanceX = ft->glyph->advance.x;
    }
    return cached;
}

bool FontCache::rasterize(const std::string& fontFile, float pixelSize, std::string_view text,
                          RenderedText& out) {
    FT_Face ft = face(fontFile);
    if (!ft)
        return false;
    // One face serves every size; it is set again whenever a text wants another.
    const auto size26 = static_cast<FT_F26Dot6>(std::lround(std::max(pixelSize, 1.0f) * 64));
    if (!setSize(ft, size26))
        return false;
    const int ascender = ceil26(ft->size->metrics.ascender);
    const int lineHeight = std::max(1, ceil26(ft->size->metrics.height));

    codePoints_.clear();
    decodeUtf8(text, codePoints_);

    // First pass: where each glyph goes and how wide each line is.
    glyphs_.clear();
    glyphs_.reserve(codePoints_.size());
    lineWidths_.assign(1, 0);
    out.missingGlyphs = 0;
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    const bool kerning = FT_HAS_KERNING(ft);
    for (char32_t cp : codePoints_) {
        if (cp == U'\n') {
            lineWidths_.push_back(0);
            pen = 0;
            previous = 0;
            continue;
        }
        const FT_UInt index = FT_Get_Char_Index(ft, cp);
        if (index == 0)
            ++out.missingGlyphs;
        if (kerning && previous && index) {
            FT_Vector delta;
            if (FT_Get_Kerning(ft, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
                pen += delta.x;
        }
        const CachedGlyph& cached = glyph(ft, size26, index);
        if (!cached.placed)
            continue;
        const int line = static_cast<int>(lineWidths_.size()) - 1;
        glyphs_.push_back({&cached, line, pen});
        pen += cached.advanceX;
        lineWidths_.back() = std::max(lineWidths_.back(), ceil26(pen));
        previous = index;
    }

    out.width = *std::max_element(lineWidths_.begin(), lineWidths_.end());
    out.height = static_cast<int>(lineWidths_.size()) * lineHeight;
    out.pixelsWide = std::max(out.width, 1);
    out.pixelsHigh = std::max(out.height, 1);
    const size_t bytes = size_t(out.pixelsWide) * size_t(out.pixelsHigh) * 4;
    // Room to spare, so a caption that grows by a digit does not allocate again.
    if (out.rgba.capacity() < bytes)
        out.rgba.reserve(bytes + bytes / 2);
    // White everywhere with zero alpha, so filtering at glyph edges does not pull in black.
    out.rgba.assign(bytes, 255);
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 0;

    // Second pass: place the rendered glyphs.
    for (const PlacedGlyph& placed : glyphs_) {
        const CachedGlyph& g = *placed.glyph;
        const int lineStart = (out.width - lineWidths_[size_t(placed.line)]) / 2;
        const int left = lineStart + static_cast<int>(placed.penX >> 6) + g.left;
        const int top = placed.line * lineHeight + ascender - g.top;
        blitCoverage(g.coverage.data(), g.width, g.rows, left, top, out);
    }
    return true;
}

}  // namespace engine
