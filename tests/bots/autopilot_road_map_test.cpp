#include <gtest/gtest.h>

#include <algorithm>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "bots/Autopilot.h"
#include "scene/WorldScale.h"

namespace {

/// The road's height as the world itself gives it: the hill line under x, raised to the
/// nearest module edge a ray down from `ceiling` meets.
class WorldRoad final : public b2RayCastCallback {
  public:
    explicit WorldRoad(const mainSceneLayer& layer) : layer_(layer) {}

    float heightAt(float x, float ceiling) {
        const float hill = hillAt(x);
        const float floor = std::max(hill, 0.0f) - 1;
        if (ceiling <= floor)
            return hill;
        found_ = false;
        layer_.session.world->RayCast(this, toMetres(engine::Point(x, ceiling)),
                                      toMetres(engine::Point(x, floor)));
        return found_ ? std::max(hill, hit_ * ptmRatio) : hill;
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                        float fraction) override {
        if (fixture->GetBody() != layer_.session.bodies.module)
            return -1;
        hit_ = point.y;
        found_ = true;
        return fraction;
    }

  private:
    float hillAt(float x) const {
        const engine::Point* hill = layer_.session.hillVertices;
        const int last = layer_.session.hillVertexCount - 1;
        if (x <= hill[0].x)
            return hill[0].y;
        if (x >= hill[last].x)
            return hill[last].y;
        int lo = 0;
        while (hill[lo + 1].x <= x)
            ++lo;
        const engine::Point a = hill[lo];
        const engine::Point b = hill[lo + 1];
        if (a.y <= 0 && b.y <= 0)
            return -1e6f;
        const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0;
        return a.y + t * (b.y - a.y);
    }

    const mainSceneLayer& layer_;
    bool found_ = false;
    float hit_ = 0;
};

class AutopilotRoadMapTest : public GameLayerFixture, public ::testing::WithParamInterface<int> {};

// Along the whole level, looking from just above the road, from above a deck and from far up,
// walking forwards as the autopilot does and jumping back: the map answers to the bit as the
// world's ray casts do.
TEST_P(AutopilotRoadMapTest, ReadsTheRoadAsTheWorldsRayCastsDo) {
    const mainSceneLayer& layer = *startLevel(GetParam());
    ASSERT_NE(layer.session.bodies.module, nullptr);
    ASSERT_NE(layer.session.bodies.module->GetFixtureList(), nullptr);
    Autopilot::RoadMap map;
    const LevelSnapshot seen = layer.snapshot();
    map.build(seen);
    WorldRoad world(layer);
    int hint = -1;
    int raised = 0;
    for (float x = -40; x < layer.session.destinationX + 40; x += 1.37f) {
        const float road = world.heightAt(x, 1e4f);
        for (float above : {2.0f, 80.0f, 1e4f}) {
            const float ceiling = above < 1e4f ? std::max(road, 0.0f) + above : above;
            ASSERT_EQ(map.heightAt(seen, x, ceiling, hint), world.heightAt(x, ceiling))
                << "x " << x << ", ceiling " << ceiling;
        }
        int fresh = -1;
        ASSERT_EQ(map.heightAt(seen, x - 300, 1e4f, hint), world.heightAt(x - 300, 1e4f));
        ASSERT_EQ(map.heightAt(seen, x, 1e4f, fresh), road);
        raised += road > world.heightAt(x, -1e4f) ? 1 : 0;
    }
    // The modules were in the way somewhere, or the test proves nothing.
    EXPECT_GT(raised, 100);
}

INSTANTIATE_TEST_SUITE_P(LevelsWithModules, AutopilotRoadMapTest, ::testing::Values(16, 30, 50));

}  // namespace
