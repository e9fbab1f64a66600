/*
 * Checks how held keys become the input a phone would give: up and down feed a tilt that changes
 * with time, right and left hold touches on the screen. A recorder layer in a running scene stores
 * what arrives. Tilt samples come from advance(), one per frame, while touches are sent straight
 * from set() and releaseAll(), so only the tilt test steps the controls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "host/runner/KeyboardControls.h"

namespace {

using engine::Director;

/// Keeps the tilt samples and the touches the controls send.
class ControlsRecorder : public engine::Layer {
  public:
    std::vector<double> tilts;
    std::vector<std::string> touches;
    // Runs parallel to touches: where[i] is the place of touches[i].
    std::vector<engine::Point> where;

    bool init() override {
        setTouchEnabled(true);
        setAccelerometerEnabled(true);
        return Layer::init();
    }
    void touchesBegan(const engine::TouchSet& t) override { note("down", t); }
    void touchesEnded(const engine::TouchSet& t) override { note("up", t); }
    void didAccelerate(const engine::Acceleration& a) override { tilts.push_back(a.x); }

  private:
    void note(const char* what, const engine::TouchSet& t) {
        touches.push_back(what + std::to_string(t[0]->getId()));
        where.push_back(t[0]->getLocation());
    }
};

class KeyboardControlsTest : public engine_test::EngineFixture {
  protected:
    KeyboardControlsTest() : EngineFixture({480, 320}, {960, 640}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        recorder = engine::createAutoreleased<ControlsRecorder>();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(recorder);
        Director::sharedDirector()->runWithScene(scene);
        // One frame lets the scene take over, so the recorder is listening before a test sends
        // anything.
        Director::sharedDirector()->mainLoop(1.0 / 60);
    }

    /// Runs `frames` frames of 1/60 s and returns the last tilt sent.
    double run(KeyboardControls& controls, int frames) {
        for (int i = 0; i < frames; ++i)
            controls.advance(1.0 / 60);
        // 99 means that no sample came at all, so silence can not pass for a level tilt.
        return recorder->tilts.empty() ? 99 : recorder->tilts.back();
    }

    ControlsRecorder* recorder = nullptr;
};

TEST_F(KeyboardControlsTest, TiltRampsWhileHeldAndFallsBackWhenLetGo) {
    const TiltRamp ramp;
    KeyboardControls controls(ramp);
    EXPECT_EQ(run(controls, 3), 0) << "level while no key is held, yet sampled every frame";
    EXPECT_EQ(recorder->tilts.size(), 3u);

    controls.set(DriveKey::down, true);
    EXPECT_DOUBLE_EQ(run(controls, 1), ramp.start) << "a tap turns the truck only a little";
    // rise is per second: after the first frame's jump to start, ten more frames add rise * 10 /
    // 60.
    EXPECT_NEAR(run(controls, 10), ramp.start + ramp.rise * 10 / 60, 1e-9);
    // Ten seconds more, enough to reach the limit, where the tilt stays.
    EXPECT_DOUBLE_EQ(run(controls, 600), ramp.limit);

    controls.set(DriveKey::down, false);
    EXPECT_NEAR(run(controls, 3), ramp.limit - ramp.fall * 0.05, 1e-9);
    EXPECT_EQ(run(controls, 60), 0) << "back to level, not past it";

    // Up tips the other way; the opposite key first brings a tilt back through level.
    controls.set(DriveKey::up, true);
    EXPECT_DOUBLE_EQ(run(controls, 1), -ramp.start);
    run(controls, 600);
    controls.set(DriveKey::up, false);
    controls.set(DriveKey::down, true);
    // Six frames are 0.1 s, counted at the fall rate: while the old tilt is being undone, the
    // opposite key does not use rise.
    EXPECT_NEAR(run(controls, 6), -ramp.limit + ramp.fall * 0.1, 1e-9);
    EXPECT_NEAR(run(controls, 3), 0, 1e-9);
    const double turned = run(controls, 2);
    // Rounding may leave a trace of the old tilt after those nine frames, so the new one may have
    // had one frame or two: start, or start + rise / 60.
    EXPECT_GT(turned, 0);
    EXPECT_LE(turned, ramp.start + ramp.rise / 60 + 1e-9);

    // Both held are no tilt at all.
    controls.set(DriveKey::up, true);
    EXPECT_EQ(run(controls, 60), 0);
}

TEST_F(KeyboardControlsTest, DriveKeysHoldAFingerOnTheirHalf) {
    KeyboardControls controls;
    controls.set(DriveKey::right, true);
    controls.set(DriveKey::right, true);  // a repeat is no second finger
    controls.set(DriveKey::left, true);
    controls.set(DriveKey::right, false);
    // The right finger is already up, so this lifts the left one alone, and the second call finds
    // nothing to lift.
    controls.releaseAll();
    controls.releaseAll();
    const std::string right = std::to_string(KeyboardControls::rightTouchId);
    const std::string left = std::to_string(KeyboardControls::leftTouchId);
    EXPECT_EQ(recorder->touches,
              (std::vector<std::string>{"down" + right, "down" + left, "up" + right, "up" + left}));
    // The middle of each half, in points of the 480 x 320 screen.
    ASSERT_EQ(recorder->where.size(), 4u);
    // Three quarters and one quarter of the width, half the height: 480 * 3 / 4 = 360, 480 / 4 =
    // 120, 320 / 2 = 160. The up is sent from the place of its down.
    EXPECT_EQ(recorder->where[0], engine::Point(360, 160));
    EXPECT_EQ(recorder->where[1], engine::Point(120, 160));
    EXPECT_EQ(recorder->where[2], engine::Point(360, 160));
    EXPECT_TRUE(recorder->tilts.empty()) << "Right and Left never tilt";
}

}  // namespace
