// Frames on slow storage: every level-file sync takes 50 ms (a worn card), and the autopilot
// plays levels 1, 16 and 50, picking up coins and delivering goods, each of which asks for a
// save. Reports the wall time of every frame (input and frame), the longest and the count
// over the 16.7 ms budget, the longest of the frames that asked for a save (the machine's
// load shows in the other), and how many writes reached storage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "data/GameState.h"
#include "engine/FileUtils.h"
#include "engine/NullRenderer.h"
#include "game_run.h"

namespace {

constexpr int levelFrames = 90 * 60;
constexpr double frameBudgetMillis = 1000.0 / 60;

std::atomic<int> syncs{0};

int slowSync(int fd) {
    ++syncs;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ::fsync(fd);
}

void BM_FramesWithSlowStorage(benchmark::State& state) {
    std::vector<double> frameMillis;
    int savingFrames = 0;
    double savingFrameMaxMillis = 0;
    for (auto _ : state) {
        engine::NullRenderer renderer;
        HeadlessGame game(&renderer);
        engine::FileUtils::setSyncFunction(&slowSync);
        syncs = 0;
        AutopilotLevel run(static_cast<int>(state.range(0)));
        frameMillis.clear();
        frameMillis.reserve(levelFrames);
        GameState* profile = GameState::sharedGameState();
        for (int frame = 0; frame < levelFrames && !run.resultIn(); ++frame) {
            const int coinsBefore = profile->getCoins();
            const auto start = std::chrono::steady_clock::now();
            run.decide();
            AutopilotLevel::runFrame();
            frameMillis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (profile->getCoins() != coinsBefore) {
                ++savingFrames;
                savingFrameMaxMillis = std::max(savingFrameMaxMillis, frameMillis.back());
            }
        }
        GameState::flushSaves();
        engine::FileUtils::setSyncFunction(nullptr);
    }
    state.counters["frames"] = static_cast<double>(frameMillis.size());
    state.counters["saving_frames"] = savingFrames;
    state.counters["writes"] = syncs / 2;
    state.counters["saving_frame_max_ms"] = savingFrameMaxMillis;
    state.counters["frame_max_ms"] = *std::max_element(frameMillis.begin(), frameMillis.end());
    state.counters["frames_over_16.7ms"] = static_cast<double>(std::count_if(
        frameMillis.begin(), frameMillis.end(), [](double ms) { return ms > frameBudgetMillis; }));
    state.counters["frames_over_8ms"] = static_cast<double>(
        std::count_if(frameMillis.begin(), frameMillis.end(), [](double ms) { return ms > 8; }));
}
BENCHMARK(BM_FramesWithSlowStorage)
    ->Arg(1)
    ->Arg(16)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
