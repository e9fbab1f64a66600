#include "render/gl/GLRenderer.h"

#include <cmath>

#include "PngImage.h"
#include "engine/GLRendererFactory.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include "render/ClippedArea.h"
#include "render/gl/GLApi.h"

namespace engine {
namespace {

void deleteGLTexture(unsigned name) {
    const GLuint texture = name;
    glDeleteTextures(1, &texture);
}

GLenum glTexEnvMode(TexEnv mode) {
    return mode == TexEnv::Decal ? GL_DECAL : GL_MODULATE;
}

GLenum glBlendFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::zero:
            return GL_ZERO;
        case BlendFactor::one:
            return GL_ONE;
        case BlendFactor::srcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::oneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

GLint glFilter(TexFilter filter) {
    return filter == TexFilter::nearest ? GL_NEAREST : GL_LINEAR;
}

GLint glWrap(TexWrap wrap) {
    return wrap == TexWrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Replacing is blending's most expensive way of doing nothing: the GPU would still read
// every pixel under the draw.
void applyBlendFunc(BlendFunc blend) {
    if (blend == kReplace) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(glBlendFactor(blend.src), glBlendFactor(blend.dst));
}

BlendFunc quadBlendFunc(QuadBlend blend) {
    switch (blend) {
        case QuadBlend::alpha:
            return BlendFunc{};
        case QuadBlend::additive:
            return BlendFunc{BlendFactor::srcAlpha, BlendFactor::one};
        case QuadBlend::opaque:
            return kReplace;
    }
    return BlendFunc{};
}

}  // namespace

#if defined(MORVALEN_GLES1)
std::unique_ptr<Renderer> createGLES1Renderer() {
#else
std::unique_ptr<Renderer> createGLRenderer() {
#endif
    return std::make_unique<MORVALEN_GL_FLAVOUR::GLRenderer>();
}

namespace MORVALEN_GL_FLAVOUR {

GLRenderer::GLRenderer() : batch_(static_cast<size_t>(kBatchQuads) * 6) {
    // Names left on textures by an earlier context mean nothing in this one.
    Texture2D::forgetAllGLNames();
    Texture2D::setGLNameReleaser(&deleteGLTexture);
    if (const char* missing = glapi::missingFeature())
        log("GL renderer: this GL lacks %s", missing);
}

GLRenderer::~GLRenderer() {
    Texture2D::releaseAllGLNames();
    Texture2D::setGLNameReleaser(nullptr);
}

void GLRenderer::setDefaultState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    colorArray_ = true;
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    texEnv_ = TexEnv::Modulate;
    glEnable(GL_BLEND);
    blend_ = BlendFunc{};
    applyBlendFunc(blend_);
    glColor4ub(255, 255, 255, 255);
    glLineWidth(1);
    glDisable(GL_LINE_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GLRenderer::beginFrame(Size pointsSize, Size pixelSize) {
    Renderer::beginFrame(pointsSize, pixelSize);
    pointsSize_ = pointsSize;
    pixelSize_ = pixelSize;
    drawCalls_ = 0;
    batchQuads_ = 0;
    batchTexture_ = nullptr;
    inFrame_ = true;
    transform_ = AffineTransform{};

    // Coordinates are points; the viewport maps them onto the pixels. The clear below is not
    // bound by the viewport, so bars around it come out black.
    if (viewport_.size.width > 0 && viewport_.size.height > 0) {
        glViewport(GLint(viewport_.origin.x), GLint(viewport_.origin.y),
                   GLsizei(viewport_.size.width), GLsizei(viewport_.size.height));
    } else {
        glViewport(0, 0, GLsizei(pixelSize.width), GLsizei(pixelSize.height));
    }
    const Size shown =
        viewport_.size.width > 0 && viewport_.size.height > 0 ? viewport_.size : pixelSize;
    fill_ = FillCounts{};
    fill_.viewport = double(shown.width) * double(shown.height);
    pixelsPerSquarePoint_ = pointsSize.width > 0 && pointsSize.height > 0
                                ? fill_.viewport / (double(pointsSize.width) * pointsSize.height)
                                : 0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glapi::ortho(0, pointsSize.width, 0, pointsSize.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setDefaultState();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endFrame() {
    flush();
    lastDrawCalls_ = drawCalls_;
    lastFill_ = fill_;
    inFrame_ = false;
    if (!pendingScreenshot_.empty()) {
        std::string path;
        path.swap(pendingScreenshot_);
        writeScreenshot(path);
    }
}

void GLRenderer::drawQuad(Texture2D* texture, const Point corners[4], float u0, float v0, float u1,
                          float v1, Color4B color, QuadBlend blend) {
    // Faded-out captions send many of these.
    if (color.a == 0)
        return;
    // Corners go to world space here so that a whole batch shares one model-view matrix.
    const Point world[4] = {transform_.apply(corners[0]), transform_.apply(corners[1]),
                            transform_.apply(corners[2]), transform_.apply(corners[3])};
    if (quadShowsNothing(world, color))
        return;
    if (texture)
        texture = texture->quadSource(u0, v0, u1, v1);
    addQuad(texture, world, u0, v0, u1, v1, color, color, blendFor(blend, color));
}

void GLRenderer::drawShadedQuad(const Point corners[4], Color4B top, Color4B bottom) {
    const Point world[4] = {transform_.apply(corners[0]), transform_.apply(corners[1]),
                            transform_.apply(corners[2]), transform_.apply(corners[3])};
    if (quadShowsNothing(world, top))
        return;
    addQuad(nullptr, world, 0, 0, 1, 1, top, bottom, QuadBlend::opaque);
}

void GLRenderer::addQuad(Texture2D* texture, const Point world[4], float u0, float v0, float u1,
                         float v1, Color4B top, Color4B bottom, QuadBlend blend) {
    if (batchQuads_ > 0 &&
        (texture != batchTexture_ || blend != batchBlend_ || batchQuads_ == kBatchQuads)) {
        flush();
    }
    batchTexture_ = texture;
    batchBlend_ = blend;
    auto corner = [&](int i, float u, float v, Color4B c) {
        return Vertex{world[i].x, world[i].y, u, v, c.r, c.g, c.b, c.a};
    };
    const Vertex bl = corner(0, u0, v1, bottom);
    const Vertex br = corner(1, u1, v1, bottom);
    const Vertex tl = corner(2, u0, v0, top);
    const Vertex tr = corner(3, u1, v0, top);
    const Point outline[4] = {world[0], world[1], world[3], world[2]};
    countFill(clippedArea(outline, 4, window_), blend != QuadBlend::opaque);
    Vertex* out = &batch_[static_cast<size_t>(batchQuads_) * 6];
    out[0] = bl;
    out[1] = br;
    out[2] = tl;
    out[3] = tl;
    out[4] = br;
    out[5] = tr;
    ++batchQuads_;
}

void GLRenderer::flush() {
    if (batchQuads_ == 0)
        return;
    // Quads always draw modulated, coloured and with their own blending; whatever a custom
    // draw set up is put back afterwards.
    if (batchTexture_) {
        bind(batchTexture_);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    if (!colorArray_)
        glEnableClientState(GL_COLOR_ARRAY);
    if (texEnv_ != TexEnv::Modulate)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const BlendFunc quadBlend = quadBlendFunc(batchBlend_);
    const bool blendDiffers = !(quadBlend == blend_);
    if (blendDiffers)
        applyBlendFunc(quadBlend);

    const GLsizei stride = sizeof(Vertex);
    glVertexPointer(2, GL_FLOAT, stride, &batch_[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &batch_[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, &batch_[0].r);
    glDrawArrays(GL_TRIANGLES, 0, batchQuads_ * 6);
    ++drawCalls_;

    if (blendDiffers)
        applyBlendFunc(blend_);
    if (texEnv_ != TexEnv::Modulate)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, glTexEnvMode(texEnv_));
    if (!colorArray_) {
        glDisableClientState(GL_COLOR_ARRAY);
        // The current colour is undefined after drawing with a colour array.
        glColor4ub(255, 255, 255, 255);
    }
    if (!batchTexture_)
        glEnable(GL_TEXTURE_2D);
    batchQuads_ = 0;
    batchTexture_ = nullptr;
}

void GLRenderer::bind(Texture2D* texture) {
    glEnable(GL_TEXTURE_2D);
    if (texture->needsUpload()) {
        GLuint name = texture->glName();
        if (name == 0)
            glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const int wide = texture->getPixelsWide();
        int first = 0;
        int last = 0;
        // A picture newly packed onto a page changes a band of its rows; whole rows lie
        // one after another in memory, so the band goes up without any unpack row length.
        if (texture->staleRows(first, last)) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, wide, last - first, GL_RGBA,
                            GL_UNSIGNED_BYTE,
                            texture->pixels().data() + size_t(first) * size_t(wide) * 4);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, texture->getPixelsHigh(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
        }
        texture->markUploaded(name);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture->glName());
    }
    // Several users share a texture with different needs (the terrain sets its own wraps),
    // so the parameters are applied at every bind rather than once.
    const TexParams& params = texture->texParameters();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(params.wrapT));
}

void GLRenderer::bindTexture(Texture2D* texture) {
    flush();
    if (texture) {
        bind(texture);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void GLRenderer::setColorArrayEnabled(bool enabled) {
    flush();
    if (enabled) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4ub(255, 255, 255, 255);
    }
    colorArray_ = enabled;
}

void GLRenderer::setTexEnv(TexEnv mode) {
    flush();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, glTexEnvMode(mode));
    texEnv_ = mode;
}

void GLRenderer::loadNodeMatrix() {
    float matrix[16];
    transform_.toMatrix4(matrix);
    glLoadMatrixf(matrix);
}

void GLRenderer::drawTriangles(const float* vertices, const float* texCoords, int count) {
    if (!vertices || count < 3 || trianglesOffWindow(vertices, count))
        return;
    flush();
    loadNodeMatrix();
    // The caller gives no colours; an enabled colour array would still point at our batch.
    if (colorArray_) {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4ub(255, 255, 255, 255);
    }
    if (texCoords) {
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLES, 0, count);
    ++drawCalls_;
    countTriangles(vertices, count, !(blend_ == kReplace));
    if (!texCoords)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (colorArray_)
        glEnableClientState(GL_COLOR_ARRAY);
    glLoadIdentity();
}

void GLRenderer::drawLineStrip(const float* points, int count, Color4B color, float width,
                               bool smooth) {
    if (!points || count < 2)
        return;
    flush();
    loadNodeMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (colorArray_)
        glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(color.r, color.g, color.b, color.a);
    glLineWidth(width);
    if (smooth) {
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    }
    glVertexPointer(2, GL_FLOAT, 0, points);
    glDrawArrays(GL_LINE_STRIP, 0, count);
    ++drawCalls_;
    countLine(points, count, width);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(1);
    glColor4ub(255, 255, 255, 255);
    if (colorArray_)
        glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
}

void GLRenderer::countFill(float squarePoints, bool blended) {
    const double pixels = double(squarePoints) * pixelsPerSquarePoint_;
    fill_.filled += pixels;
    if (blended)
        fill_.blended += pixels;
}

void GLRenderer::countTriangles(const float* vertices, int count, bool blended) {
    float area = 0;
    for (int i = 0; i + 2 < count; i += 3) {
        Point corners[3];
        for (int k = 0; k < 3; ++k) {
            const float* v = vertices + 2 * (i + k);
            corners[k] = transform_.apply({v[0], v[1]});
        }
        area += clippedArea(corners, 3, window_);
    }
    countFill(area, blended);
}

void GLRenderer::countLine(const float* points, int count, float widthPixels) {
    // A wide line is a band of its width in pixels along the strip; its ends and joints are
    // a few pixels either way.
    double lengthPixels = 0;
    const double pixelsPerPoint = std::sqrt(pixelsPerSquarePoint_);
    for (int i = 1; i < count; ++i) {
        const Point a = transform_.apply({points[2 * i - 2], points[2 * i - 1]});
        const Point b = transform_.apply({points[2 * i], points[2 * i + 1]});
        lengthPixels += std::hypot(double(b.x - a.x), double(b.y - a.y)) * pixelsPerPoint;
    }
    const double pixels = lengthPixels * double(widthPixels);
    fill_.filled += pixels;
    fill_.blended += pixels;
}

void GLRenderer::setBlendFunc(BlendFunc blend) {
    flush();
    blend_ = blend;
    applyBlendFunc(blend);
}

void GLRenderer::fillWindow(Color4B color) {
    const AffineTransform saved = transform_;
    transform_ = AffineTransform{};
    const float w = pointsSize_.width;
    const float h = pointsSize_.height;
    const Point corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    drawQuad(nullptr, corners, 0, 0, 1, 1, color, QuadBlend::opaque);
    flush();
    transform_ = saved;
}

bool GLRenderer::saveScreenshot(const std::string& path) {
    if (path.empty())
        return false;
    if (inFrame_) {
        pendingScreenshot_ = path;
        return true;
    }
    return writeScreenshot(path);
}

bool GLRenderer::writeScreenshot(const std::string& path) {
    const int width = static_cast<int>(pixelSize_.width);
    const int height = static_cast<int>(pixelSize_.height);
    if (width <= 0 || height <= 0) {
        log("can not write screenshot %s: no frame drawn yet", path.c_str());
        return false;
    }
    screenshotPixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, screenshotPixels_.data());
    // Blending leaves partial alpha in the framebuffer; the screen shows it opaque.
    for (size_t i = 3; i < screenshotPixels_.size(); i += 4)
        screenshotPixels_[i] = 255;
    std::string error;
    if (!PngImage::write(path, screenshotPixels_.data(), width, height, true, error)) {
        log("can not write screenshot %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void GLRenderer::contextLost() {
    Texture2D::forgetAllGLNames();
    batchQuads_ = 0;
    batchTexture_ = nullptr;
}

}  // namespace MORVALEN_GL_FLAVOUR
}  // namespace engine
