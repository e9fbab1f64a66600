#pragma once

#include <algorithm>
#include <string>

#include "engine/Types.h"

namespace engine {

class Texture2D;

/// Texture environment modes of the fixed-function pipeline.
enum class TexEnv { Modulate, Decal };

/// Blend factors of the fixed-function pipeline; the GL back end maps them onto GL's.
/// {one, zero} replaces what is under a draw, which the GL back end does with blending off.
enum class BlendFactor { zero, one, srcAlpha, oneMinusSrcAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::srcAlpha;
    BlendFactor dst = BlendFactor::oneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

/// What a custom draw of opaque pixels sets: they replace what is under them.
constexpr BlendFunc kReplace{BlendFactor::one, BlendFactor::zero};

/// How a quad meets what is under it: blended by its alpha, added (glows and sparks), or
/// replacing it, for a quad whose every pixel is opaque (the same pixels as blended, without
/// reading those under it).
enum class QuadBlend { alpha, additive, opaque };

/// What the scene graph draws with. Coordinates given to the draw calls are in the current
/// node's space; the renderer applies the current transform. The GL back end draws with
/// OpenGL's fixed-function pipeline; the null back end only counts. Quads that share a
/// texture and blending are batched into one draw call; a quad of a picture packed onto an
/// atlas page counts as one of that page (Texture2D::quadSource).
class Renderer {
  public:
    virtual ~Renderer() = default;

    /// Starts a frame of `pointsSize` points on `pixelSize` pixels. Back ends call this base
    /// version first: it sets the window that quads and triangles are culled against.
    virtual void beginFrame(Size pointsSize, Size pixelSize);
    virtual void endFrame() = 0;

    /// The part of the frame the next frames draw into, pixels from the bottom left; an empty
    /// rectangle (the default) is the whole frame. What lies outside is cleared to black.
    void setViewport(const Rect& pixels) { viewport_ = pixels; }

    /// The node-to-world transform of what is drawn next.
    void setTransform(const AffineTransform& transform) { transform_ = transform; }
    const AffineTransform& transform() const { return transform_; }

    /// One textured quad: corners in node space (bl, br, tl, tr), texture coordinates
    /// (u0, v0) top-left to (u1, v1) bottom-right over the picture, colour with alpha. A null
    /// texture draws the quad untextured, in the plain colour (colour layers). A quad that
    /// changes no pixel (alpha 0, or wholly outside the window) is dropped: no draw call.
    virtual void drawQuad(Texture2D* texture, const Point corners[4], float u0, float v0, float u1,
                          float v1, Color4B color, QuadBlend blend) = 0;

    /// True when one more quad of `texture` (null for untextured) in `color`, blended as
    /// `blend`, would change nothing this renderer keeps, wherever it lies: a renderer that
    /// only counts draw calls needs no more quads of the batch it is in. Callers that spend
    /// work on each of many quads may leave such quads out; a renderer that draws says no.
    virtual bool joinsBatch(const Texture2D* texture, QuadBlend blend, Color4B color) const {
        return false;
    }

    /// An opaque untextured quad (corners bl, br, tl, tr) whose colour runs from `top` along
    /// its upper edge to `bottom` along its lower one; batched like a quad without texture.
    virtual void drawShadedQuad(const Point corners[4], Color4B top, Color4B bottom) = 0;

    // Custom drawing, as draw callbacks do it with GL: bind, set the state, draw arrays.
    virtual void bindTexture(Texture2D* texture) = 0;
    virtual void setColorArrayEnabled(bool enabled) = 0;
    virtual void setTexEnv(TexEnv mode) = 0;
    /// `count` corners of triangles, vertices and texture coordinates as float pairs;
    /// triangles wholly outside the window are not drawn.
    virtual void drawTriangles(const float* vertices, const float* texCoords, int count) = 0;
    /// An open line through `count` points (float pairs), untextured.
    virtual void drawLineStrip(const float* points, int count, Color4B color, float width,
                               bool smooth) = 0;
    virtual BlendFunc blendFunc() const = 0;
    virtual void setBlendFunc(BlendFunc blend) = 0;
    /// A solid rectangle over the whole window (fade transitions).
    virtual void fillWindow(Color4B color) = 0;

    /// Until `owner` draws, quads wholly inside `world` (points) are hidden by what it will
    /// draw there and are dropped. A few covers at a time; more are ignored.
    void addCover(const void* owner, const Rect& world);
    /// `owner` is drawing: its covers and its floor end.
    void dropCovers(const void* owner) {
        if (coverCount_ > 0)
            dropCoversOf(owner);
        if (floor_.owner == owner)
            floor_.owner = nullptr;
    }

    /// The window cut into equal columns, each hidden from the window's bottom up to its
    /// height (world points) by what the floor's owner will draw over it (the terrain's fill
    /// hides the backdrop's lower part).
    struct Floor {
        static constexpr int kColumns = 16;
        const void* owner = nullptr;
        float heights[kColumns] = {};
        /// The highest of them: nothing above it is hidden; and the lowest: all under it is.
        float highest = 0;
        float lowest = 0;
    };
    /// Until `owner` draws, large pictures leave out what lies under `floor`.
    void setFloor(const void* owner, const float (&heights)[Floor::kColumns]);
    /// The floor in force, or null.
    const Floor* floor() const { return floor_.owner ? &floor_ : nullptr; }

    /// The window in points, world space; empty before the first frame.
    const Rect& window() const { return window_; }

    /// Draw calls issued in the last finished frame and in this one so far.
    int drawCallsLastFrame() const { return lastDrawCalls_; }
    int drawCallsThisFrame() const { return drawCalls_; }

    /// Pixels a frame asks the GPU to fill: every draw's area on screen clipped to the
    /// viewport, summed (overlaps count each time), the part of it drawn with blending, and
    /// the viewport's own pixels. The GL back end counts them; the others leave them 0.
    struct FillCounts {
        double filled = 0;
        double blended = 0;
        double viewport = 0;
        /// Filled pixels as a factor of the viewport's area.
        double overdraw() const { return viewport > 0 ? filled / viewport : 0; }
        double blendedOverdraw() const { return viewport > 0 ? blended / viewport : 0; }
    };
    /// The counts of the last finished frame.
    const FillCounts& fillLastFrame() const { return lastFill_; }

    /// Writes the last finished frame to a PNG; false when this renderer has no pixels.
    virtual bool saveScreenshot(const std::string& path) { return false; }
    /// The GL context was lost: forget every GL object name.
    virtual void contextLost() {}
    /// Resets the state that frames expect.
    virtual void setDefaultState() {}

  protected:
    static constexpr int kMostCovers = 8;
    struct Cover {
        const void* owner;
        Rect world;
    };
    void dropCoversOf(const void* owner);
    /// True when the box (world points) lies under covers `from` onwards taken together.
    bool covered(float x0, float y0, float x1, float y1, int from) const;

    /// A box in world points.
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box boxOf(const Point corners[4]) {
        Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (int i = 1; i < 4; ++i) {
            box.x0 = std::min(box.x0, corners[i].x);
            box.x1 = std::max(box.x1, corners[i].x);
            box.y0 = std::min(box.y0, corners[i].y);
            box.y1 = std::max(box.y1, corners[i].y);
        }
        return box;
    }
    /// True when the box misses the window (never before the first frame).
    bool offWindow(const Box& box) const {
        return window_.size.width > 0 &&
               (box.x1 <= window_.origin.x || box.x0 >= window_.origin.x + window_.size.width ||
                box.y1 <= window_.origin.y || box.y0 >= window_.origin.y + window_.size.height);
    }
    /// True when a quad with these world-space corners (bl, br, tl, tr) and colour changes
    /// no pixel: fully transparent (every quad blends by its alpha), wholly off the window, or
    /// wholly under a cover. Every quad asks, so it stays inline.
    bool quadShowsNothing(const Point worldCorners[4], Color4B color) const {
        if (color.a == 0)
            return true;
        const Box box = boxOf(worldCorners);
        return offWindow(box) || (coverCount_ > 0 && coveredOnWindow(box));
    }
    /// True when a quad with these node-space corners surely shows: its first corner lies
    /// inside the window and nothing covers anything. A renderer that need not carry every
    /// corner over asks this first.
    bool surelyShows(const Point corners[4], Color4B color) const {
        return color.a != 0 && coverCount_ == 0 && insideWindow(corners[0]);
    }
    /// True when the node-space point lies strictly inside the window.
    bool insideWindow(Point node) const {
        const Point p = transform_.apply(node);
        return p.x > window_.origin.x && p.x < window_.origin.x + window_.size.width &&
               p.y > window_.origin.y && p.y < window_.origin.y + window_.size.height;
    }
    /// True when the part of the box on the window lies under the covers.
    bool coveredOnWindow(Box box) const;
    /// `asked`, unless it is opaque for a quad whose colour is not: then blended by alpha.
    static QuadBlend blendFor(QuadBlend asked, Color4B color) {
        return asked == QuadBlend::opaque && color.a < 255 ? QuadBlend::alpha : asked;
    }
    /// True when `count` corners of triangles in node space lie wholly off the window.
    bool trianglesOffWindow(const float* vertices, int count) const;

    AffineTransform transform_;
    Rect viewport_;
    /// The window in points, world space; empty until the first beginFrame.
    Rect window_;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    FillCounts fill_;
    FillCounts lastFill_;
    Cover covers_[kMostCovers] = {};
    int coverCount_ = 0;
    Floor floor_;
};

}  // namespace engine
