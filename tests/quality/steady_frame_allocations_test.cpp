// Frames that repeat what an earlier frame did allocate nothing: the brake light, the banner's
// slides and the audio records reuse what their first use made. Counted with the allocator
// that replaces operator new in this executable.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>

#include "CountingAllocator.h"
#include "ScreenTest.h"
#include "engine/AudioEngine.h"
#include "engine/KeptRecords.h"
#include "engine/Scene.h"
#include "menus/adLayer.h"
#include "scene/Truck.h"

namespace {

template <class Work>
long allocationsDuring(Work work) {
    const long before = threadAllocationCount();
    work();
    return threadAllocationCount() - before;
}

class SteadyFrameAllocationsTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override {
        engine::Director::sharedDirector()->purge();
        ScreenTest::TearDown();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SteadyFrameAllocationsTest, BrakingAgainAllocatesNothingAndKeepsTheLightsTiming) {
    Truck* truck = Truck::create();
    ASSERT_TRUE(truck->initWithProfile({120, 200}));
    scene->addChild(truck);
    // The first presses make the timers: one alone, then two that overlap.
    truck->brakeWithLight();
    stepFrames(18);
    truck->brakeWithLight();
    stepFrames(40);

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        bool litBeforeTheFirstEnds = false;
        const long made = allocationsDuring([&] {
            truck->brakeWithLight();
            stepFrames(18);  // 0.3 s
            truck->brakeWithLight();
            stepFrames(11);  // 0.483 s after the first press
            litBeforeTheFirstEnds = truck->rearLight->isVisible();
            stepFrames(3);  // past 0.5 s: the first timer puts it out
        });
        EXPECT_EQ(made, 0);
        EXPECT_TRUE(litBeforeTheFirstEnds);
        EXPECT_FALSE(truck->rearLight->isVisible());
        stepFrames(30);
    }
}

TEST_F(SteadyFrameAllocationsTest, TheBannersSlidesAllocateNothingAfterTheFirstRound) {
    adLayer* strip = adLayer::create();
    ASSERT_NE(strip, nullptr);
    scene->addChild(strip);
    stepFrames(60 * 25);  // up at 10 s, down at 20 s

    const float up = winSize().height * 0.15f;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        float yUp = -1, yDown = -1;
        const long made = allocationsDuring([&] {
            stepFrames(60 * 10);
            yUp = strip->getPositionY();
            stepFrames(60 * 10);
            yDown = strip->getPositionY();
        });
        EXPECT_EQ(made, 0);
        EXPECT_FLOAT_EQ(yUp, up);
        EXPECT_FLOAT_EQ(yDown, 0);
    }
}

TEST_F(SteadyFrameAllocationsTest, KeptAudioRecordsDoNotGrowInTheFrame) {
    ASSERT_TRUE(engine::recordsKept());
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.playEffect("brake.mp3");
    const long made = allocationsDuring([&] {
        for (int i = 0; i < 2000; ++i)
            audio.playEffect("brake.mp3");
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(audio.calls().size(), 2001u);
}

}  // namespace
