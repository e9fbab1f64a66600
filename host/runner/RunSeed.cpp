/*
 * Picks the seed of a run, starts the game's random numbers with it and the level to be played,
 * and sets `seeded`, which lets the report name the seed instead of null.
 */
#include "host/runner/RunSeed.h"

#include <chrono>

#include "data/GameRandom.h"
#include "host/runner/RunnerFeatures.h"
#include "levels/PlayedLevelFile.h"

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
    // Folds the upper half into the lower so that both count after the cut to 32 bits: 0x500000003
    // gives 3 ^ 5 = 6.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

void seedRun(const RunOptions& options) {
    // A level file draws the cargo of the level whose rules it plays, as that level would.
    const LevelFile* file = playedLevelFile();
    // A level file wins over the level to play, and that over the level to dump; with none of them
    // the level is 0.
    const int level = file            ? file->data().number
                      : options.level ? options.level
                                      : options.dumpLevel;
    gameRandom::seed(chooseRunSeed(options), level);
    seeded = true;
}
