/*
 * Turns an outline into textured triangles and draws them, with an optional textured band along
 * the edges. Setting the points cuts the outline into triangles, gives each corner a texture
 * coordinate and, with the border enabled, rebuilds the band. Setting the texture redoes the
 * coordinates alone, so points and texture may come in either order. Drawing works from the stored
 * arrays, the fill first and the band over it. The triangulation's working lists are members, so
 * they keep their room from one outline to the next.
 */
#include "scene/FilledPolygon.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "scene/BorderBand.h"
#include "scene/Triangulate.h"

using engine::Point;

namespace {

// The renderer takes flat float pairs; points are laid out as exactly that.
static_assert(sizeof(Point) == 2 * sizeof(float));

const float* floats(const std::vector<Point>& points) {
    return reinterpret_cast<const float*>(points.data());
}

constexpr const char* borderTextureFile = "terrain1.png";
// Each edge of the closed outline takes 6 corners for its band and 3 for one joint, so 9 per point
// fit in this room: 4 points fill 36 of 40.
constexpr int borderRoomPerPoint = 10;

// Fill coordinates run past 1 on shapes wider than the texture, so both directions have to repeat.
void setFillParameters(engine::Texture2D* texture) {
    texture->setTexParameters(engine::TexFilter::nearest, engine::TexFilter::nearest,
                              engine::TexWrap::repeat, engine::TexWrap::repeat);
}

// The band repeats along the outline but must not wrap across its depth.
void setBorderParameters(engine::Texture2D* texture) {
    texture->setTexParameters(engine::TexFilter::linear, engine::TexFilter::linear,
                              engine::TexWrap::repeat, engine::TexWrap::clampToEdge);
}

}  // namespace

FilledPolygon* FilledPolygon::create() {
    return engine::createAutoreleased<FilledPolygon>();
}

FilledPolygon::~FilledPolygon() {
    engine::releaseAndClear(borderTexture);
    engine::releaseAndClear(fillTexture);
}

bool FilledPolygon::initWithPoints(const Point* points, int count, engine::Texture2D* texture) {
    setPoints(points, count);
    setTexture(texture);
    return true;
}

void FilledPolygon::setPoints(const Point* points, int count) {
    // A null or negative outline counts as empty and leaves nothing to draw.
    if (!points || count < 0) {
        count = 0;
    }
    triangulateInto(points, count, fillVertices);
    // Keeps one coordinate per corner even while there is no texture; they stay zero until one is
    // set.
    fillTexCoords.assign(fillVertices.size(), Point());
    calculateTextureCoordinates();
    if (borderEnabled) {
        buildBorder(points, count);
    }
}

void FilledPolygon::reserveOutline(int points) {
    // With 0 or 1 point the unsigned `outline - 2` below would wrap round to a huge size.
    if (points < 3) {
        return;
    }
    const size_t outline = static_cast<size_t>(points);
    // Ear clipping cuts an outline of n points into at most n - 2 triangles.
    const size_t corners = 3 * (outline - 2);
    contour_.reserve(outline);
    earIndices_.reserve(outline);
    triangles_.reserve(corners);
    fillVertices.reserve(corners);
    fillTexCoords.reserve(corners);
    if (borderEnabled) {
        borderVertices.reserve(borderRoomPerPoint * outline);
        borderTexCoords.reserve(borderRoomPerPoint * outline);
    }
}

void FilledPolygon::setTexture(engine::Texture2D* texture) {
    engine::assignRetained(fillTexture, texture);
    if (fillTexture) {
        setFillParameters(fillTexture);
    }
    // The coordinates depend on the texture's width, so a new texture needs new ones.
    calculateTextureCoordinates();
}

std::vector<Point> FilledPolygon::triangulateVertices(const Point* points, int count) {
    std::vector<Point> corners;
    triangulateInto(points, count, corners);
    return corners;
}

void FilledPolygon::triangulateInto(const Point* points, int count, std::vector<Point>& corners) {
    contour_.resize(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        contour_[i] = {points[i].x, points[i].y};
    }
    // A failed triangulation still leaves the ears found before it; they are drawn.
    triangles_.clear();
    Triangulate::process(contour_, triangles_, earIndices_);
    // The triangles come as a flat list, three corners each: a fully cut outline of 5 points gives
    // 3 triangles, 9 corners.
    corners.resize(triangles_.size());
    for (size_t i = 0; i < triangles_.size(); ++i) {
        corners[i] = Point(triangles_[i].x, triangles_[i].y);
    }
    fillVertexCount = static_cast<int32_t>(corners.size());
}

void FilledPolygon::calculateTextureCoordinates() {
    if (!fillTexture || fillVertexCount < 1) {
        return;
    }
    // Both coordinates over the width: square cells of P points anchored at the origin.
    const float p = static_cast<float>(fillTexture->getPixelsWide());
    // With a texture 64 pixels wide, a corner at (96, 32) gets (1.5, 0.5): one and a half repeats
    // across, half a repeat up.
    for (int i = 0; i < fillVertexCount; ++i) {
        fillTexCoords[i] = Point(fillVertices[i].x / p, fillVertices[i].y / p);
    }
}

void FilledPolygon::buildBorder(const Point* points, int count) {
    engine::assignRetained(borderTexture,
                           engine::TextureCache::sharedTextureCache()->addImage(borderTextureFile));
    // Reset before the texture is checked, so that without one `draw` skips the band instead of
    // using an old count.
    borderVertexCount = 0;
    borderVertices.assign(static_cast<size_t>(borderRoomPerPoint) * count, Point());
    borderTexCoords.assign(borderVertices.size(), Point());
    if (!borderTexture) {
        return;
    }
    setBorderParameters(borderTexture);

    const float wb = borderTexture->getContentSize().width;
    Point* vertices = borderVertices.data();
    Point* texCoords = borderTexCoords.data();
    Point firstOuter;
    Point previousOuterB;
    for (int i = 0; i < count; ++i) {
        const Point a = points[i];
        // The last edge runs back to the first point, which closes the outline.
        const Point b = points[i + 1 < count ? i + 1 : 0];
        const EdgeOuter outer = edgeOuterPoints(a, b);
        if (i == 0) {
            firstOuter = outer.a;
        } else {
            appendBorderJoint(outer.a, previousOuterB, a, wb, vertices, texCoords,
                              borderVertexCount);
        }
        // The first corner's joint needs the outer end of the edge before it, which is known only
        // now that the last edge is reached; `b` is the first point again here.
        if (i == count - 1) {
            appendBorderJoint(firstOuter, outer.b, b, wb, vertices, texCoords, borderVertexCount);
        }
        appendEdgeBand(a, b, outer, wb, vertices, texCoords, borderVertexCount);
        previousOuterB = outer.b;
    }
    engine::log("border count:%d", borderVertexCount);
}

void FilledPolygon::draw(engine::Renderer& renderer) {
    // From here on the fill is drawn over what it hid.
    renderer.dropCovers(this);
    if (fillTexture && fillVertexCount > 0) {
        // The parameters belong to the texture, which others may share, so they are set again
        // before each draw.
        setFillParameters(fillTexture);
        renderer.bindTexture(fillTexture);
        renderer.setColorArrayEnabled(false);
        renderer.setTexEnv(engine::TexEnv::Decal);
        // Decal over the opaque white of the colour-less draw keeps the fill's alpha at 1, so
        // it replaces what is under it whatever the texture's alpha: no blending needed.
        const engine::BlendFunc previous = renderer.blendFunc();
        renderer.setBlendFunc(engine::kReplace);
        renderer.drawTriangles(floats(fillVertices), floats(fillTexCoords), fillVertexCount);
        // The blend function goes back to what the caller had, and the band below is drawn with
        // it; the texture environment and colour array go back to fixed values instead.
        renderer.setBlendFunc(previous);
        renderer.setTexEnv(engine::TexEnv::Modulate);
        renderer.setColorArrayEnabled(true);
    }
    if (borderEnabled && borderTexture && borderVertexCount > 0) {
        setBorderParameters(borderTexture);
        renderer.bindTexture(borderTexture);
        renderer.setColorArrayEnabled(false);
        renderer.drawTriangles(floats(borderVertices), floats(borderTexCoords), borderVertexCount);
        renderer.setColorArrayEnabled(true);
    }
}
