#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EngineFixture.h"
#include "bots/Autopilot.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/ReplayStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "host/runner/ReplayPlayer.h"
#include "host/runner/RunOptions.h"
#include "host/runner/RunSession.h"
#include "scene/StepAccumulator.h"
#include "scene/mainSceneLayer.h"

namespace {

/// The runner's screen (568 × 320 points on 1136 × 640 pixels), fresh singletons.
class ReplayPlaybackTest : public engine_test::EngineFixture {
  protected:
    ReplayPlaybackTest() : EngineFixture({568, 320}, {1136, 640}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        GameState::resetForTests();
        GameManager::resetForTests();
        ReplayStore::resetForTests();
        stepAccumulator = 0;
    }

    void TearDown() override {
        ReplayStore::resetForTests();
        EngineFixture::TearDown();
        GameState::resetForTests();
        GameManager::resetForTests();
    }
};

}  // namespace

// An attempt in a window: uneven frame times, a step remainder left by the level before, and
// another level drawing random numbers in the middle (as one fading out does). Played back
// with nothing of that around, it must end the same.
TEST_F(ReplayPlaybackTest, AWindowedAttemptPlaysBackToTheSameOutcome) {
    stepAccumulator = 0.0071;
    GameManager::sharedGameManager()->currentLevel = 2;
    engine::Scene* scene = mainSceneLayer::scene2();
    // As every screen change does: the level takes over at the next frame.
    engine::Director::sharedDirector()->replaceScene(scene);
    mainSceneLayer* layer = engine_test::findNode<mainSceneLayer>(scene);
    ASSERT_NE(layer, nullptr);
    Autopilot pilot;
    unsigned jitter = 12345;
    for (int frame = 0; frame < 200 * 60 && !layer->attemptEnded; ++frame) {
        if (layer->isRunning())
            pilot.update(*layer);
        jitter = jitter * 1103515245u + 12345u;
        const double dt = (0.6 + 0.8 * static_cast<double>((jitter >> 16) % 1000) / 1000) / 60;
        if (frame == 300 || frame == 301)
            (void)lrand48();
        if (frame == 400)
            stepAccumulator += 0.004;
        engine::Director::sharedDirector()->mainLoop(dt);
    }
    ASSERT_TRUE(layer->attemptEnded);
    const ReplayOutcome recorded = layer->attemptOutcome;
    ReplayStore::flushShared();
    ReplayRead read = readReplayFile(ReplayStore::lastPath());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.replay.outcome, recorded);

    // Elsewhere: other random numbers, no remainder.
    unsigned short other[3] = {7, 8, 9};
    seed48(other);
    stepAccumulator = 0;
    ReplayPlayer player(std::move(read.replay));
    ASSERT_TRUE(player.startLevel());
    for (int frame = 0; frame < 200 * 60 && !player.finished(); ++frame) {
        player.beforeFrame();
        engine::Director::sharedDirector()->mainLoop(player.frameTime().value_or(1.0 / 60));
    }
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(*player.played(), recorded);
    EXPECT_TRUE(player.matches());
}

// A refused replay stops the run before anything starts: exit code 2, and neither the data
// folder nor the replays in it change.
TEST_F(ReplayPlaybackTest, DamagedReplaysAreRefusedBeforeTheRun) {
    Replay replay;
    replay.start.level = 3;
    replay.start.widthPoints = 568;
    replay.start.heightPoints = 320;
    std::vector<unsigned char> bytes;
    encodeReplay(replay, bytes);  // digest 0: made on other level data
    const std::string dir = dataDir() + "refused/";
    engine::FileUtils::createFolders(dir);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + 50);
    std::vector<unsigned char> flipped = bytes;
    flipped[30] ^= 0x10;
    const Case cases[] = {{"changed", bytes}, {"cut", cut}, {"flipped", flipped}};
    for (const Case& c : cases) {
        const std::string path = dir + c.name;
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        RunOptions options;
        options.headless = true;
        options.replayFile = path;
        options.features = {"--replay"};
        options.dataDir = dir + "data/";
        RunPreparation preparation = prepareRun(options);
        EXPECT_EQ(preparation.exitCode, 2) << c.name;
        EXPECT_EQ(preparation.session, nullptr) << c.name;
        EXPECT_FALSE(std::filesystem::exists(options.dataDir)) << c.name;
    }
}
