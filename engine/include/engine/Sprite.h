#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

/// A textured quad of a picture (or part of one), with colour and opacity applied.
/// Sprites that share a texture, or pictures of one atlas page, are drawn in one batch.
class Sprite : public Node {
  public:
    /// Null when the picture cannot be loaded.
    static Sprite* create(const char* file);
    static Sprite* createWithTexture(Texture2D* texture);
    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const char* file);
    bool initWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    /// Part of the texture in pixels (origin top-left of the picture); sets the content
    /// size. A rectangle wider than the texture repeats it when the texture wraps.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return rect_; }
    void setFlipX(bool flip) {
        flipX_ = flip;
        updateTexCoords();
    }
    void setFlipY(bool flip) {
        flipY_ = flip;
        updateTexCoords();
    }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    /// Only this part of a large picture (pixels, origin top-left) can be seen: something
    /// opaque drawn later covers the rest, which is then not drawn. An empty rectangle (the
    /// default) shows all of it.
    void setVisiblePart(Rect pixels) { visiblePart_ = pixels; }
    /// Additive blending (particles and glows).
    void setAdditive(bool additive) { additive_ = additive; }

    void draw(Renderer& renderer) override;
    /// The opaque parts of a large picture drawn upright and whole (see setCoversBelow).
    void addCovers(Renderer& renderer, const AffineTransform& parentWorld) const override;

  protected:
    /// Works out the quad's texture coordinates, which change only with the picture, its
    /// rectangle and the flips.
    void updateTexCoords();
    /// Draws only the parts of a large picture that show something (Texture2D::shape), when
    /// its rectangle allows; false when the whole quad must be drawn instead.
    bool drawShape(Renderer& renderer, Color4B color);
    /// The picture's rows `top` to `bottom` (texels, from its top) drawn from node x `left` to
    /// `right`, which show the picture from column `pictureX + left` on.
    void drawPart(Renderer& renderer, float left, float right, float top, float bottom,
                  float pictureX, Color4B color, QuadBlend blend) const;
    /// The even parts of a picture as shaded quads, within the visible part when `clipped`.
    void drawShades(Renderer& renderer, const PictureShape& shape, float h, bool clipped) const;
    /// A picture repeated sideways, each copy in view by its regions; false when the strip
    /// is turned or filtered (its regions assume no filtering across the copies' seams).
    bool drawRepeats(Renderer& renderer, const PictureShape& shape, Color4B color) const;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool additive_ = false;
    Rect visiblePart_;
    float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1;
};

}  // namespace engine
