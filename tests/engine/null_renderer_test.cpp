/*
 * Counts the draw calls NullRenderer reports, to pin down which work is merged and which is
 * dropped. The tests follow one path: begin a frame, submit drawing, end the frame, then read
 * drawCallsLastFrame(). First come runs of quads that share texture and blending, then quads that
 * are faded out, off the window or under a cover. One test draws sprites in a tree instead of
 * submitting quads by hand. No engine fixture is used, so tests that create autoreleased objects
 * drain the pool themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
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
    // Corners go bottom-left, bottom-right, top-left, top-right, not around the edge. This unit
    // square lies inside the window, so nothing is dropped and the count depends on batching
    // alone.
    const Point corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const float points[6] = {0, 0, 1, 0, 0, 1};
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
                                  corners, 0, 0, 1, 1, Color4B{},
                                  c == 'A' ? QuadBlend::additive : QuadBlend::alpha);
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
    // The textures stay held until endFrame() is done, since the submitted quads refer to them by
    // pointer; the drain then gives up the pool's own references.
    a->release();
    b->release();
    AutoreleasePool::shared().drain();
    return renderer.drawCallsLastFrame();
}

// A run breaks when texture, blending or kind of drawing changes. In "asa" the blend change splits
// the two quads but costs no call itself, giving 2. In "aaft" the pair, the fill and the triangles
// make 3. Untextured quads batch with each other as if null were one more texture.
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

namespace {

using namespace engine;

// Draw calls for one quad of `color` at `corners` (world space) in a 480 x 320 window.
int drawCallsForQuad(const Point (&corners)[4], Color4B color, bool additive) {
    NullRenderer renderer;
    // The two sizes differ, so the cases show which one bounds the window: a quad at x = 480 must
    // be dropped, though it would fit within 960.
    renderer.beginFrame(Size(480, 320), Size(960, 640));
    renderer.drawQuad(nullptr, corners, 0, 0, 1, 1, color,
                      additive ? QuadBlend::additive : QuadBlend::alpha);
    renderer.endFrame();
    return renderer.drawCallsLastFrame();
}

// Touching the edge is not enough to draw: at x = -10 the quad spans -10 to 0 and is dropped,
// while at -5 it reaches 5 and draws. An alpha of 1 still counts as visible.
TEST(NullRendererTest, QuadsThatChangeNoPixelCostNoDrawCall) {
    struct Case {
        const char* what;
        Point at;  // bottom-left of a 10 x 10 quad
        uint8_t alpha;
        bool additive;
        int drawCalls;
    };
    const Case cases[] = {
        {"inside", {100, 100}, 255, false, 1},
        {"faded out", {100, 100}, 0, false, 0},
        {"faded out, additive", {100, 100}, 0, true, 0},
        {"nearly faded out", {100, 100}, 1, false, 1},
        {"left of the window", {-10, 100}, 255, false, 0},
        {"right of the window", {480, 100}, 255, false, 0},
        {"below the window", {100, -10}, 255, false, 0},
        {"above the window", {100, 320}, 255, false, 0},
        {"across the left edge", {-5, 100}, 255, false, 1},
        {"across the top right corner", {475, 315}, 255, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point corners[4] = {
            c.at, {c.at.x + 10, c.at.y}, {c.at.x, c.at.y + 10}, {c.at.x + 10, c.at.y + 10}};
        EXPECT_EQ(drawCallsForQuad(corners, Color4B{255, 255, 255, c.alpha}, c.additive),
                  c.drawCalls);
    }
}

TEST(NullRendererTest, OffWindowTestUsesTheNodeTransform) {
    // Node-space corners inside the window, moved out of it by the transform, and back.
    const Point corners[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    const float triangle[6] = {0, 0, 10, 0, 0, 10};
    struct Case {
        float tx;
        int drawCalls;
    };
    // The quad and the triangle are separate calls, so a case gives 2 when both draw and 0 when
    // both are dropped. With tx 475 they span 475 to 485 and still overlap the window.
    for (const Case c : {Case{100, 2}, Case{-20, 0}, Case{600, 0}, Case{475, 2}}) {
        SCOPED_TRACE(c.tx);
        NullRenderer renderer;
        renderer.beginFrame(Size(480, 320), Size(480, 320));
        AffineTransform moved;
        moved.tx = c.tx;
        moved.ty = 50;
        renderer.setTransform(moved);
        renderer.drawQuad(nullptr, corners, 0, 0, 1, 1, Color4B{}, QuadBlend::alpha);
        renderer.drawTriangles(triangle, triangle, 3);
        renderer.endFrame();
        EXPECT_EQ(renderer.drawCallsLastFrame(), c.drawCalls);
    }
}

TEST(NullRendererTest, FadedOutSpriteInATreeSendsNothing) {
    auto picture = [](const char* name) {
        return Texture2D::createWithPixels(std::vector<unsigned char>(16 * 16 * 4, 255), 16, 16,
                                           name);
    };
    Texture2D* p = picture("p");
    Node* root = Node::create();
    root->retain();
    Sprite* first = Sprite::createWithTexture(p);
    Sprite* between = Sprite::createWithTexture(picture("q"));
    Sprite* last = Sprite::createWithTexture(p);
    first->setPosition(50, 50);
    between->setPosition(60, 60);
    last->setPosition(70, 70);
    root->addChild(first, 0);
    root->addChild(between, 1);
    root->addChild(last, 2);
    NullRenderer renderer;
    // Runs a whole frame on the same renderer, so the results 3, 1 and 1 also show that the count
    // starts over with a new frame.
    auto callsNow = [&] {
        renderer.beginFrame(Size(480, 320), Size(480, 320));
        root->visit(renderer);
        renderer.endFrame();
        return renderer.drawCallsLastFrame();
    };
    EXPECT_EQ(callsNow(), 3);
    // Faded out, the picture between costs no call and no longer splits the batch around it.
    between->setOpacity(0);
    EXPECT_EQ(callsNow(), 1);
    between->setOpacity(255);
    // Opacity is back at 255 first, so being off the window is the one thing left that can drop
    // this sprite.
    between->setPosition(-100, 60);
    EXPECT_EQ(callsNow(), 1);
    root->release();
    AutoreleasePool::shared().drain();
}

TEST(NullRendererTest, QuadsUnderCoversAreDroppedUntilTheCoverDraws) {
    // Two covers side by side, (0..100) and (100..200) x (0..100), owned by one node.
    const int owner = 0;
    struct Case {
        const char* what;
        Rect quad;
        int drawCalls;
    };
    const Case cases[] = {
        {"under the first", Rect(10, 10, 20, 20), 0},
        {"under both together", Rect(90, 10, 20, 20), 0},
        {"partly out from under them", Rect(150, 90, 20, 20), 1},
        {"out from under them", Rect(300, 10, 20, 20), 1},
        {"its part on the window under them", Rect(-30, 10, 50, 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NullRenderer renderer;
        renderer.beginFrame(Size(480, 320), Size(480, 320));
        // The owner's address is just a key for its covers. The quad from x 90 to 110 fits in
        // neither cover alone, yet their union hides it; the one from -30 to 20 counts as hidden
        // because its part on the window, 0 to 20, is covered.
        renderer.addCover(&owner, Rect(0, 0, 100, 100));
        renderer.addCover(&owner, Rect(100, 0, 100, 100));
        const Point o = c.quad.origin;
        const Size z = c.quad.size;
        const Point corners[4] = {
            o, {o.x + z.width, o.y}, {o.x, o.y + z.height}, {o.x + z.width, o.y + z.height}};
        renderer.drawQuad(nullptr, corners, 0, 0, 1, 1, Color4B{}, QuadBlend::alpha);
        renderer.endFrame();
        EXPECT_EQ(renderer.drawCallsLastFrame(), c.drawCalls);
        // Once the owner has drawn, what comes after it is on top and draws.
        renderer.beginFrame(Size(480, 320), Size(480, 320));
        renderer.addCover(&owner, Rect(0, 0, 200, 100));
        // Stands for the owner having drawn. Nothing is submitted for the owner itself, so the
        // quad alone makes the expected count of 1.
        renderer.dropCovers(&owner);
        renderer.drawQuad(nullptr, corners, 0, 0, 1, 1, Color4B{}, QuadBlend::alpha);
        renderer.endFrame();
        EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    }
}

}  // namespace
