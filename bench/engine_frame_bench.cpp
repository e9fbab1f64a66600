// One engine frame of 300 moving sprites on 10 textures, drawn by the null renderer and,
// where the machine has it, by the GL renderer into an offscreen framebuffer.
// Argument 1: sprites grouped by z per texture (as screens lay them out); 0: all at one z,
// textures taking turns, the worst case for batching.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <GL/gl.h>

#include "engine/GLRendererFactory.h"
#include "engine/Node.h"
#include "engine/NullRenderer.h"
#include "engine/OffscreenGLContext.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include "CountingAllocator.h"

namespace {

constexpr int kSprites = 300;
constexpr int kTextures = 10;
constexpr float kWidth = 1136;
constexpr float kHeight = 640;

/// 300 sprites under one root; the root is owned by the scene object.
class SpriteScene {
  public:
    explicit SpriteScene(bool groupedByZ) {
        root_ = engine::Node::create();
        root_->retain();
        for (int t = 0; t < kTextures; ++t) {
            std::vector<unsigned char> rgba(32 * 32 * 4, static_cast<unsigned char>(40 + 20 * t));
            textures_.push_back(
                engine::Texture2D::createWithPixels(std::move(rgba), 32, 32, "bench"));
        }
        for (int i = 0; i < kSprites; ++i) {
            const int texture = i % kTextures;
            engine::Sprite* sprite = engine::Sprite::createWithTexture(textures_[size_t(texture)]);
            root_->addChild(sprite, groupedByZ ? texture : 0);
            sprites_.push_back(sprite);
        }
        engine::AutoreleasePool::shared().drain();
    }
    ~SpriteScene() {
        root_->release();
        engine::AutoreleasePool::shared().drain();
    }

    /// Moves every sprite, as body-bound sprites do each frame, then draws.
    void frame(engine::Renderer& renderer, int frameNumber) {
        for (size_t i = 0; i < sprites_.size(); ++i) {
            const float phase = float(frameNumber) * 0.01f + float(i);
            sprites_[i]->setPosition(kWidth * 0.5f + 400 * std::sin(phase),
                                     kHeight * 0.5f + 250 * std::cos(phase * 0.7f));
            sprites_[i]->setRotation(phase * 10);
        }
        renderer.beginFrame(engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight));
        root_->visit(renderer);
        renderer.endFrame();
    }

  private:
    engine::Node* root_ = nullptr;
    std::vector<engine::Texture2D*> textures_;
    std::vector<engine::Sprite*> sprites_;
};

/// Heap allocations per iteration of the loop that has just run.
void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocationCount() - before) / double(state.iterations()));
}

void BM_FrameNullRenderer(benchmark::State& state) {
    SpriteScene scene(state.range(0) != 0);
    engine::NullRenderer renderer;
    int frame = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        scene.frame(renderer, frame++);
    }
    reportAllocations(state, before);
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
}
BENCHMARK(BM_FrameNullRenderer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FrameGLRenderer(benchmark::State& state) {
    std::unique_ptr<engine::OffscreenGLContext> context =
        engine::OffscreenGLContext::create(int(kWidth), int(kHeight));
    if (!context) {
        state.SkipWithError("offscreen GL unavailable");
        return;
    }
    SpriteScene scene(state.range(0) != 0);
    std::unique_ptr<engine::Renderer> renderer = engine::createGLRenderer();
    int frame = 0;
    scene.frame(*renderer, frame++);  // uploads the textures
    const long before = allocationCount();
    for (auto _ : state) {
        scene.frame(*renderer, frame++);
        // Counts the drawing itself, not only handing it to the driver.
        glFinish();
    }
    reportAllocations(state, before);
    state.counters["draw_calls"] = renderer->drawCallsLastFrame();
    renderer.reset();
}
BENCHMARK(BM_FrameGLRenderer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// A steady dirt spray: 200 particles alive, updated and drawn every frame.
void BM_ParticleFrame(benchmark::State& state) {
    auto* system = new engine::ParticleSystemQuad();
    system->initWithTotalParticles(200);
    system->life = 1;
    system->lifeVar = 0.3f;
    system->emissionRate = 200;
    system->speed = 120;
    system->speedVar = 40;
    system->angleVar = 180;
    system->gravity = engine::Point(0, -300);
    system->endSize = 0;
    system->startSpinVar = 90;
    engine::NullRenderer renderer;
    for (int i = 0; i < 120; ++i)
        system->update(1.0f / 60);
    const long before = allocationCount();
    for (auto _ : state) {
        system->update(1.0f / 60);
        renderer.beginFrame(engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight));
        system->draw(renderer);
        renderer.endFrame();
    }
    reportAllocations(state, before);
    state.counters["particles"] = system->getParticleCount();
    system->release();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
