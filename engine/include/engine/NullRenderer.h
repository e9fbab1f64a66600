/*
 * Tallies draw calls without drawing: quads gather in one pending batch, known by its texture,
 * blend and size, and `flush` turns that batch into a single call.
 */
#pragma once

#include "engine/Renderer.h"

namespace engine {

/// A renderer that issues no GL calls (headless runs and tests); it counts what would be
/// drawn, batching like the GL one does.
class NullRenderer final : public Renderer {
  public:
    void beginFrame(Size pointsSize, Size pixelSize) override;
    void endFrame() override;
    void drawQuad(Texture2D* texture, const Point corners[4], float u0, float v0, float u1,
                  float v1, Color4B color, QuadBlend blend) override;
    void drawShadedQuad(const Point corners[4], Color4B top, Color4B bottom) override;
    bool joinsBatch(const Texture2D* texture, QuadBlend blend, Color4B color) const override;
    void bindTexture(Texture2D* texture) override;
    // Neither this nor the texture environment is stored, so changing them leaves a pending batch
    // open.
    void setColorArrayEnabled(bool) override {}
    void setTexEnv(TexEnv) override {}
    void drawTriangles(const float* vertices, const float*, int count) override;
    void drawLineStrip(const float*, int count, Color4B, float, bool) override;
    BlendFunc blendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override;
    void fillWindow(Color4B color) override;

  private:
    // Five pending quads add one call; flushing again adds none.
    void flush() {
        if (batchQuads_ > 0)
            ++drawCalls_;
        // Texture and blend stay as they were; the zero count alone marks the batch as ended.
        batchQuads_ = 0;
    }
    // The count must be tested too: null is a valid texture here (untextured quads), so the
    // initial null and alpha would otherwise match a batch that does not exist.
    bool inBatch(const Texture2D* texture, QuadBlend blend) const {
        return batchQuads_ > 0 && texture == batchTexture_ && blend == batchBlend_;
    }
    Texture2D* batchTexture_ = nullptr;
    QuadBlend batchBlend_ = QuadBlend::alpha;
    int batchQuads_ = 0;
    // Reported by `blendFunc`; separate from `batchBlend_`, and starts as ordinary alpha blending.
    BlendFunc blend_;
};

}  // namespace engine
