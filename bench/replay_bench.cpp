// What recording an attempt costs the frame loop, what the ghost costs in draw calls, and
// what the physics fingerprint costs a world step.
//   build/bench/replay_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include "data/RandomState.h"
#include "data/ReplayPoses.h"
#include "data/ReplayStore.h"

#include "engine/GLRendererFactory.h"
#include "engine/NullRenderer.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Renderer.h"
#include "game_run.h"
#include "scene/AttemptRecorder.h"
#include "scene/LevelView.h"
#include "scene/PhysicsFingerprint.h"

namespace {

/// One frame as the game layer records it, the worst case: a tilt taken every frame and a
/// frame time that is never exactly 1/60 s.
void BM_RecordFrame(benchmark::State& state) {
    AttemptRecorder recorder;
    ReplayStart start;
    start.level = 1;
    std::uint32_t frame = 0;
    GhostPose pose;
    for (auto _ : state) {
        if (frame % 10000 == 0)
            recorder.begin(start, 180);  // a fresh attempt before the buffers could fill
        ++frame;
        const double dt = 1.0 / 60 + (frame % 7) * 1e-5;
        recorder.frameStarted(dt, 0.004);
        std::uint16_t random[3];
        randomState::capture(random);
        recorder.randomChecked(random);
        recorder.tilt(frame % 3 ? 0.25 : 0.3);
        pose.x += 3.1f;
        pose.angle = std::sin(static_cast<float>(frame) * 0.01f);
        recorder.frameEnded(pose, pose.x / 10000, 0.004);
        randomState::capture(random);
        recorder.randomSettled(random);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFrame);

/// Draw calls of level 1's driving frames with offscreen GL, without (0) and with (1) the
/// ghost of a best run the autopilot kept just before.
void BM_GhostDrawCalls(benchmark::State& state) {
    std::unique_ptr<engine::OffscreenGLContext> context =
        engine::OffscreenGLContext::create(1136, 640);
    if (!context) {
        state.SkipWithError("offscreen GL unavailable");
        return;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::createGLRenderer();
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        HeadlessGame game(renderer.get());
        ReplayStore::resetForTests();
        {
            AutopilotLevel best(1);
            for (int frame = 0; frame < 120 * 60 && !best.resultIn(); ++frame) {
                best.decide();
                AutopilotLevel::runFrame();
            }
        }
        ReplayStore::shared().setGhostEnabled(state.range(0) == 1);
        AutopilotLevel level(1);
        for (int frame = 0; frame < 700; ++frame) {
            level.decide();
            AutopilotLevel::runFrame();
            // While the ghost is in view, pulling away from the start.
            if (frame >= 660) {
                total += renderer->drawCallsLastFrame();
                ++frames;
            }
        }
        state.counters["ghost"] = level.attempt().snapshot().ghostSecondsLeft ? 1 : 0;
        ReplayStore::resetForTests();
    }
    state.counters["draw_calls_mean"] = frames ? total / frames : 0;
}
BENCHMARK(BM_GhostDrawCalls)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The physics fingerprint's share of a world step: folding in level 16's world (its bodies
/// counted) as the autopilot has it after 20 s, with the cargo on the truck.
void BM_FingerprintStep(benchmark::State& state) {
    engine::NullRenderer renderer;
    HeadlessGame game(&renderer);
    AutopilotLevel level(16);
    for (int frame = 0; frame < 20 * 60; ++frame) {
        level.decide();
        AutopilotLevel::runFrame();
    }
    const b2World& world = *level.attempt().snapshot().world;
    PhysicsFingerprint fingerprint;
    for (auto _ : state) {
        fingerprint.fold(world);
        benchmark::DoNotOptimize(fingerprint.value());
    }
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_FingerprintStep);

}  // namespace

BENCHMARK_MAIN();
