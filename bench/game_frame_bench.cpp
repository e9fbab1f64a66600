// The game under the autopilot, headless: CPU time per frame on levels 1, 16 and 50, and the
// same frames' wall time split into Box2D's world steps (which Box2D times on the wall clock)
// and the rest, heap allocations per frame
// after the first second (the autopilot's input handling included), simulation speed of a whole
// 90-second level, the build time of every level, draw calls per frame with the offscreen GL
// renderer on every screen and over whole levels, the main menu's allocations, and start-up to
// the first drawn frame.
//
// MORVALEN_TRACE_ALLOCATIONS=N prints the call stacks of the first N allocations of each
// level's frames after the first second to standard error, as module(+offset) lines for
// addr2line -f -C -e game_bench.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "CountingAllocator.h"
#include "app/GameScene.h"
#include "app/splashLayer.h"
#include "engine/Director.h"
#include "engine/GLRendererFactory.h"
#include "engine/NullRenderer.h"
#include "engine/OffscreenGLContext.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "game_run.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "scene/LevelView.h"
#include "scene/StepAccumulator.h"

namespace {

constexpr int levelFrames = 90 * 60;
constexpr double frameBudgetMicros = 1e6 / 60;

double threadCpuMicros() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double wallMicros() {
    return std::chrono::duration<double, std::micro>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * double(values.size() - 1))];
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

/// The levels measured under the autopilot, one run each.
void measuredLevels(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(16)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void reportDrawCalls(benchmark::State& state, const std::vector<double>& calls) {
    state.counters["draw_calls_mean"] = mean(calls);
    state.counters["draw_calls_max"] =
        calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
    state.counters["frames_counted"] = double(calls.size());
}

/// Pixels filled per frame as a factor of the window's area, all of them and the blended
/// part (the GL renderer's counts), mean and maximum over the frames counted.
void reportOverdraw(benchmark::State& state,
                    const std::vector<engine::Renderer::FillCounts>& fills) {
    double filled = 0, blended = 0, filledMax = 0, blendedMax = 0;
    for (const engine::Renderer::FillCounts& fill : fills) {
        filled += fill.overdraw();
        blended += fill.blendedOverdraw();
        filledMax = std::max(filledMax, fill.overdraw());
        blendedMax = std::max(blendedMax, fill.blendedOverdraw());
    }
    const double frames = fills.empty() ? 1 : double(fills.size());
    state.counters["overdraw_mean"] = filled / frames;
    state.counters["overdraw_max"] = filledMax;
    state.counters["blended_mean"] = blended / frames;
    state.counters["blended_max"] = blendedMax;
}

/// One whole level of 90 s: every frame's CPU time, its wall time and the wall time of its
/// world steps, and where the allocations fell.
struct LevelSamples {
    std::vector<double> frameMicros;      ///< thread CPU time
    std::vector<double> frameWallMicros;  ///< wall time, the clock Box2D times its steps on
    std::vector<double> stepMicros;       ///< wall time
    long steadyAllocations = 0;  ///< after the first second, in frames without a counted event
    int steadyFrames = 0;
    int allocatingSteadyFrames = 0;
    int ofThemStripRebuilds = 0;  ///< allocating steady frames that rebuilt the terrain strip
    int ofThemHudText = 0;        ///< ... or followed a clock tick, which the HUD's text shows
    int ofThemOther = 0;
    int stripRebuilds = 0;       ///< over the whole run
    double autopilotMicros = 0;  ///< the stand-in player's own time, outside the frames
    long eventAllocations = 0;   ///< in frames with a release from the chute, a lost item, a
                                 ///< pick-up, a scoring, or after the end
    int allocatingEventFrames = 0;
    double wallSeconds = 0;
    int levelResult = -1;
    int delivered = 0;
};

/// Who plays the level: the autopilot, or a finger held on the right half from the first
/// frame to the last (the plainest player, and the heaviest load on the motors).
enum class Player { autopilot, rightHeld };

/// Frames of the first second, when the level's first uses (captions, sounds, the chute's
/// first drop) are still being made; allocations are counted from the frame after.
constexpr int firstSecondFrames = 60;

LevelSamples playLevel(int level, Player player = Player::autopilot) {
    engine::NullRenderer renderer;
    HeadlessGame game(&renderer);
    AutopilotLevel run(level);
    const LevelView& attempt = run.attempt();
    LevelSamples samples;
    samples.frameMicros.reserve(levelFrames);
    samples.frameWallMicros.reserve(levelFrames);
    samples.stepMicros.reserve(levelFrames);
    const char* wantedTraces = std::getenv("MORVALEN_TRACE_ALLOCATIONS");
    const auto wallStart = std::chrono::steady_clock::now();
    bool clockTicked = false;
    for (int frame = 0; frame < levelFrames; ++frame) {
        if (player == Player::rightHeld && frame == 1) {
            // Once the level shows and takes touches; host pixels, origin top-left: the
            // middle of the right half.
            const int id = 0;
            const float x = 852, y = 320;
            engine::Director::sharedDirector()->handleTouchesBegin(1, &id, &x, &y);
        }
        setAllocationTraceFrame(frame);
        if (frame == firstSecondFrames)
            armAllocationTrace(wantedTraces ? std::atoi(wantedTraces) : 0);
        const LevelSnapshot before = attempt.snapshot();
        // The autopilot's touches reach the game as a host's would, before the frame: what
        // their handling allocates belongs to the frame, its deciding time does not.
        const long allocationsBefore = threadAllocationCount();
        const double decideStart = threadCpuMicros();
        if (player == Player::autopilot)
            run.decide();
        samples.autopilotMicros += threadCpuMicros() - decideStart;
        const double start = threadCpuMicros();
        const double frameWallStart = wallMicros();
        AutopilotLevel::runFrame();
        samples.frameWallMicros.push_back(wallMicros() - frameWallStart);
        samples.frameMicros.push_back(threadCpuMicros() - start);
        const long made = threadAllocationCount() - allocationsBefore;
        const LevelSnapshot after = attempt.snapshot();
        const bool rebuilt = after.stripRebuilds != before.stripRebuilds;
        samples.stripRebuilds += rebuilt;
        // Box2D times its own steps; the frame's steps are alike, so the last one stands for
        // each of them.
        samples.stepMicros.push_back(after.stepsThisFrame * after.world->GetProfile().step *
                                     1000.0);
        const bool tickedBefore = clockTicked;
        clockTicked = after.clock != before.clock;
        if (frame < firstSecondFrames)
            continue;
        // The chute makes each goods item as it drops it: an event like a pick-up.
        if (after.levelEnded || after.eventsCounted != before.eventsCounted ||
            after.goodsCount != before.goodsCount) {
            samples.eventAllocations += made;
            samples.allocatingEventFrames += made > 0;
        } else {
            ++samples.steadyFrames;
            samples.steadyAllocations += made;
            if (made > 0) {
                ++samples.allocatingSteadyFrames;
                // Which of the traced frames to read.
                if (wantedTraces)
                    std::fprintf(stderr, "steady allocating frame %d\n", frame);
                if (rebuilt) {
                    ++samples.ofThemStripRebuilds;
                } else if (tickedBefore) {
                    ++samples.ofThemHudText;
                } else {
                    ++samples.ofThemOther;
                }
            }
        }
    }
    printAllocationTrace();
    samples.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    samples.levelResult = run.resultIn() ? attempt.recording().outcome.result : -1;
    samples.delivered = attempt.snapshot().goodsDelivered;
    return samples;
}

void BM_LevelUnderAutopilot(benchmark::State& state) {
    LevelSamples samples;
    for (auto _ : state)
        samples = playLevel(static_cast<int>(state.range(0)));
    // Both on the wall clock: the thread's CPU time less Box2D's wall time goes below zero
    // whenever the machine is busy enough to hold the thread up inside a step.
    std::vector<double> own(samples.frameWallMicros.size());
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = samples.frameWallMicros[i] - samples.stepMicros[i];
    state.counters["frame_mean_us"] = mean(samples.frameMicros);
    state.counters["frame_p50_us"] = percentile(samples.frameMicros, 0.5);
    state.counters["frame_p99_us"] = percentile(samples.frameMicros, 0.99);
    state.counters["p99_pct_of_16.7ms"] =
        100 * percentile(samples.frameMicros, 0.99) / frameBudgetMicros;
    state.counters["frame_wall_mean_us"] = mean(samples.frameWallMicros);
    state.counters["steps_mean_us"] = mean(samples.stepMicros);
    state.counters["own_mean_us"] = mean(own);
    state.counters["own_p99_us"] = percentile(own, 0.99);
    state.counters["steady_frames"] = samples.steadyFrames;
    state.counters["steady_allocs_per_frame"] =
        samples.steadyFrames ? double(samples.steadyAllocations) / samples.steadyFrames : 0;
    state.counters["steady_allocating_frames"] = samples.allocatingSteadyFrames;
    state.counters["of_them_strip_rebuilds"] = samples.ofThemStripRebuilds;
    state.counters["of_them_hud_text"] = samples.ofThemHudText;
    state.counters["of_them_other"] = samples.ofThemOther;
    state.counters["event_frame_allocs"] = double(samples.eventAllocations);
    state.counters["allocating_event_frames"] = samples.allocatingEventFrames;
    state.counters["speed_x_realtime"] = samples.wallSeconds > 0 ? 90.0 / samples.wallSeconds : 0;
    double frameSeconds = 0;
    for (double micros : samples.frameMicros)
        frameSeconds += micros / 1e6;
    state.counters["speed_x_realtime_frames_only"] = frameSeconds > 0 ? 90.0 / frameSeconds : 0;
    state.counters["autopilot_mean_us"] = samples.autopilotMicros / levelFrames;
    state.counters["level_result"] = samples.levelResult;
    state.counters["delivered"] = samples.delivered;
}
BENCHMARK(BM_LevelUnderAutopilot)->Apply(measuredLevels);

/// Level 1 with the right half held for the whole 90 s: frame cost, Box2D's share of it,
/// allocations after the first second, terrain strip rebuilds.
void BM_LevelOneRightHeld(benchmark::State& state) {
    LevelSamples samples;
    for (auto _ : state)
        samples = playLevel(1, Player::rightHeld);
    // Box2D's share on the clock it times itself with.
    double frames = 0, steps = 0;
    for (size_t i = 0; i < samples.frameWallMicros.size(); ++i) {
        frames += samples.frameWallMicros[i];
        steps += samples.stepMicros[i];
    }
    state.counters["frame_mean_us"] = mean(samples.frameMicros);
    state.counters["frame_p99_us"] = percentile(samples.frameMicros, 0.99);
    state.counters["box2d_share_pct"] = frames > 0 ? 100 * steps / frames : 0;
    state.counters["allocs_per_frame"] =
        double(samples.steadyAllocations + samples.eventAllocations) /
        (levelFrames - firstSecondFrames);
    state.counters["steady_allocating_frames"] = samples.allocatingSteadyFrames;
    state.counters["strip_rebuilds"] = samples.stripRebuilds;
    state.counters["level_result"] = samples.levelResult;
}
BENCHMARK(BM_LevelOneRightHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

/// `initWithGround` of every level, inside the game scene's factory, with warm textures.
void BM_LevelBuild(benchmark::State& state) {
    engine::NullRenderer renderer;
    HeadlessGame game(&renderer);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Scene* scene = createScene(level);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        stepAccumulator = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBuild)->DenseRange(1, 50)->Unit(benchmark::kMicrosecond);

/// A GL renderer drawing into an offscreen surface of the phone's size.
struct OffscreenDrawing {
    /// False, with the benchmark skipped, where there is no offscreen GL.
    bool open(benchmark::State& state) {
        context = engine::OffscreenGLContext::create(1136, 640);
        if (!context) {
            state.SkipWithError("offscreen GL unavailable");
            return false;
        }
        renderer = engine::createGLRenderer();
        return true;
    }
    std::unique_ptr<engine::OffscreenGLContext> context;
    std::unique_ptr<engine::Renderer> renderer;
};

/// The screens as the player meets them; the game scene and its result under the autopilot.
enum class Screen { splash, menu, levels, garage, game, result };
constexpr const char* screenNames[] = {"splash", "menu", "levels", "garage", "game", "result"};

void BM_DrawCallsOffscreenGL(benchmark::State& state) {
    OffscreenDrawing drawing;
    if (!drawing.open(state))
        return;
    engine::Renderer* renderer = drawing.renderer.get();
    const auto screen = static_cast<Screen>(state.range(0));
    state.SetLabel(screenNames[state.range(0)]);
    std::vector<double> calls;
    std::vector<engine::Renderer::FillCounts> fills;
    for (auto _ : state) {
        HeadlessGame game(renderer);
        std::unique_ptr<AutopilotLevel> level;
        switch (screen) {
            case Screen::splash:
                HeadlessGame::show(splashLayer::scene());
                break;
            case Screen::menu:
                HeadlessGame::show(mainMenuLayer::scene());
                break;
            case Screen::levels:
                HeadlessGame::show(levelLayer::scene());
                break;
            case Screen::garage:
                HeadlessGame::show(PurchaseLayer::scene());
                break;
            case Screen::game:
            case Screen::result:
                level = std::make_unique<AutopilotLevel>(1);
                break;
        }
        // Room for the level's clock, its scoring and the delayed result.
        for (int frame = 0; frame < 2 * levelFrames; ++frame) {
            if (level)
                level->decide();
            AutopilotLevel::runFrame();
            // The splash hands over to the menu after three seconds.
            const bool counts =
                level ? (screen == Screen::game ? !level->attempt().snapshot().levelEnded
                                                : level->resultIn())
                      : screen != Screen::splash || frame < 170;
            if (counts && frame >= 60) {
                calls.push_back(renderer->drawCallsLastFrame());
                fills.push_back(renderer->fillLastFrame());
            }
            if (calls.size() >= 600)
                break;
        }
    }
    reportDrawCalls(state, calls);
    reportOverdraw(state, fills);
}
BENCHMARK(BM_DrawCallsOffscreenGL)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Every frame of a whole level under the autopilot, from its first frame to the last one
/// before the result overlay shows, with the offscreen GL renderer: the scoring and the
/// captions that pile up in the HUD near the end count too.
void BM_DrawCallsWholeLevel(benchmark::State& state) {
    OffscreenDrawing drawing;
    if (!drawing.open(state))
        return;
    engine::Renderer* renderer = drawing.renderer.get();
    std::vector<double> calls;
    std::vector<engine::Renderer::FillCounts> fills;
    for (auto _ : state) {
        calls.clear();
        fills.clear();
        HeadlessGame game(renderer);
        AutopilotLevel level(static_cast<int>(state.range(0)));
        // Room for the level's clock, its scoring and the delayed result.
        for (int frame = 0; frame < 2 * levelFrames; ++frame) {
            level.decide();
            AutopilotLevel::runFrame();
            if (level.resultIn())
                break;
            calls.push_back(renderer->drawCallsLastFrame());
            fills.push_back(renderer->fillLastFrame());
        }
    }
    reportDrawCalls(state, calls);
    reportOverdraw(state, fills);
}
BENCHMARK(BM_DrawCallsWholeLevel)->Apply(measuredLevels);

/// The main menu left alone for a minute (its banner slides six times, its demonstration
/// truck drives): frames that allocate after the first second.
void BM_MenuSteadyAllocations(benchmark::State& state) {
    constexpr int menuFrames = 60 * 60;
    int allocatingFrames = 0;
    long allocations = 0;
    for (auto _ : state) {
        engine::NullRenderer renderer;
        HeadlessGame game(&renderer);
        HeadlessGame::show(mainMenuLayer::scene());
        allocatingFrames = 0;
        allocations = 0;
        for (int frame = 0; frame < menuFrames; ++frame) {
            const long before = threadAllocationCount();
            AutopilotLevel::runFrame();
            const long made = threadAllocationCount() - before;
            if (frame >= firstSecondFrames) {
                allocations += made;
                allocatingFrames += made > 0;
            }
        }
    }
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_MenuSteadyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

/// From the host's surface entry to the end of the first frame (the splash), with the null
/// renderer; the process around it is timed from outside.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    engine::NullRenderer renderer;
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessGame game(&renderer, false);
            state.ResumeTiming();
            HeadlessGame::launch();
            AutopilotLevel::runFrame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
