#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "EngineFixture.h"
#include "app/GameScene.h"
#include "bots/Autopilot.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/ReplayBytes.h"
#include "data/ReplayStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "host/runner/CommandLine.h"
#include "host/runner/ReplayPlayer.h"
#include "host/runner/RunOptions.h"
#include "host/runner/RunSession.h"
#include "levels/LevelDigest.h"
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

/// Plays `replay` back to its result (or 200 s) and gives the player's verdict.
struct Playback {
    bool finished = false;
    bool matches = false;
    std::string difference;
};

Playback playBack(Replay replay) {
    ReplayPlayer player(std::move(replay));
    EXPECT_TRUE(player.startLevel());
    for (int frame = 0; frame < 200 * 60 && !player.finished(); ++frame) {
        player.beforeFrame();
        engine::Director::sharedDirector()->mainLoop(player.frameTime().value_or(1.0 / 60));
    }
    return {player.finished(), player.matches(), player.difference()};
}

/// `bytes` with its checksum made right again, as a crafted file would have it.
void reseal(std::vector<unsigned char>& bytes) {
    const std::uint32_t crc = replayBytes::crc32(bytes.data() + 12, bytes.size() - 12);
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

/// Where pose `index` of a pose stream ends: after pose 0's seven varints and two bytes,
/// each later one is three varints and four bytes.
std::size_t poseEnd(const std::vector<unsigned char>& poses, std::uint32_t index) {
    std::size_t at = 0;
    auto skipVarint = [&] {
        while (poses.at(at++) & 0x80) {
        }
    };
    for (std::uint32_t pose = 0; pose <= index; ++pose) {
        for (int i = 0; i < (pose == 0 ? 7 : 3); ++i)
            skipVarint();
        at += pose == 0 ? 2 : 4;
    }
    return at;
}

}  // namespace

// An attempt in a window: uneven frame times, a step remainder left by the level before, and
// another level drawing random numbers in the middle (as one fading out does). Played back
// with nothing of that around, it must end the same.
TEST_F(ReplayPlaybackTest, AWindowedAttemptPlaysBackToTheSameOutcome) {
    stepAccumulator = 0.0071;
    engine::Scene* scene = createScene(2);
    // As every screen change does: the level takes over at the next frame.
    engine::Director::sharedDirector()->replaceScene(scene);
    mainSceneLayer* layer = engine_test::findNode<mainSceneLayer>(scene);
    ASSERT_NE(layer, nullptr);
    Autopilot pilot;
    unsigned jitter = 12345;
    for (int frame = 0; frame < 200 * 60 && !layer->attemptEnded; ++frame) {
        if (layer->isRunning())
            pilot.update(layer->snapshot());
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

// The playback is compared with everything the file says, not only the outcome: a file
// whose ghost, frame count, split times or fingerprint were changed (with the checksum made
// right) does not match, and the line says what and where. A version 2 file, which has no
// fingerprint, still plays back and matches.
TEST_F(ReplayPlaybackTest, EveryRecordedPartOfTheAttemptIsCompared) {
    engine::Scene* scene = createScene(1);
    engine::Director::sharedDirector()->replaceScene(scene);
    mainSceneLayer* layer = engine_test::findNode<mainSceneLayer>(scene);
    ASSERT_NE(layer, nullptr);
    Autopilot pilot;
    for (int frame = 0; frame < 200 * 60 && !layer->attemptEnded; ++frame) {
        if (layer->isRunning())
            pilot.update(layer->snapshot());
        engine::Director::sharedDirector()->mainLoop(1.0 / 60);
    }
    ASSERT_TRUE(layer->attemptEnded);
    ReplayStore::flushShared();
    const ReplayRead read = readReplayFile(ReplayStore::lastPath());
    ASSERT_TRUE(read.ok()) << read.error;
    const Replay& recorded = read.replay;
    ASSERT_TRUE(recorded.fingerprint.has_value());
    EXPECT_EQ(*recorded.fingerprint, layer->session.physicsFingerprint.value());
    ASSERT_GT(recorded.poseCount, 100u);
    ASSERT_GE(recorded.splits[1], 0);
    std::vector<unsigned char> file;
    encodeReplay(recorded, file);
    const std::size_t posesAt = file.size() - recorded.poses.size();

    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> change;
        const char* difference;  // how the line starts; empty: matches
    };
    const Case cases[] = {
        {"as recorded", [](std::vector<unsigned char>&) {}, ""},
        {"a wheel turned in pose 40",
         [&](std::vector<unsigned char>& bytes) {
             ++bytes[posesAt + poseEnd(recorded.poses, 40) - 1];
         },
         "poses from frame 599 (pose 40 of "},
        {"a frame more", [](std::vector<unsigned char>& bytes) { ++bytes[20]; }, "frames "},
        {"half the level a frame sooner",
         [](std::vector<unsigned char>& bytes) {
             float split;
             std::memcpy(&split, &bytes[86], 4);
             split -= 1.0f / 60;
             std::memcpy(&bytes[86], &split, 4);
         },
         "time to 2/4 of the level "},
        {"another fingerprint", [](std::vector<unsigned char>& bytes) { bytes[96] ^= 1; },
         "physics fingerprint "},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = file;
        c.change(bytes);
        reseal(bytes);
        ReplayRead changed = decodeReplay(bytes.data(), bytes.size());
        ASSERT_TRUE(changed.ok()) << c.name << ": " << changed.error;
        const Playback playback = playBack(std::move(changed.replay));
        ASSERT_TRUE(playback.finished) << c.name;
        EXPECT_EQ(playback.matches, std::string(c.difference).empty()) << c.name;
        EXPECT_TRUE(playback.difference.starts_with(c.difference))
            << c.name << ": " << playback.difference;
    }

    Replay old = recorded;
    old.fingerprint.reset();
    const Playback playback = playBack(std::move(old));
    EXPECT_TRUE(playback.matches) << playback.difference;
}

// A replay plays on a screen of its own logical size unless --size says otherwise; a --size
// of another logical size is refused, as it was.
TEST_F(ReplayPlaybackTest, TheScreenSizeComesFromTheFileUnlessGiven) {
    struct Case {
        int widthPoints, heightPoints;
        const char* size;  // --size, or null
        int exitCode, widthPixels, heightPixels;
    };
    const Case cases[] = {
        {480, 320, nullptr, 0, 960, 640},   {568, 320, nullptr, 0, 1136, 640},
        {480, 320, "480x320", 0, 480, 320}, {480, 320, "1136x640", 2, 0, 0},
        {720, 480, nullptr, 2, 0, 0},  // no logical size the game picks
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.widthPoints) + "x" +
                                 std::to_string(c.heightPoints) + " " + (c.size ? c.size : "-");
        Replay replay;
        replay.start.level = 1;
        replay.start.levelDigest = levelDigest(1);
        replay.start.widthPoints = c.widthPoints;
        replay.start.heightPoints = c.heightPoints;
        std::vector<unsigned char> bytes;
        encodeReplay(replay, bytes);
        const std::string path = dataDir() + "sized";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        std::vector<std::string> args = {"--headless", "--replay", path, "--data-dir", dataDir()};
        if (c.size) {
            args.push_back("--size");
            args.push_back(c.size);
        }
        const CommandLineResult parsed = parseCommandLine(args);
        ASSERT_TRUE(parsed.ok()) << name << ": " << parsed.error;
        RunPreparation preparation = prepareRun(parsed.options);
        EXPECT_EQ(preparation.exitCode, c.exitCode) << name;
        ASSERT_EQ(preparation.session != nullptr, c.exitCode == 0) << name;
        if (preparation.session) {
            EXPECT_EQ(preparation.session->options().widthPixels, c.widthPixels) << name;
            EXPECT_EQ(preparation.session->options().heightPixels, c.heightPixels) << name;
        }
    }
}
