#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/GameState.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scene/Truck.h"
#include "scene/littleExplosion.h"

using engine::Point;

namespace {

constexpr Point start = {120, 200};

class TruckTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameState::resetForTests();
        scene = engine::Scene::create();
        engine::Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override {
        world.reset();
        GameState::resetForTests();
        EngineFixture::TearDown();
    }

    /// A truck for the given profile choice, added with its wheels to the running scene.
    Truck* build(int activeTruck, int activeWheel) {
        GameState::sharedGameState()->activeTruck = activeTruck;
        GameState::sharedGameState()->activeWheel = activeWheel;
        Truck* truck = Truck::create();
        EXPECT_TRUE(truck->initWithWorld(world.get(), start));
        scene->addChild(truck);
        scene->addChild(truck->leftWheel);
        scene->addChild(truck->rightWheel);
        return truck;
    }

    int effectsPlayed(const char* file) const {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
            n += call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file;
        }
        return n;
    }

    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -10));
    engine::Scene* scene = nullptr;
};

struct ChassisParts {
    std::vector<b2EdgeShape*> edges;
    std::vector<b2PolygonShape*> polygons;  ///< in creation order: rear, then cab
};

ChassisParts partsOf(b2Body* body) {
    ChassisParts parts;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Filter& filter = f->GetFilterData();
        EXPECT_EQ(filter.groupIndex, -1);
        EXPECT_EQ(filter.categoryBits, 0x0002);
        EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f);
        if (f->GetType() == b2Shape::e_edge) {
            parts.edges.push_back(static_cast<b2EdgeShape*>(f->GetShape()));
        } else if (f->GetType() == b2Shape::e_polygon) {
            // The body lists its fixtures newest first.
            parts.polygons.insert(parts.polygons.begin(),
                                  static_cast<b2PolygonShape*>(f->GetShape()));
        }
    }
    return parts;
}

TEST_F(TruckTest, ProfileChoosesPicturesShapeAndBrakeLight) {
    struct Case {
        int activeTruck, activeWheel;
        const char* truckPicture;
        const char* wheelPicture;
        int bedEdges, cabCorners;
        Point firstBedPoint;  ///< points
        Point rearLight;
    };
    const Case cases[] = {
        {5, 7, "truck6.png", "wheel.png", 4, 5, {-71.8f, 46.4f}, {18, 62}},
        {9, -1, "truck.png", "wheel.png", 3, 4, {-71.4f, 39.2f}, {18, 50}},
        {6, 3, "truck7.png", "wheel4.png", 4, 6, {-65.8f, 43.2f}, {14, 48}},
        {3, 6, "truck4.png", "wheel7.png", 3, 5, {-52.9f, 42.3f}, {6, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.truckPicture);
        Truck* truck = build(c.activeTruck, c.activeWheel);
        EXPECT_EQ(truck->getTexture()->name(), c.truckPicture);
        EXPECT_EQ(truck->leftWheel->getTexture()->name(), c.wheelPicture);
        EXPECT_EQ(truck->rightWheel->getTexture()->name(), c.wheelPicture);
        ASSERT_NE(truck->rearLight, nullptr);
        EXPECT_EQ(truck->rearLight->getPosition(), c.rearLight);
        EXPECT_FALSE(truck->rearLight->isVisible());

        EXPECT_EQ(truck->body->GetUserData().pointer, reinterpret_cast<uintptr_t>(truck));
        const ChassisParts parts = partsOf(truck->body);
        ASSERT_EQ(int(parts.edges.size()), c.bedEdges);
        ASSERT_EQ(parts.polygons.size(), 2u);
        EXPECT_EQ(parts.polygons[1]->m_count, c.cabCorners);
        bool foundFirst = false;
        for (const b2EdgeShape* edge : parts.edges) {
            foundFirst |=
                edge->m_vertex1 == b2Vec2(c.firstBedPoint.x / 32.0f, c.firstBedPoint.y / 32.0f);
        }
        EXPECT_TRUE(foundFirst);
        scene->removeChild(truck->leftWheel);
        scene->removeChild(truck->rightWheel);
        scene->removeChild(truck);
    }
}

TEST_F(TruckTest, WheelsHangOnSprungMotorisedJoints) {
    Truck* truck = build(0, 0);
    const b2Vec2 chassis = truck->body->GetPosition();
    // Half the wheel picture's width.
    const float radius = truck->leftWheel->getContentSize().width / 64.0f;
    for (b2Body* wheel : {truck->leftWheelBody, truck->rightWheelBody}) {
        ASSERT_NE(wheel, nullptr);
        EXPECT_FLOAT_EQ(wheel->GetFixtureList()->GetShape()->m_radius, radius);
        EXPECT_FLOAT_EQ(wheel->GetFixtureList()->GetDensity(), 0.8f);
        EXPECT_EQ(wheel->GetFixtureList()->GetFilterData().groupIndex, -1);
    }
    EXPECT_EQ(truck->leftWheel->body, truck->leftWheelBody);
    EXPECT_EQ(truck->leftWheelBody->GetUserData().pointer,
              reinterpret_cast<uintptr_t>(truck->leftWheel));
    EXPECT_FLOAT_EQ(truck->leftWheelBody->GetPosition().x - chassis.x, -1.25f);
    EXPECT_FLOAT_EQ(truck->rightWheelBody->GetPosition().x - chassis.x, 1.25f);
    EXPECT_FLOAT_EQ(truck->rightWheelBody->GetPosition().y - chassis.y, -0.8125f);

    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, 8.0f, 0.7f, truck->body, truck->leftWheelBody);
    for (b2WheelJoint* joint : {truck->leftJoint, truck->rightJoint}) {
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->GetBodyA(), truck->body);
        EXPECT_TRUE(joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 50);
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 0);
        EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
        EXPECT_FLOAT_EQ(joint->GetDamping(), damping);
        EXPECT_EQ(joint->GetLocalAxisA(), b2Vec2(0, 1));
        EXPECT_FALSE(joint->GetCollideConnected());
    }
    truck->setMotorSpeed(-3);
    EXPECT_FLOAT_EQ(truck->getMotorSpeed(), -3);
    EXPECT_FLOAT_EQ(truck->rightJoint->GetMotorSpeed(), -3);
}

TEST_F(TruckTest, WreckedPastVerticalOrBelowTheWorld) {
    struct Case {
        const char* what;
        float angle;
        float y;
        bool wrecked;
    };
    const Case cases[] = {
        {"upright", 0, start.y, false},
        {"exactly vertical", b2_pi / 2, start.y, false},
        {"vertical the other way", -b2_pi / 2, start.y, false},
        {"just past vertical", b2_pi / 2 + 1e-3f, start.y, true},
        {"on its back", -2, start.y, true},
        {"rolled a full turn", 2 * b2_pi, start.y, true},
        {"fell out of the world", 0, -1, true},
    };
    for (const Case& c : cases) {
        Truck* truck = build(0, 0);
        truck->body->SetTransform(truck->body->GetPosition(), c.angle);
        truck->setPosition(start.x, c.y);
        truck->updateStateWithDeltaTime(1.0f / 60);
        EXPECT_EQ(truck->destroyed(), c.wrecked) << c.what;
    }
}

TEST_F(TruckTest, WreckHappensOnce) {
    Truck* truck = build(0, 0);
    truck->body->SetTransform(truck->body->GetPosition(), -2);
    for (int frame = 0; frame < 3; ++frame) {
        truck->updateStateWithDeltaTime(1.0f / 60);
        stepFrames(1);
    }
    EXPECT_TRUE(truck->destroyed());
    EXPECT_EQ(truck->leftJoint, nullptr);
    EXPECT_EQ(truck->rightJoint, nullptr);
    EXPECT_EQ(world->GetJointCount(), 0);
    EXPECT_EQ(effectsPlayed("expose.mp3"), 1);
    const std::vector<littleExplosion*> bursts = engine_test::collectNodes<littleExplosion>(truck);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0], truck->explosion);
    EXPECT_EQ(bursts[0]->getTotalParticles(), 50);
    const engine::Size picture = truck->getContentSize();
    EXPECT_EQ(bursts[0]->getPosition(), Point(picture.width / 2, picture.height / 2));

    truck->setMotorSpeed(5);
    EXPECT_FLOAT_EQ(truck->getMotorSpeed(), 0);
}

TEST_F(TruckTest, LightGoesOutHalfASecondAfterTheFirstBrake) {
    Truck* truck = build(0, 0);
    truck->brakeWithLight();
    stepFrames(18);  // 0.3 s
    truck->brakeWithLight();
    stepFrames(11);  // 0.483 s after the first
    EXPECT_TRUE(truck->rearLight->isVisible());
    stepFrames(3);  // past 0.5 s
    EXPECT_FALSE(truck->rearLight->isVisible());
    stepFrames(30);
    EXPECT_FALSE(truck->rearLight->isVisible());
}

TEST_F(TruckTest, DirtSprayIsMadeOnceAndRestarted) {
    Truck* truck = build(0, 0);
    truck->showDirty();
    engine::ParticleSystemQuad* dirt = truck->dirt;
    ASSERT_NE(dirt, nullptr);
    EXPECT_EQ(dirt->getParent(), truck);
    EXPECT_EQ(dirt->getPosition(), Point(8, 0));
    EXPECT_EQ(dirt->startColor, engine::Color4F({0, 0, 0, 0}));
    stepFrames(30);
    EXPECT_GT(dirt->getParticleCount(), 0);

    truck->showDirty();
    EXPECT_EQ(truck->dirt, dirt);
    EXPECT_EQ(dirt->getParticleCount(), 0);
    EXPECT_TRUE(dirt->isActive());
    EXPECT_EQ(engine_test::collectNodes<engine::ParticleSystemQuad>(truck).size(), 1u);
}

TEST_F(TruckTest, StopKeepsTheSpin) {
    Truck* truck = build(0, 0);
    for (b2Body* body : {truck->body, truck->leftWheelBody, truck->rightWheelBody}) {
        body->SetLinearVelocity(b2Vec2(3, -1));
        body->SetAngularVelocity(2.5f);
    }
    truck->stopTruck();
    for (b2Body* body : {truck->body, truck->leftWheelBody, truck->rightWheelBody}) {
        EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0));
        EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 2.5f);
    }
}

TEST_F(TruckTest, MissingPictureBuildsNothing) {
    GameState::sharedGameState()->activeTruck = 0;
    engine::FileUtils::shared().setAssetDirectory(dataDir());
    Truck* truck = Truck::create();
    EXPECT_FALSE(truck->initWithWorld(world.get(), start));
    engine::FileUtils::shared().setAssetDirectory("");
    EXPECT_EQ(world->GetBodyCount(), 0);
    EXPECT_EQ(truck->leftWheel, nullptr);
    EXPECT_EQ(truck->rearLight, nullptr);
}

}  // namespace
