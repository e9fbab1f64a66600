#include "engine/NullRenderer.h"

#include "engine/Texture2D.h"

namespace engine {

void NullRenderer::beginFrame(Size pointsSize, Size pixelSize) {
    Renderer::beginFrame(pointsSize, pixelSize);
    drawCalls_ = 0;
    batchQuads_ = 0;
    batchTexture_ = nullptr;
}

void NullRenderer::endFrame() {
    flush();
    lastDrawCalls_ = drawCalls_;
}

void NullRenderer::drawQuad(Texture2D* texture, const Point corners[4], float u0, float v0,
                            float u1, float v1, Color4B color, QuadBlend blend) {
    // Faded-out captions send many of these.
    if (color.a == 0)
        return;
    // Pictures on one atlas page batch together, as they do on the GL side.
    if (texture)
        texture = texture->quadSource(u0, v0, u1, v1);
    blend = blendFor(blend, color);
    // Shown or not, a quad of the batch in hand leaves the count as it is.
    if (inBatch(texture, blend))
        return;
    if (!surelyShows(corners, color)) {
        const Point world[4] = {transform_.apply(corners[0]), transform_.apply(corners[1]),
                                transform_.apply(corners[2]), transform_.apply(corners[3])};
        if (quadShowsNothing(world, color))
            return;
    }
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    ++batchQuads_;
}

bool NullRenderer::joinsBatch(const Texture2D* texture, QuadBlend blend, Color4B color) const {
    // A picture on an atlas page batches as the page or alone, by the part it shows.
    return !(texture && texture->atlasPage()) && inBatch(texture, blendFor(blend, color));
}

void NullRenderer::drawShadedQuad(const Point corners[4], Color4B top, Color4B) {
    drawQuad(nullptr, corners, 0, 0, 1, 1, top, QuadBlend::opaque);
}

void NullRenderer::bindTexture(Texture2D*) {
    // Binding for custom drawing ends the batch, as it does on the GL side.
    flush();
}

void NullRenderer::setBlendFunc(BlendFunc blend) {
    flush();
    blend_ = blend;
}

void NullRenderer::drawTriangles(const float* vertices, const float*, int count) {
    if (!vertices || count < 3 || trianglesOffWindow(vertices, count))
        return;
    flush();
    ++drawCalls_;
}

void NullRenderer::drawLineStrip(const float*, int count, Color4B, float, bool) {
    flush();
    if (count > 1)
        ++drawCalls_;
}

void NullRenderer::fillWindow(Color4B color) {
    // A fade at its clear ends covers nothing, as on the GL side.
    if (color.a == 0)
        return;
    flush();
    ++drawCalls_;
}

}  // namespace engine
