#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Renderer.h"

// This class is compiled once for desktop GL and once for ES 1.1 (see GLApi.h); each build
// keeps to a namespace of its own so that a program may link both.
#if defined(MORVALEN_GLES1)
#define MORVALEN_GL_FLAVOUR gles1
#else
#define MORVALEN_GL_FLAVOUR gl
#endif

namespace engine::MORVALEN_GL_FLAVOUR {

/// The fixed-function GL back end. Quads are transformed on the CPU into one vertex buffer
/// and drawn together while texture and blending stay the same; custom draws flush that
/// batch and draw with the node's transform as the model-view matrix.
class GLRenderer final : public Renderer {
  public:
    /// Quads one batch holds; a longer run of the same texture takes more draw calls.
    static constexpr int kBatchQuads = 1024;

    GLRenderer();
    ~GLRenderer() override;

    void beginFrame(Size pointsSize, Size pixelSize) override;
    void endFrame() override;
    void drawQuad(Texture2D* texture, const Point corners[4], float u0, float v0, float u1,
                  float v1, Color4B color, QuadBlend blend) override;
    void drawShadedQuad(const Point corners[4], Color4B top, Color4B bottom) override;
    void bindTexture(Texture2D* texture) override;
    void setColorArrayEnabled(bool enabled) override;
    void setTexEnv(TexEnv mode) override;
    void drawTriangles(const float* vertices, const float* texCoords, int count) override;
    void drawLineStrip(const float* points, int count, Color4B color, float width,
                       bool smooth) override;
    BlendFunc blendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override;
    void fillWindow(Color4B color) override;
    bool saveScreenshot(const std::string& path) override;
    void contextLost() override;
    void setDefaultState() override;

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };

    /// Adds a quad (world corners bl, br, tl, tr) to the batch, colours `top` at tl and tr and
    /// `bottom` at bl and br.
    void addQuad(Texture2D* texture, const Point world[4], float u0, float v0, float u1, float v1,
                 Color4B top, Color4B bottom, QuadBlend blend);
    void flush();
    /// Binds `texture`, uploading it first when GL has no current copy.
    void bind(Texture2D* texture);
    void loadNodeMatrix();
    /// Adds an area in square points (world space, already clipped) to the frame's counts.
    void countFill(float squarePoints, bool blended);
    /// Adds the area on screen of `count` corners of triangles in node space.
    void countTriangles(const float* vertices, int count, bool blended);
    /// Adds a line strip of `widthPixels` through `count` points in node space.
    void countLine(const float* points, int count, float widthPixels);
    bool writeScreenshot(const std::string& path);

    std::vector<Vertex> batch_;
    int batchQuads_ = 0;
    Texture2D* batchTexture_ = nullptr;
    QuadBlend batchBlend_ = QuadBlend::alpha;

    BlendFunc blend_;
    TexEnv texEnv_ = TexEnv::Modulate;
    bool colorArray_ = true;
    Size pointsSize_;
    Size pixelSize_;
    double pixelsPerSquarePoint_ = 0;
    bool inFrame_ = false;
    std::string pendingScreenshot_;
    std::vector<unsigned char> screenshotPixels_;
};

}  // namespace engine::MORVALEN_GL_FLAVOUR
