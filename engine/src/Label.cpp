#include "engine/Label.h"

#include "FontCache.h"

namespace engine {

Label* Label::create(const char* text, const char* fontFile, float fontSize) {
    Label* label = new Label();
    if (label->init(text, fontFile, fontSize)) {
        label->autorelease();
        return label;
    }
    label->release();
    return nullptr;
}

Label::Label() = default;

bool Label::init(const char* text, const char* fontFile, float fontSize) {
    if (!fontFile || !Sprite::init() || !FontCache::shared().load(fontFile))
        return false;
    font_ = fontFile;
    fontSize_ = fontSize;
    text_ = text ? text : "";
    render();
    return texture_ != nullptr;
}

void Label::setString(const char* text) {
    if (!text)
        text = "";
    // Screens set their captions every frame; only a change is worth rasterising.
    if (text_ == text && renders_ > 0)
        return;
    text_.assign(text);
    render();
}

void Label::prepareGlyphs(const char* characters) {
    RenderedText scratch;
    FontCache::shared().rasterize(font_, fontSize_, characters ? characters : "", scratch);
}

void Label::render() {
    RenderedText rendered;
    rendered.rgba.swap(spare_);
    if (!FontCache::shared().rasterize(font_, fontSize_, text_, rendered)) {
        spare_.swap(rendered.rgba);
        return;
    }
    ++renders_;
    missing_ = rendered.missingGlyphs;
    const size_t room = rendered.rgba.capacity();
    if (texture_) {
        texture_->replacePixels(std::move(rendered.rgba), rendered.pixelsWide, rendered.pixelsHigh);
        spare_.swap(rendered.rgba);
    } else {
        setTexture(Texture2D::createWithPixels(std::move(rendered.rgba), rendered.pixelsWide,
                                               rendered.pixelsHigh, font_));
    }
    // The next text renders into the other buffer: as large as this one, grown now (when the
    // label is made, or in a frame that already allocates) rather than in a later frame.
    if (spare_.capacity() < room)
        spare_.reserve(room);
    setTextureRect(Rect(0, 0, float(rendered.width), float(rendered.height)));
}

}  // namespace engine
