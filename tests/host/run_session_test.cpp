/*
 * Runs scripted input through a RunSession against the engine's frame loop and checks which frame
 * each event lands on, when a run counts as done and how a missed screenshot is reported. The
 * session's beforeFrame is called ahead of the director's main loop and afterFrame behind it, and
 * each test makes just the calls it needs. Input is picked up by a layer that stamps the
 * director's frame count on it, so script times can be compared with frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "host/runner/RunSession.h"
#include "host/runner/Script.h"

namespace {

using engine::Director;

/// Notes every input with the number of frames run before it.
class InputRecorder : public engine::Layer {
  public:
    struct Entry {
        std::string what;
        long long frame;
        engine::Point at;
    };
    std::vector<Entry> entries;

    bool init() override {
        setTouchEnabled(true);
        setKeypadEnabled(true);
        setAccelerometerEnabled(true);
        return Layer::init();
    }
    // Noting the first touch of the set is enough, as the script's down, move and up carry no
    // finger number.
    void touchesBegan(const engine::TouchSet& t) override { note("began", t[0]->getLocation()); }
    void touchesMoved(const engine::TouchSet& t) override { note("moved", t[0]->getLocation()); }
    void touchesEnded(const engine::TouchSet& t) override { note("ended", t[0]->getLocation()); }
    void keyBackClicked() override { note("back", {}); }
    // The tilt goes into the x of the point, which is where the checks on held and levelled
    // samples read it.
    void didAccelerate(const engine::Acceleration& a) override {
        note("tilt", {static_cast<float>(a.x), 0});
    }

  private:
    void note(const char* what, engine::Point at) {
        entries.push_back({what, Director::sharedDirector()->frameCount(), at});
    }
};

class RunSessionTest : public engine_test::EngineFixture {
  protected:
    // Two pixels to a point, so the positions show that script coordinates are points: `tap 100
    // 50` has to arrive as (100, 50), not halved.
    RunSessionTest() : EngineFixture({480, 320}, {960, 640}) {}
};

TEST_F(RunSessionTest, ScriptEventsArriveAtTheirFrames) {
    auto* recorder = engine::createAutoreleased<InputRecorder>();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(recorder);
    Director::sharedDirector()->runWithScene(scene);

    const ScriptParseResult script = parseScript(
        "0.5 tap 100 50\n1 down 10 10\n1.25 move 20 30\n1.5 up\n2 back\n2 tilt 0.3\n2.5 tilt 0\n");
    ASSERT_TRUE(script.ok()) << script.error;
    RunOptions options;
    options.headless = true;
    RunSession session(options, script.events);
    // The last event, at 2.5 s, falls on frame 150. Running on to 200 would reveal a tilt sample
    // that still came after the levelling one.
    for (long long frame = 0; frame < 200; ++frame) {
        // Events for a frame are handed in before the loop runs it; the other way round, each
        // would be noted one frame late.
        session.beforeFrame(frame, static_cast<double>(frame) / 60);
        Director::sharedDirector()->mainLoop(1.0 / 60);
    }

    std::vector<std::string> order;
    std::vector<long long> frames;
    for (const InputRecorder::Entry& e : recorder->entries) {
        // Tilt samples arrive on every frame from 120 to 150, among the other input, so they are
        // left out of the order and counted separately.
        if (e.what != "tilt") {
            order.push_back(e.what);
            frames.push_back(e.frame);
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"began", "ended", "began", "moved", "ended", "back"}));
    // A tap lifts one frame after it lands.
    EXPECT_EQ(frames, (std::vector<long long>{30, 31, 60, 75, 90, 120}));
    // Plain indexes work here because the first five entries come before the first tilt at frame
    // 120: began, ended, began, moved, ended.
    EXPECT_EQ(recorder->entries[0].at, engine::Point(100, 50));
    EXPECT_EQ(recorder->entries[3].at, engine::Point(20, 30));

    // The tilt is held, one sample a frame, until it is levelled once.
    int held = 0;
    for (const InputRecorder::Entry& e : recorder->entries)
        held += e.what == "tilt" && e.at.x > 0.29f;
    // Frames 120 to 149 carry 0.3, which makes 30 samples, and frame 150 carries the single 0.
    EXPECT_EQ(held, 30);
    EXPECT_EQ(recorder->entries.back().what, "tilt");
    EXPECT_EQ(recorder->entries.back().at.x, 0);
    EXPECT_EQ(recorder->entries.back().frame, 150);
}

TEST_F(RunSessionTest, HeadlessRunsLastPastTheScript) {
    const ScriptParseResult script = parseScript("20 back\n");
    RunOptions options;
    options.headless = true;
    RunSession session(options, script.events);
    // `done` takes the number of frames run. The event at 20 s falls in frame 1200, the 1201st,
    // and one more frame has to follow, which is what a tap there would need to lift.
    EXPECT_FALSE(session.done(1201));
    EXPECT_TRUE(session.done(1202));

    // A frame limit ends the run even though the script's event at 20 s is still ahead.
    options.frames = 5;
    RunSession limited(options, script.events);
    EXPECT_FALSE(limited.done(4));
    EXPECT_TRUE(limited.done(5));
}

TEST_F(RunSessionTest, AScreenshotTheRunEndedBeforeIsAFailure) {
    Director::sharedDirector()->runWithScene(engine::Scene::create());
    RunOptions options;
    options.screenshots = {{"late.png", 20}};
    RunSession session(options, {});
    // Sixty frames cover one second, so the screenshot due at 20 s never gets its turn and
    // `finish` has to report it.
    for (long long frame = 0; frame < 60; ++frame) {
        Director::sharedDirector()->mainLoop(1.0 / 60);
        session.afterFrame(static_cast<double>(frame) / 60, nullptr);
    }
    EXPECT_EQ(session.finish(60), 1);
    EXPECT_TRUE(
        engine::logContains("can not write screenshot late.png: the run ended before 20 s"));
}

}  // namespace
