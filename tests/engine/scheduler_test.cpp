/*
 * Steps frames of known length through the Director and checks when schedules, updates and actions
 * run. The fixture puts an empty scene in place first; tests then schedule callbacks on it or on
 * other nodes, with the address of a local variable as the key. Callbacks count or record into
 * locals, which the test then compares with the frame arithmetic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using engine::Director;
using engine::Node;

long long frame() {
    return Director::sharedDirector()->frameCount();
}

class SchedulerTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        Director::sharedDirector()->runWithScene(scene);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, IntervalsFireOnTheirFrameAndKeepTheLeftOver) {
    struct Case {
        float interval;
        std::vector<long long> frames;  // firings within the first 181 frames
    };
    const Case cases[] = {
        {1.0f, {60, 120, 180}},
        {0.5f, {30, 60, 90, 120, 150, 180}},
        {3.0f, {180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // Each case begins with a purged Director, so frame numbers start from zero: the second
        // case expects 30, not 181 + 30. The renderer is set again and a fresh scene replaces the
        // one from SetUp.
        Director::sharedDirector()->purge();
        Director::sharedDirector()->setRenderer(&renderer());
        engine::Scene* fresh = engine::Scene::create();
        Director::sharedDirector()->runWithScene(fresh);
        std::vector<long long> fired;
        fresh->schedule([&](float) { fired.push_back(frame()); }, c.interval, &fired);
        // The extra frame would show up a firing that rounding had pushed from 180 to 181.
        stepFrames(181);
        EXPECT_EQ(fired, c.frames);
    }
}

TEST_F(SchedulerTest, LongFrameFiresShortTimerSeveralTimes) {
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, 0.1f, &fired);
    // 0.35 holds three whole intervals of 0.1; the 0.05 that remains is carried to the next frame.
    stepFrames(1, 0.35);
    EXPECT_EQ(fired, 3);
    stepFrames(1, 0.05);  // 0.05 left over + 0.05
    EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, PerFrameUpdateReceivesFrameTime) {
    struct Ticker : Node {
        void update(float dt) override { times.push_back(dt); }
        std::vector<float> times;
    };
    auto* ticker = engine::createAutoreleased<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    stepFrames(2, 0.02);
    ticker->unscheduleUpdate();
    stepFrames(2);
    EXPECT_EQ(ticker->times, (std::vector<float>{0.02f, 0.02f}));
}

TEST_F(SchedulerTest, PauseStopsSchedulesAndActionsButNotDrawing) {
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, &ticks);
    Node* mover = Node::create();
    scene->addChild(mover);
    // 60 points in a second is 1 point a frame, so after 10 frames the move is far from done and
    // its standing still must come from the pause.
    mover->runAction(engine::MoveBy::create(1, engine::Point(60, 0)));
    stepFrames(10);
    Director::sharedDirector()->pause();
    const float x = mover->getPositionX();
    stepFrames(30);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(mover->getPositionX(), x);
    EXPECT_EQ(frame(), 40) << "frames still run while paused";
    Director::sharedDirector()->resume();
    // One more tick, not 31: paused frames are not made up for.
    stepFrames(1);
    EXPECT_EQ(ticks, 11);
    EXPECT_GT(mover->getPositionX(), x);
}

TEST_F(SchedulerTest, CallbacksMayChangeScheduleAndFreeTheirOwnNode) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    int doomedCalls = 0;
    // Removes (and so frees) its own node from inside the callback.
    doomed->schedule(
        [&, doomed](float) {
            ++doomedCalls;
            doomed->removeFromParentAndCleanup(true);
        },
        0, &doomedCalls);

    std::vector<int> calls;
    const char keyA = 0, keyB = 0;
    scene->schedule(
        [&](float) {
            calls.push_back(1);
            // The callback goes on after removing its own entry, so the scheduler must keep the
            // running callback and its captures alive until it returns.
            scene->unschedule(&keyA);  // itself
            scene->schedule([&](float) { calls.push_back(2); }, 0, &keyB);
        },
        0, &keyA);
    stepFrames(3);
    EXPECT_EQ(doomedCalls, 1);
    // The schedule added from a callback starts with the next frame.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(Director::sharedDirector()->getScheduler().count(), 1);
}

TEST_F(SchedulerTest, SchedulesOfNodesOutsideTheSceneWait) {
    Node* waiting = Node::create();
    // No parent owns the node while frames drain the pool, so the test holds it.
    waiting->retain();
    int fired = 0;
    waiting->schedule([&](float) { ++fired; }, 1.0f, &fired);
    stepFrames(120);
    EXPECT_EQ(fired, 0);
    scene->addChild(waiting);
    stepFrames(59);
    EXPECT_EQ(fired, 0) << "time outside the scene does not count";
    stepFrames(1);
    EXPECT_EQ(fired, 1);
    waiting->release();
}

TEST_F(SchedulerTest, ReplacingTheSceneFromATimerTakesEffectNextFrame) {
    engine::Scene* next = engine::Scene::create();
    next->retain();  // past the first frame's pool drain
    scene->schedule([&](float) { Director::sharedDirector()->replaceScene(next); }, 3.0f, &next);
    // Three seconds is frame 180: the timer has asked for the switch, but the old scene stays the
    // running one until frame 181.
    stepFrames(180);
    EXPECT_EQ(Director::sharedDirector()->getRunningScene(), scene);
    EXPECT_EQ(Director::sharedDirector()->getNextScene(), next);
    stepFrames(1);
    EXPECT_EQ(Director::sharedDirector()->getRunningScene(), next);
    EXPECT_EQ(Director::sharedDirector()->getScheduler().count(), 0)
        << "the old scene's timer went with it";
    next->release();
}

}  // namespace
