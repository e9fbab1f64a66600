#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

/// One line (or several, split at '\n') of UTF-8 text in a TrueType font, rendered into a
/// texture of its own. Setting the same text again does nothing.
class Label : public Sprite {
  public:
    /// Null when the font cannot be loaded (logged once per font).
    static Label* create(const char* text, const char* fontFile, float fontSize);
    Label();
    using Sprite::init;
    bool init(const char* text, const char* fontFile, float fontSize);

    void setString(const char* text);
    const std::string& getString() const { return text_; }
    /// Times the text was rasterised (tests: unchanged text costs nothing).
    int renderCount() const { return renders_; }
    /// Characters of the current text the font has no glyph for.
    int missingGlyphCount() const { return missing_; }
    /// Rasterises the glyphs of `characters` at this label's font and size now, so that later
    /// texts made of them (a counter's digits) render without allocating. The text stays.
    void prepareGlyphs(const char* characters);

  private:
    void render();

    std::string text_;
    /// The texture's previous pixels, rendered into next time so a new caption of a similar
    /// size allocates nothing.
    std::vector<unsigned char> spare_;
    std::string font_;
    float fontSize_ = 0;
    int renders_ = 0;
    int missing_ = 0;
};

}  // namespace engine
