/*
 * Stores quads drawn through either quad call as plain records, and draws nothing on any surface.
 * The list is emptied when a frame begins and left alone when it ends, so a test reads `quads`
 * after drawing and before the next `beginFrame`. Triangles, line strips and window fills leave no
 * record.
 */
#pragma once

#include <vector>

#include "engine/Renderer.h"

/// A renderer that keeps every quad it is given, in node space, for tests to inspect.
class RecordingRenderer final : public engine::Renderer {
  public:
    struct Quad {
        engine::Texture2D* texture;
        engine::Point corners[4];
        float u0, v0, u1, v1;
        engine::Color4B color;
        bool additive;
        // Aggregate setup runs in declaration order, so `color` must stay declared above this
        // member. `drawQuad` gives no value here and gets its own colour.
        engine::QuadBlend blend;
        /// The colour along the lower edge: `color` but for shaded quads.
        engine::Color4B bottom = color;
    };
    std::vector<Quad> quads;

    void beginFrame(engine::Size, engine::Size) override { quads.clear(); }
    void endFrame() override {}
    void drawQuad(engine::Texture2D* texture, const engine::Point corners[4], float u0, float v0,
                  float u1, float v1, engine::Color4B color, engine::QuadBlend blend) override {
        // The texture is kept as a bare pointer, so a test must keep the texture alive while it
        // inspects the record.
        quads.push_back({texture,
                         {corners[0], corners[1], corners[2], corners[3]},
                         u0,
                         v0,
                         u1,
                         v1,
                         color,
                         blend == engine::QuadBlend::additive,
                         blend});
    }
    void drawShadedQuad(const engine::Point corners[4], engine::Color4B top,
                        engine::Color4B bottom) override {
        quads.push_back({nullptr,
                         {corners[0], corners[1], corners[2], corners[3]},
                         0,
                         0,
                         1,
                         1,
                         top,
                         false,
                         engine::QuadBlend::opaque,
                         bottom});
    }
    void bindTexture(engine::Texture2D*) override {}
    void setColorArrayEnabled(bool) override {}
    void setTexEnv(engine::TexEnv) override {}
    void drawTriangles(const float*, const float*, int) override {}
    void drawLineStrip(const float*, int, engine::Color4B, float, bool) override {}
    // Gives a default value whatever was set before, so saved and restored blend state can't be
    // tested here.
    engine::BlendFunc blendFunc() const override { return {}; }
    void setBlendFunc(engine::BlendFunc) override {}
    void fillWindow(engine::Color4B) override {}
};
