// Level 1 driven for 90 s of game time with the right half of the screen held, headless at
// 60 frames a second: CPU time per frame (mean and 99th percentile), the share of it spent in
// Box2D's world steps, heap allocations per frame after the first second, and the rebuilds of
// the visible terrain strip.
//
// MORVALEN_TRACE_ALLOCATIONS=N prints the call stacks of the first N allocations after the
// first second to standard error, as module(+offset) lines for addr2line -f -C -e scene_bench.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "scene/mainSceneLayer.h"

// Every heap allocation of the process, so the frames can show what they allocate.
namespace {
std::atomic<long> allocations{0};

/// Call stacks of allocations, kept in fixed storage so recording one allocates nothing.
struct AllocationTrace {
    static constexpr int maxTraces = 4096;
    static constexpr int maxDepth = 16;
    void* frames[maxTraces][maxDepth];
    int depth[maxTraces];
    int frame[maxTraces];
    std::size_t size[maxTraces];
    int wanted = 0;
    std::atomic<int> recorded{0};
    std::atomic<bool> armed{false};
    int currentFrame = 0;
};
AllocationTrace trace;
// backtrace() may itself allocate on a thread's first use; it must not record itself.
thread_local bool insideTrace = false;

[[gnu::noinline]] void count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!trace.armed.load(std::memory_order_relaxed) || insideTrace)
        return;
    const int slot = trace.recorded.fetch_add(1, std::memory_order_relaxed);
    if (slot >= trace.wanted)
        return;
    insideTrace = true;
    trace.depth[slot] = backtrace(trace.frames[slot], AllocationTrace::maxDepth);
    trace.frame[slot] = trace.currentFrame;
    trace.size[slot] = size;
    insideTrace = false;
}
}  // namespace

// Every plain form is replaced, so whatever a library allocates with one form it frees
// with ours.
void* operator new(std::size_t size) {
    count(size);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// GCC sees the replaced pairs inlined and takes free() under delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 90 * 60;
constexpr int kWarmUpFrames = 60;  // the first second builds effects and textures

struct FrameSample {
    double cpuMicros;
    double stepMicros;
    long allocations;
    bool rebuilt;
};

struct RunResult {
    std::vector<FrameSample> frames;
    bool levelEnded = false;
    float cameraX = 0;
};

/// The engine headless on a 480 × 320 screen with a throwaway profile folder.
class HeadlessEngine {
  public:
    HeadlessEngine() {
        char pattern[] = "/tmp/morvalen-scene-bench-XXXXXX";
        if (mkdtemp(pattern))
            dataDir_ = std::string(pattern) + "/";
        engine::FileUtils::shared().setWritablePath(dataDir_);
        engine::setLogEcho(false);
        engine::Director* director = engine::Director::sharedDirector();
        director->purge();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(480, 320);
        view->setDesignResolutionSize(480, 320);
        director->setOpenGLView(view);
        director->setRenderer(&renderer_);
    }
    ~HeadlessEngine() {
        engine::Director::sharedDirector()->purge();
        // The cache's own references would otherwise outlive the run as leaks.
        engine::TextureCache::sharedTextureCache()->removeAllTextures();
        engine::FileUtils::shared().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

  private:
    engine::NullRenderer renderer_;
    std::string dataDir_;
};

void armTrace() {
    const char* wanted = std::getenv("MORVALEN_TRACE_ALLOCATIONS");
    trace.wanted = wanted ? std::clamp(std::atoi(wanted), 0, AllocationTrace::maxTraces) : 0;
    if (trace.wanted == 0)
        return;
    // The first call loads the unwinder; done here, it stays out of the frames.
    void* warmUp[1];
    backtrace(warmUp, 1);
    trace.recorded.store(0);
    trace.armed.store(true);
}

void printTrace() {
    trace.armed.store(false);
    const int shown = std::min(trace.recorded.load(), trace.wanted);
    for (int i = 0; i < shown; ++i) {
        std::fprintf(stderr, "allocation %d: frame %d, %zu bytes\n", i, trace.frame[i],
                     trace.size[i]);
        // Skips count() and operator new; the first line shown is the allocating call.
        backtrace_symbols_fd(trace.frames[i] + 2, std::max(0, trace.depth[i] - 2), 2);
    }
}

double cpuMicros() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

RunResult driveLevelOne() {
    HeadlessEngine headless;
    GameManager::sharedGameManager()->currentLevel = 1;
    engine::Director* director = engine::Director::sharedDirector();
    director->runWithScene(mainSceneLayer::scene2());
    director->mainLoop(kFrame);
    mainSceneLayer* layer = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* level = dynamic_cast<mainSceneLayer*>(child))
            layer = level;
    }
    RunResult result;
    if (!layer)
        return result;

    // A finger on the right half for the whole run (host pixels, origin top-left).
    const int id = 0;
    const float x = 400, y = 160;
    director->handleTouchesBegin(1, &id, &x, &y);
    result.frames.reserve(kFrames);
    for (int frame = 0; frame < kFrames; ++frame) {
        trace.currentFrame = frame;
        if (frame == kWarmUpFrames)
            armTrace();
        const int rebuildsBefore = layer->stripRebuildCount;
        const long allocationsBefore = allocations.load(std::memory_order_relaxed);
        const double start = cpuMicros();
        director->mainLoop(kFrame);
        const double cpu = cpuMicros() - start;
        // Box2D times its own steps; the frame's steps are alike, so the last one stands for
        // each of them.
        const double step = layer->stepsThisFrame * layer->world->GetProfile().step * 1000.0;
        result.frames.push_back({cpu, step,
                                 allocations.load(std::memory_order_relaxed) - allocationsBefore,
                                 layer->stripRebuildCount != rebuildsBefore});
    }
    printTrace();
    result.levelEnded = layer->levelEnded;
    result.cameraX = layer->cameraX;
    return result;
}

void BM_LevelOneRightHeld(benchmark::State& state) {
    RunResult result;
    for (auto _ : state)
        result = driveLevelOne();
    if (result.frames.empty()) {
        state.SkipWithError("level 1 could not be built");
        return;
    }
    std::vector<double> cpu;
    double cpuTotal = 0, stepTotal = 0;
    long lateAllocations = 0;
    int allocatingFrames = 0, allocatingRebuildFrames = 0, rebuilds = 0;
    for (size_t i = 0; i < result.frames.size(); ++i) {
        const FrameSample& f = result.frames[i];
        cpu.push_back(f.cpuMicros);
        cpuTotal += f.cpuMicros;
        stepTotal += f.stepMicros;
        rebuilds += f.rebuilt;
        if (static_cast<int>(i) < kWarmUpFrames)
            continue;
        lateAllocations += f.allocations;
        if (f.allocations > 0) {
            ++allocatingFrames;
            allocatingRebuildFrames += f.rebuilt;
        }
    }
    std::sort(cpu.begin(), cpu.end());
    const double frames = static_cast<double>(result.frames.size());
    state.counters["frame_mean_us"] = cpuTotal / frames;
    state.counters["frame_p99_us"] = cpu[static_cast<size_t>(0.99 * (frames - 1))];
    state.counters["box2d_share_pct"] = cpuTotal > 0 ? 100 * stepTotal / cpuTotal : 0;
    state.counters["allocs_per_frame"] = lateAllocations / (frames - kWarmUpFrames);
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["of_them_strip_rebuilds"] = allocatingRebuildFrames;
    state.counters["strip_rebuilds"] = rebuilds;
    state.counters["camera_x_at_end"] = result.cameraX;
    state.counters["level_ended"] = result.levelEnded;
}

BENCHMARK(BM_LevelOneRightHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
