/*
 * Plays back a short recorded run and checks the pose shown at a given time and the number of draw
 * calls it costs. The poses are packed by the writer into bytes, copied into a replay and handed
 * to the ghost, which is then asked for times between, at and after them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "data/ReplayPoses.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scene/GhostTruck.h"

namespace {

/// A best run of two poses, the truck 100 points further on in the second.
Replay twoPoses() {
    ReplayPoseWriter writer;
    writer.reserve(2);
    for (float x : {200.0f, 300.0f}) {
        GhostPose pose;
        pose.x = x;
        pose.y = 100;
        pose.wheelX[0] = x - 30;
        pose.wheelX[1] = x + 30;
        pose.wheelY[0] = pose.wheelY[1] = 80;
        writer.add(pose);
    }
    Replay replay;
    // Copies the packed bytes, because the writer and its buffer end with this function.
    replay.poses.assign(writer.bytes(), writer.bytes() + writer.size());
    replay.poseCount = writer.count();
    replay.splits[1] = 41.5f;
    return replay;
}

class GhostTruckTest : public engine_test::EngineFixture {
  protected:
    GhostTruckTest() : EngineFixture({568, 320}) {}
};

}  // namespace

TEST_F(GhostTruckTest, DrivesTheRecordedPosesInTwoDrawCalls) {
    GhostTruck* ghost = GhostTruck::create(twoPoses());
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->splits()[1], 41.5f);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ghost);
    engine::Director::sharedDirector()->runWithScene(scene);

    // Half a pose interval lies midway between the two poses, so x is (200 + 300) / 2 = 250.
    ghost->showAt(0.5f * replayPoses::poseSeconds);
    EXPECT_NEAR(ghost->pose().x, 250, 0.5);
    EXPECT_NEAR(ghost->pose().wheelX[1], 280, 1);
    // A time far past the recording holds the last pose instead of running on.
    ghost->showAt(100);
    EXPECT_NEAR(ghost->pose().x, 300, 0.5);

    stepFrames(2);
    // The chassis, then both wheels batched on their shared picture.
    EXPECT_LE(renderer().drawCallsLastFrame(), 2);
    EXPECT_GE(renderer().drawCallsLastFrame(), 1);
}

TEST_F(GhostTruckTest, ABestRunWithoutPosesHasNoGhost) {
    Replay replay = twoPoses();
    replay.poseCount = 0;
    replay.poses.clear();
    EXPECT_EQ(GhostTruck::create(replay), nullptr);
}
