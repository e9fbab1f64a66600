#include <gtest/gtest.h>

#include <string>

#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace {

using namespace engine;

// One letter per call: a/b quads of two textures, A additive quad of the first, n untextured
// quad, t triangles, l line, f window fill, s a blend change.
int drawCallsFor(const std::string& calls) {
    Texture2D* a = Texture2D::createWithPixels(std::vector<unsigned char>(4, 255), 1, 1, "a");
    Texture2D* b = Texture2D::createWithPixels(std::vector<unsigned char>(4, 255), 1, 1, "b");
    a->retain();
    b->retain();
    const Point corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const float points[4] = {0, 0, 1, 1};
    NullRenderer renderer;
    renderer.beginFrame(Size(480, 320), Size(480, 320));
    for (char c : calls) {
        switch (c) {
            case 'a':
            case 'b':
            case 'A':
            case 'n':
                renderer.drawQuad(c == 'b'   ? b
                                  : c == 'n' ? nullptr
                                             : a,
                                  corners, 0, 0, 1, 1, Color4B{}, c == 'A');
                break;
            case 't':
                renderer.drawTriangles(points, points, 3);
                break;
            case 'l':
                renderer.drawLineStrip(points, 2, Color4B{}, 1, false);
                break;
            case 'f':
                renderer.fillWindow(Color4B{});
                break;
            case 's':
                renderer.setBlendFunc(BlendFunc{BlendFactor::one, BlendFactor::one});
                break;
        }
    }
    renderer.endFrame();
    a->release();
    b->release();
    AutoreleasePool::shared().drain();
    return renderer.drawCallsLastFrame();
}

TEST(NullRendererTest, BatchesRunsOfQuadsThatShareTextureAndBlending) {
    struct Case {
        const char* calls;
        int drawCalls;
    };
    const Case cases[] = {
        {"", 0},    {"aaa", 1}, {"aab", 2}, {"aba", 3}, {"aAa", 3},  {"nnn", 1},
        {"ata", 3}, {"alf", 3}, {"asa", 2}, {"f", 1},   {"aaft", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        EXPECT_EQ(drawCallsFor(c.calls), c.drawCalls);
    }
}

}  // namespace
