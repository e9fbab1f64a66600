#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const char* file) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    sprite->release();
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    sprite->release();
    return nullptr;
}

Sprite::Sprite() {
    anchor_ = Point(0.5f, 0.5f);
}

Sprite::~Sprite() {
    releaseAndClear(texture_);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const char* file) {
    return initWithTexture(TextureCache::sharedTextureCache()->addImage(file));
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture || !init())
        return false;
    setTexture(texture);
    setTextureRect(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    // A sprite made empty shows the whole picture once it gets one.
    if (texture_ && rect_.size == Size()) {
        setTextureRect(
            Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())));
    }
    updateTexCoords();
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
    updateTexCoords();
}

void Sprite::updateTexCoords() {
    if (!texture_)
        return;
    // Texture coordinates run past 1 for a rectangle wider than the picture; a wrapping
    // texture then repeats, which is how long strips are drawn with one quad.
    const float w = float(texture_->getPixelsWide());
    const float h = float(texture_->getPixelsHigh());
    u0_ = rect_.origin.x / w;
    u1_ = (rect_.origin.x + rect_.size.width) / w;
    v0_ = rect_.origin.y / h;
    v1_ = (rect_.origin.y + rect_.size.height) / h;
    if (flipX_)
        std::swap(u0_, u1_);
    if (flipY_)
        std::swap(v0_, v1_);
}

void Sprite::draw(Renderer& renderer) {
    if (coversBelow_)
        renderer.dropCovers(this);
    // Faded out, it changes no pixel (the HUD keeps its floating captions so).
    if (!texture_ || opacity_ == 0)
        return;
    const Size size = contentSize_;
    const Color4B color{color_.r, color_.g, color_.b, opacity_};
    if (texture_->shape() && drawShape(renderer, color))
        return;
    const Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    renderer.drawQuad(texture_, corners, u0_, v0_, u1_, v1_, color,
                      additive_ ? QuadBlend::additive : QuadBlend::alpha);
}

void Sprite::addCovers(Renderer& renderer, const AffineTransform& parentWorld) const {
    const PictureShape* shape = texture_ ? texture_->shape() : nullptr;
    const float w = texture_ ? float(texture_->getPixelsWide()) : 0;
    const float h = texture_ ? float(texture_->getPixelsHigh()) : 0;
    if (!shape || flipX_ || flipY_ || opacity_ < 255 || additive_ || !(rect_ == Rect(0, 0, w, h)))
        return;
    const AffineTransform t = parentWorld.concat(nodeToParentTransform());
    // Only an upright picture covers whole rectangles of the screen.
    if (t.b != 0 || t.c != 0)
        return;
    for (const PictureRegion& part : shape->regions()) {
        if (!part.opaque)
            break;
        const Point a = t.apply({part.x0, h - part.y1});
        const Point b = t.apply({part.x1, h - part.y0});
        renderer.addCover(this, Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                     std::fabs(b.y - a.y)));
    }
}

namespace {

/// The colour of a shade at texel row `y`.
Color4B colorBetween(const PictureShade& shade, float y) {
    const float t = shade.y1 > shade.y0 ? (y - shade.y0) / (shade.y1 - shade.y0) : 0;
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(float(a) + (float(b) - float(a)) * t));
    };
    return {mix(shade.top.r, shade.bottom.r), mix(shade.top.g, shade.bottom.g),
            mix(shade.top.b, shade.bottom.b), mix(shade.top.a, shade.bottom.a)};
}

/// Calls `show(x0, x1, y1)` for the parts of the box [x0, x1] × [y0, y1] of a picture drawn
/// upright, `h` high (node points, y down from the picture's top), that the renderer's floor
/// leaves in view: the box cut at the floor's columns, each part's lower edge raised to its
/// column's floor (when `raise`; otherwise only parts wholly under it are left out),
/// neighbours with the same lower edge joined. The whole box without a floor.
template <class Show>
void showAboveFloor(const Renderer& renderer, float h, float x0, float y0, float x1, float y1,
                    bool raise, Show show) {
    const Renderer::Floor* floor = renderer.floor();
    const AffineTransform& t = renderer.transform();
    const Rect& window = renderer.window();
    // Most of a backdrop lies above every column's floor.
    if (!floor || t.b != 0 || t.c != 0 || t.a <= 0 || t.d <= 0 || window.size.width <= 0 ||
        t.d * (h - y1) + t.ty >= floor->highest) {
        show(x0, x1, y1);
        return;
    }
    // And much of the rest under every column's.
    if (t.d * (h - y0) + t.ty <= floor->lowest)
        return;
    constexpr int kColumns = Renderer::Floor::kColumns;
    const float column = window.size.width / kColumns;
    auto columnAt = [&](float x) {
        return std::clamp(int(std::floor((t.a * x + t.tx - window.origin.x) / column)), 0,
                          kColumns - 1);
    };
    bool run = false;
    float runX0 = 0, runX1 = 0, runY1 = 0;
    auto flush = [&] {
        if (run)
            show(runX0, runX1, runY1);
        run = false;
    };
    for (int k = columnAt(x0), last = columnAt(x1); k <= last; ++k) {
        const float left = std::max(x0, (window.origin.x + float(k) * column - t.tx) / t.a);
        const float right = std::min(x1, (window.origin.x + float(k + 1) * column - t.tx) / t.a);
        if (right <= left)
            continue;
        const float floorY = h - (floor->heights[k] - t.ty) / t.d;
        const float raised = std::min(y1, floorY);
        const float bottom = raise ? raised : y1;
        if (raised <= y0) {
            flush();
        } else if (run && bottom == runY1 && left == runX1) {
            runX1 = right;
        } else {
            flush();
            run = true;
            runX0 = left;
            runX1 = right;
            runY1 = bottom;
        }
    }
    flush();
}

}  // namespace

bool Sprite::drawShape(Renderer& renderer, Color4B color) {
    const PictureShape* shape = texture_->shape();
    if (!shape || flipX_ || flipY_)
        return false;
    const float w = float(texture_->getPixelsWide());
    const float h = float(texture_->getPixelsHigh());
    const TexParams& params = texture_->texParameters();
    // The regions assume clamped edges: a wrapping edge would filter in the opposite one.
    const bool wholePicture = rect_ == Rect(0, 0, w, h) && params.wrapS == TexWrap::clampToEdge &&
                              params.wrapT == TexWrap::clampToEdge;
    const bool fullHeight =
        rect_.origin.y == 0 && rect_.size.height == h && params.wrapT == TexWrap::clampToEdge;
    if (!wholePicture && !fullHeight)
        return false;
    const bool clipped = wholePicture && visiblePart_.size.width > 0;
    // Shades stand for a linearly filtered picture shown as it is, neither tinted nor faded.
    const bool shaded = wholePicture && !additive_ && color == Color4B{} &&
                        params.minFilter == TexFilter::linear &&
                        params.magFilter == TexFilter::linear && !shape->shades().empty();
    if (shaded)
        drawShades(renderer, *shape, h, clipped);
    if (!wholePicture && drawRepeats(renderer, *shape, color))
        return true;
    const std::vector<PictureRegion>& parts = shaded         ? shape->unshadedRegions()
                                              : wholePicture ? shape->regions()
                                                             : shape->bands();
    const auto seeThrough = std::partition_point(
        parts.begin(), parts.end(), [](const PictureRegion& part) { return part.opaque; });
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        PictureRegion part = *it;
        if (clipped) {
            part.x0 = std::max(part.x0, visiblePart_.origin.x);
            part.y0 = std::max(part.y0, visiblePart_.origin.y);
            part.x1 = std::min(part.x1, visiblePart_.origin.x + visiblePart_.size.width);
            part.y1 = std::min(part.y1, visiblePart_.origin.y + visiblePart_.size.height);
            if (part.x1 <= part.x0 || part.y1 <= part.y0)
                continue;
        }
        const QuadBlend blend = additive_     ? QuadBlend::additive
                                : part.opaque ? QuadBlend::opaque
                                              : QuadBlend::alpha;
        if (renderer.joinsBatch(texture_, blend, color)) {
            // The parts after it blended alike would join it too; the opaque ones come first.
            if (blend != QuadBlend::opaque)
                break;
            it = seeThrough - 1;
            continue;
        }
        if (!wholePicture) {
            // A band runs the rectangle's whole width, however many times it repeats.
            drawPart(renderer, 0, rect_.size.width, part.y0, part.y1, rect_.origin.x, color, blend);
            continue;
        }
        showAboveFloor(renderer, h, part.x0, part.y0, part.x1, part.y1, true,
                       [&](float left, float right, float bottom) {
                           drawPart(renderer, left, right, part.y0, bottom, 0, color, blend);
                       });
    }
    return true;
}

bool Sprite::drawRepeats(Renderer& renderer, const PictureShape& shape, Color4B color) const {
    const TexParams& params = texture_->texParameters();
    const AffineTransform& t = renderer.transform();
    const Rect& window = renderer.window();
    if (params.wrapS != TexWrap::repeat || params.minFilter != TexFilter::nearest ||
        params.magFilter != TexFilter::nearest || t.b != 0 || t.c != 0 || t.a <= 0 ||
        window.size.width <= 0)
        return false;
    const float w = float(texture_->getPixelsWide());
    const float h = float(texture_->getPixelsHigh());
    // The part of the strip in view, in the strip's own points.
    const float seenFrom = std::max(0.0f, (window.origin.x - t.tx) / t.a);
    const float seenTo =
        std::min(rect_.size.width, (window.origin.x + window.size.width - t.tx) / t.a);
    if (seenTo <= seenFrom)
        return true;
    // Copy k starts where the picture's column 0 comes round again. The opaque parts of
    // every copy go first, so the strip still takes two draw calls.
    const float start = std::floor((rect_.origin.x + seenFrom) / w);
    const float end = std::ceil((rect_.origin.x + seenTo) / w);
    const std::vector<PictureRegion>& regions = shape.regions();
    const auto seeThrough = std::partition_point(
        regions.begin(), regions.end(), [](const PictureRegion& part) { return part.opaque; });
    for (const bool opaque : {true, false}) {
        const QuadBlend blend = additive_ ? QuadBlend::additive
                                : opaque  ? QuadBlend::opaque
                                          : QuadBlend::alpha;
        const auto first = opaque ? regions.begin() : seeThrough;
        const auto last = opaque ? seeThrough : regions.end();
        for (float copy = start; copy < end && !renderer.joinsBatch(texture_, blend, color);
             ++copy) {
            for (auto it = first; it != last; ++it) {
                const PictureRegion& part = *it;
                const float from = std::max(seenFrom, copy * w + part.x0 - rect_.origin.x);
                const float to = std::min(seenTo, copy * w + part.x1 - rect_.origin.x);
                if (to <= from)
                    continue;
                if (renderer.joinsBatch(texture_, blend, color))
                    break;
                showAboveFloor(renderer, h, from, part.y0, to, part.y1, true,
                               [&](float left, float right, float bottom) {
                                   drawPart(renderer, left, right, part.y0, bottom, rect_.origin.x,
                                            color, blend);
                               });
            }
        }
    }
    return true;
}

void Sprite::drawPart(Renderer& renderer, float left, float right, float top, float bottom,
                      float pictureX, Color4B color, QuadBlend blend) const {
    const float w = float(texture_->getPixelsWide());
    const float h = float(texture_->getPixelsHigh());
    const Point corners[4] = {
        {left, h - bottom}, {right, h - bottom}, {left, h - top}, {right, h - top}};
    renderer.drawQuad(texture_, corners, (pictureX + left) / w, top / h, (pictureX + right) / w,
                      bottom / h, color, blend);
}

void Sprite::drawShades(Renderer& renderer, const PictureShape& shape, float h,
                        bool clipped) const {
    for (PictureShade shade : shape.shades()) {
        if (renderer.joinsBatch(nullptr, QuadBlend::opaque, shade.top))
            break;
        if (clipped) {
            const Rect& seen = visiblePart_;
            const float top = std::max(shade.y0, seen.origin.y);
            const float bottom = std::min(shade.y1, seen.origin.y + seen.size.height);
            shade.x0 = std::max(shade.x0, seen.origin.x);
            shade.x1 = std::min(shade.x1, seen.origin.x + seen.size.width);
            if (shade.x1 <= shade.x0 || bottom <= top)
                continue;
            const PictureShade whole = shade;
            shade.top = colorBetween(whole, top);
            shade.bottom = colorBetween(whole, bottom);
            shade.y0 = top;
            shade.y1 = bottom;
        }
        // A shade cut shorter would round its lower colour anew, so it is only left out where
        // the floor hides all of it.
        showAboveFloor(renderer, h, shade.x0, shade.y0, shade.x1, shade.y1, false,
                       [&](float left, float right, float) {
                           const Point corners[4] = {{left, h - shade.y1},
                                                     {right, h - shade.y1},
                                                     {left, h - shade.y0},
                                                     {right, h - shade.y0}};
                           renderer.drawShadedQuad(corners, shade.top, shade.bottom);
                       });
    }
}

}  // namespace engine
