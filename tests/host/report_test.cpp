/*
 * Checks the runner's JSON report as text, by looking for exact pieces of it, so indentation and
 * the order of members count as well. A test puts the director or the game's singletons into a
 * known state, then calls buildReport with a frame count, which the report simply repeats. The
 * last test goes through writeReport instead and makes it fail on a missing folder and on a full
 * device, which needs stdout swapped for a while. The singletons are shared by the whole process,
 * hence the resets around each test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "host/runner/DrawingReport.h"
#include "host/runner/Report.h"
#include "host/runner/RunnerFeatures.h"
#include "levels/LevelLayer.h"
#include "menus/Navigation.h"

// At namespace scope, so their names read as the game's screens do.
class ReportFirstScreen : public engine::Layer {};
class ReportSecondScreen : public engine::Layer {};

namespace {

using engine::Director;

class ReportTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameState::resetForTests();
        GameManager::resetForTests();
    }
    void TearDown() override {
        // The engine goes down first and the resets follow, so nothing its teardown still does to
        // the singletons stays for the next test.
        EngineFixture::TearDown();
        GameState::resetForTests();
        GameManager::resetForTests();
    }

    template <class T>
    static engine::Scene* sceneOf() {
        // The scene is a plain engine::Scene holding one T, so the screen's name in the report can
        // only come from T.
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createAutoreleased<T>());
        return scene;
    }

    static bool has(const std::string& report, const std::string& part) {
        return report.find(part) != std::string::npos;
    }
};

TEST_F(ReportTest, NamesTheScreenAFadeLeadsTo) {
    Director::sharedDirector()->runWithScene(sceneOf<ReportFirstScreen>());
    stepFrames(1);
    EXPECT_TRUE(has(buildReport(1), "\"screen\": \"ReportFirstScreen\"")) << buildReport(1);
    replaceSceneWithFade(sceneOf<ReportSecondScreen>());
    // Two frames after the fade was asked for, the report must already name the screen being faded
    // in.
    stepFrames(2);
    EXPECT_TRUE(has(buildReport(3), "\"screen\": \"ReportSecondScreen\"")) << buildReport(3);
}

// Every level is one class: the report tells them apart by their data, in the screen's name,
// its layers and the drawing figures, as it did when each level was a class of its own.
TEST_F(ReportTest, NamesEachLevelsLayerFromItsData) {
    // The drawing figures are a registered section; without this the last check of the loop would
    // find nothing.
    for (const NamedReportSection& section : drawingReport().reportSections)
        registerReportSection(section.first, section.second);
    engine::NullRenderer renderer;
    for (int level : {7, 8}) {
        engine::Scene* scene = engine::Scene::create();
        // The layer gets no ground and is never built: its data alone is enough for the name.
        scene->addChild(createLevelLayer(level));
        if (level == 7)
            Director::sharedDirector()->runWithScene(scene);
        else
            Director::sharedDirector()->replaceScene(scene);
        // A replaced scene takes over at the next frame, so this step must come before the frame
        // is recorded and the report built.
        stepFrames(1);
        recordDrawnFrame(renderer);
        const std::string name = "particleLevel" + std::to_string(level);
        const std::string report = buildReport(1);
        EXPECT_TRUE(has(
            report, "\"screen\": \"" + name + "\",\n  \"layers\": [\n    \"" + name + "\"\n  ]"))
            << report;
        // The deeper indentation tells this entry from the top-level screen member above. Level 8
        // must read 1 as well, though two frames were recorded by then: figures are kept per
        // level, not summed.
        EXPECT_TRUE(has(report, "\"screen\": \"" + name + "\",\n      \"frames\": 1,")) << report;
    }
}

TEST_F(ReportTest, CarriesSessionProfileAndRegisteredSections) {
    GameManager::sharedGameManager()->currentLevel = 7;
    GameState::sharedGameState()->buyProduct(33);
    registerReportSection("probe", [](JsonWriter& json) {
        json.beginObject();
        json.member("answer", 41);
        json.endObject();
    });
    // The same name again: the later function takes the place of the first, so 42 is reported and
    // 41 is gone.
    registerReportSection("probe", [](JsonWriter& json) {
        json.beginObject();
        json.member("answer", 42);
        json.endObject();
    });
    const std::string report = buildReport(9);
    EXPECT_TRUE(has(report, "\"frames\": 9,"));
    EXPECT_TRUE(has(report, "\"currentLevel\": 7,"));
    // The test buys only 33; 1 and 9 are there without being bought here.
    EXPECT_TRUE(has(report, "\"ownedProducts\": [1, 9, 33]"));
    // The closing braces are part of the match, so the section must also be the last in the
    // report.
    EXPECT_TRUE(has(report, "\"probe\": {\n    \"answer\": 42\n  }\n}"));
    EXPECT_FALSE(has(report, "\"answer\": 41"));
}

/// Points stdout at `path` for the life of the object; what the test wrote there and could
/// not get through is thrown away, so it cannot reach the real stdout later.
class StdoutRedirect {
  public:
    explicit StdoutRedirect(const char* path) {
        // Text already waiting in the buffer belongs to the real stdout and must leave before the
        // descriptor changes.
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int fd = ::open(path, O_WRONLY);
        ok_ = saved_ >= 0 && fd >= 0 && ::dup2(fd, STDOUT_FILENO) >= 0;
        // Descriptor 1 now has its own reference to the opened file, so this one is no longer
        // needed.
        if (fd >= 0)
            ::close(fd);
    }
    ~StdoutRedirect() {
        // Must come before the descriptor is put back, or the next flush would send the leftover
        // text to the real stdout. The error flag is cleared too, since it would outlast the swap.
        __fpurge(stdout);
        std::clearerr(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }
    bool ok() const { return ok_; }

  private:
    int saved_ = -1;
    bool ok_ = false;
};

TEST_F(ReportTest, AReportThatDoesNotGetThroughIsAFailureWithALogLine) {
    const std::string file = dataDir() + "report.json";
    EXPECT_TRUE(writeReport(file, 4));
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(written.str().rfind("{\n  \"frames\": 4,", 0), 0u) << written.str();

    const std::string noFolder = dataDir() + "no-such-folder/report.json";
    EXPECT_FALSE(writeReport(noFolder, 4));
    EXPECT_TRUE(
        engine::logContains("can not write report " + noFolder + ": No such file or directory"));

    // Starts as the value the check below rejects, so only a real false from writeReport passes.
    bool toFullDisk = true;
    {
        StdoutRedirect full("/dev/full");
        if (!full.ok())
            GTEST_SKIP() << "no /dev/full here";
        toFullDisk = writeReport("-", 4);
    }
    // Checked after the block because gtest prints failures to stdout, where the redirect would
    // swallow them.
    EXPECT_FALSE(toFullDisk) << "stdout on a full disk took the report";
    EXPECT_TRUE(engine::logContains("can not write report -"));
}

}  // namespace
