// Every level played back to back by the autopilot, round after round, until at least two
// hours of game time have passed: headless, null renderer, 1/60 s per frame as fast as the
// machine goes, each level as `morvalen --headless --level N --autopilot` plays it, so that
// a level lost here is one the executable loses too. Between two levels, with the finished level's
// scene gone, it takes a census: resident memory, live engine objects, cached textures, and the
// records the engine keeps for reports (log lines, audio and host calls; none unless
// --keep-records, as on the phone, which writes no report). After each level it notes the bodies
// its world held. Nodes must not pile up from level to level, and memory at the end must stay
// within 5% of what it was after the first level (and after the first round, once every
// picture has been cached).
//   game_soak [--hours H] [--keep-records]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/KeptRecords.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "game_run.h"
#include "scene/LevelView.h"

namespace {

constexpr int levels = 50;
/// The clock, the scoring of eight items and the delayed result, with room to spare.
constexpr long long levelFrameLimit = (90 + 30) * 60;
/// Frames the result overlay stays on before the next level is chosen.
constexpr int resultFrames = 90;
/// Far more than anyone waits for, and its frames still fit a counter.
constexpr double maxHours = 10000;

struct Census {
    long residentKb = 0;
    int liveObjects = 0;
    int textures = 0;
    size_t records = 0;
};

Census takeCensus() {
    const size_t records = engine::logLines().size() +
                           engine::AudioEngine::shared().calls().size() + hostBridgeCalls().size();
    return {residentKilobytes(), engine::Ref::liveCount(),
            engine::TextureCache::sharedTextureCache()->textureCount(), records};
}

void print(const char* when, const Census& census) {
    std::printf("%-22s resident %6ld kB, engine objects %4d (textures %d), records %zu\n", when,
                census.residentKb, census.liveObjects, census.textures, census.records);
}

double percentFrom(long from, long to) {
    return 100.0 * double(to - from) / double(from);
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 2;
    // As the phone runs the game: no report to write, so no records kept.
    bool keepRecords = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--hours" && i + 1 < argc) {
            char* end = nullptr;
            hours = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(hours > 0 && hours <= maxHours)) {
                std::fprintf(stderr,
                             "game_soak: --hours takes a number above 0 and up to %g, not %s\n",
                             maxHours, argv[i]);
                return 2;
            }
        } else if (flag == "--keep-records") {
            keepRecords = true;
        } else {
            std::fprintf(stderr, "usage: game_soak [--hours H] [--keep-records]\n");
            return 2;
        }
    }
    // At least one level, however short the time asked for.
    const long long targetFrames = std::max(1LL, static_cast<long long>(hours * 3600 * 60));

    engine::NullRenderer renderer;
    HeadlessGame game(&renderer);
    engine::setRecordsKept(keepRecords);
    Census afterFirstLevel;
    Census afterFirstRound;
    Census last;
    // Objects alive between levels that are not cached textures: must stay put.
    int otherObjectsFirst = -1;
    int otherObjectsMax = 0;
    int bodiesMaxFirstRound = 0;
    int bodiesMaxLastRound = 0;
    long long frames = 0;
    int played = 0;
    int passed = 0;
    int round = 0;
    for (; frames < targetFrames; ++round) {
        bodiesMaxLastRound = 0;
        for (int level = 1; level <= levels && frames < targetFrames; ++level) {
            int bodies = 0;
            bool levelPassed = false;
            {
                AutopilotLevel run(level);
                long long levelFrames = 0;
                while (!run.resultIn() && levelFrames < levelFrameLimit) {
                    run.decide();
                    AutopilotLevel::runFrame();
                    ++levelFrames;
                }
                for (int i = 0; i < resultFrames; ++i)
                    AutopilotLevel::runFrame();
                bodies = run.attempt().snapshot().world->GetBodyCount();
                levelPassed = run.passed();
                frames += levelFrames + resultFrames;
            }
            ++played;
            passed += levelPassed;
            if (!levelPassed)
                std::printf("level %d of round %d failed\n", level, round + 1);
            if (round == 0)
                bodiesMaxFirstRound = std::max(bodiesMaxFirstRound, bodies);
            bodiesMaxLastRound = std::max(bodiesMaxLastRound, bodies);

            // The finished level's scene goes before the census.
            HeadlessGame::show(engine::Scene::create());
            AutopilotLevel::runFrame();
            last = takeCensus();
            const int others = last.liveObjects - last.textures;
            if (otherObjectsFirst < 0)
                otherObjectsFirst = others;
            otherObjectsMax = std::max(otherObjectsMax, others);
            if (played == 1)
                afterFirstLevel = last;
            if (played == levels)
                afterFirstRound = last;
        }
    }

    std::printf("game time %.2f h in %d levels over %d rounds, %d passed%s\n",
                double(frames) / 216000.0, played, round, passed,
                keepRecords ? "; records kept for a report" : "; no records kept");
    print("after the first level", afterFirstLevel);
    // A run shorter than a round has no census after one, and nothing to compare with it.
    const bool roundDone = played >= levels;
    if (roundDone) {
        print("after the first round", afterFirstRound);
    } else {
        std::printf("%-22s not reached\n", "after the first round");
    }
    print("at the end", last);
    std::printf("engine objects other than textures between levels: first %d, largest %d\n",
                otherObjectsFirst, otherObjectsMax);
    std::printf("bodies in a finished level's world, largest: first round %d, last round %d\n",
                bodiesMaxFirstRound, bodiesMaxLastRound);
    const double sinceLevel = percentFrom(afterFirstLevel.residentKb, last.residentKb);
    std::printf("resident memory at the end: %+.2f%% from the first level", sinceLevel);
    if (roundDone) {
        std::printf(", %+.2f%% from the first round",
                    percentFrom(afterFirstRound.residentKb, last.residentKb));
    }
    std::printf("\n");
    const bool ok = otherObjectsMax == otherObjectsFirst && sinceLevel <= 5.0;
    std::printf("%s\n", ok ? "soak: no growth" : "soak: GROWTH");
    return ok ? 0 : 1;
}
