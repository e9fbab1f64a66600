/*
 * Picks the run's seed, gives it to the game's random numbers and reports it, or null while
 * seedRun has not run.
 */
#include "host/runner/RunSeed.h"

#include <chrono>

#include "data/GameRandom.h"
#include "host/runner/RunnerFeatures.h"

namespace {

bool seeded = false;

void writeSeed(JsonWriter& json) {
    if (seeded) {
        json.value(static_cast<long long>(gameRandom::currentSeed()));
    } else {
        json.null();
    }
}

}  // namespace

RunnerFeatures seedReport() {
    return {{}, {{"seed", &writeSeed}}};
}

std::uint32_t chooseRunSeed(const RunOptions& options) {
    if (options.seed)
        return *options.seed;
    if (options.headless)
        return 0;
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper half of the tick count into the lower: upper 5 and lower 3 give 6.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void seedRun(const RunOptions& options) {
    gameRandom::seed(chooseRunSeed(options));
    seeded = true;
}
