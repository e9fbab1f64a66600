#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "app/Navigation.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "host/runner/Report.h"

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
        EngineFixture::TearDown();
        GameState::resetForTests();
        GameManager::resetForTests();
    }

    template <class T>
    static engine::Scene* sceneOf() {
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
    stepFrames(2);
    EXPECT_TRUE(has(buildReport(3), "\"screen\": \"ReportSecondScreen\"")) << buildReport(3);
}

TEST_F(ReportTest, CarriesSessionProfileAndRegisteredSections) {
    GameManager::sharedGameManager()->currentLevel = 7;
    GameState::sharedGameState()->buyProduct(33);
    registerReportSection("probe", [](JsonWriter& json) {
        json.beginObject();
        json.member("answer", 41);
        json.endObject();
    });
    registerReportSection("probe", [](JsonWriter& json) {
        json.beginObject();
        json.member("answer", 42);
        json.endObject();
    });
    const std::string report = buildReport(9);
    EXPECT_TRUE(has(report, "\"frames\": 9,"));
    EXPECT_TRUE(has(report, "\"currentLevel\": 7,"));
    EXPECT_TRUE(has(report, "\"ownedProducts\": [1, 9, 33]"));
    EXPECT_TRUE(has(report, "\"probe\": {\n    \"answer\": 42\n  }\n}"));
    EXPECT_FALSE(has(report, "\"answer\": 41"));
}

}  // namespace
