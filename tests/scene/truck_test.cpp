/*
 * Tests the truck in its two halves: the Truck node with its pictures, light and particle effects,
 * and TruckBodies with the Box2D chassis, wheels and joints. The fixture joins them: the profile
 * chosen in the shared GameState shapes the node, the node describes its bodies, those are built
 * in the fixture's own world, and showBodies links them back to the sprites. Physics tests then
 * act on parts and display tests on the truck. None of them steps the world, so bodies stay where
 * they were built.
 */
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

// In points; body positions are compared in metres, 32 points each.
constexpr Point start = {120, 200};

// Supplies a running scene, a separate physics world and a build helper, and puts the shared game
// state back before and after each test.
class TruckTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // GameState is shared by the whole process, so a truck or wheel chosen by an earlier test
        // would otherwise carry over.
        GameState::resetForTests();
        scene = engine::Scene::create();
        engine::Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override {
        // Destroying the world frees its bodies and joints, so the pointers in parts and in the
        // sprites must not be used after this. It goes before the base class takes the engine
        // down.
        world.reset();
        GameState::resetForTests();
        EngineFixture::TearDown();
    }

    /// A truck for the given profile choice, added with its wheels to the running scene, its
    /// bodies in `parts` carrying its sprites as user data.
    Truck* build(int activeTruck, int activeWheel) {
        // The choice has to be in place before the truck is initialised, as initWithProfile is
        // given nothing but the position.
        GameState::sharedGameState()->activeTruck = activeTruck;
        GameState::sharedGameState()->activeWheel = activeWheel;
        Truck* truck = Truck::create();
        // Non-fatal, because this helper returns a value and gtest's ASSERT macros need a void
        // function.
        EXPECT_TRUE(truck->initWithProfile(start));
        TruckBuild made = truck->bodyBuild();
        // User data goes into the description before build, which creates the bodies from it; it
        // lets a body be traced back to its sprite.
        made.chassisData = reinterpret_cast<uintptr_t>(truck);
        made.leftWheelData = reinterpret_cast<uintptr_t>(truck->leftWheel);
        made.rightWheelData = reinterpret_cast<uintptr_t>(truck->rightWheel);
        // Starts from empty handles, so that nothing from a previous build in the same test is
        // left in them.
        parts = TruckBodies();
        parts.build(*world, made);
        truck->showBodies(parts);
        scene->addChild(truck);
        // The wheels are siblings of the truck, not its children, so removing the truck does not
        // remove them.
        scene->addChild(truck->leftWheel);
        scene->addChild(truck->rightWheel);
        return truck;
    }

    // Counts exact matches of the file name in the audio engine's call log; each comparison adds 0
    // or 1.
    int effectsPlayed(const char* file) const {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
            n += call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file;
        }
        return n;
    }

    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -10));
    TruckBodies parts;
    engine::Scene* scene = nullptr;
};

// Chassis shapes sorted by kind. The pointers belong to the body's fixtures and are valid only
// while those exist.
struct ChassisParts {
    std::vector<b2EdgeShape*> edges;
    std::vector<b2PolygonShape*> polygons;  ///< in creation order: rear, then cab
};

ChassisParts partsOf(b2Body* body) {
    ChassisParts parts;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Filter& filter = f->GetFilterData();
        // Box2D never lets fixtures with the same negative group collide. The wheels use -1 too,
        // so chassis and wheels pass through each other.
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

// Picture numbers are one above the index, and index 0 has no number: truck 5 shows truck6.png.
// Indices outside the range, such as truck 9 or wheels 7 and -1, fall back on the unnumbered
// picture.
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
        const ChassisParts chassis = partsOf(truck->body);
        ASSERT_EQ(int(chassis.edges.size()), c.bedEdges);
        // Fatal, as polygons[1], the cab, is read next.
        ASSERT_EQ(chassis.polygons.size(), 2u);
        EXPECT_EQ(chassis.polygons[1]->m_count, c.cabCorners);
        // The edges were collected newest first, so the bed's first point is looked for among all
        // of them instead of at a fixed index.
        bool foundFirst = false;
        for (const b2EdgeShape* edge : chassis.edges) {
            foundFirst |=
                edge->m_vertex1 == b2Vec2(c.firstBedPoint.x / 32.0f, c.firstBedPoint.y / 32.0f);
        }
        EXPECT_TRUE(foundFirst);
        // Clears the scene for the next case. The truck goes last because its wheels are reached
        // through it.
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
    for (b2Body* wheel : {parts.leftWheel, parts.rightWheel}) {
        ASSERT_NE(wheel, nullptr);
        EXPECT_FLOAT_EQ(wheel->GetFixtureList()->GetShape()->m_radius, radius);
        EXPECT_FLOAT_EQ(wheel->GetFixtureList()->GetDensity(), 0.8f);
        EXPECT_EQ(wheel->GetFixtureList()->GetFilterData().groupIndex, -1);
    }
    EXPECT_EQ(truck->body, parts.chassis);
    EXPECT_EQ(truck->leftWheel->body, parts.leftWheel);
    EXPECT_EQ(truck->rightWheel->body, parts.rightWheel);
    EXPECT_EQ(parts.leftWheel->GetUserData().pointer,
              reinterpret_cast<uintptr_t>(truck->leftWheel));
    EXPECT_EQ(truck->leftWheel->getPosition(), Point(start.x - 40, start.y - 26));
    // The wheel offsets in metres: 40 / 32 = 1.25 to either side and 26 / 32 = 0.8125 down.
    EXPECT_FLOAT_EQ(parts.leftWheel->GetPosition().x - chassis.x, -1.25f);
    EXPECT_FLOAT_EQ(parts.rightWheel->GetPosition().x - chassis.x, 1.25f);
    EXPECT_FLOAT_EQ(parts.rightWheel->GetPosition().y - chassis.y, -0.8125f);

    float stiffness = 0, damping = 0;
    // Turns 8 Hz and a damping ratio of 0.7 into spring constants, using the masses of both
    // bodies. One result serves both joints because the wheels have the same radius and density,
    // and so the same mass.
    b2LinearStiffness(stiffness, damping, 8.0f, 0.7f, parts.chassis, parts.leftWheel);
    for (b2WheelJoint* joint : {parts.leftJoint, parts.rightJoint}) {
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->GetBodyA(), truck->body);
        EXPECT_TRUE(joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 50);
        // An enabled motor at speed 0 works as a brake, resisting wheel spin with a torque of up
        // to 50.
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 0);
        EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
        EXPECT_FLOAT_EQ(joint->GetDamping(), damping);
        // The suspension travels along the chassis's own vertical axis, so it tilts with the
        // truck.
        EXPECT_EQ(joint->GetLocalAxisA(), b2Vec2(0, 1));
        EXPECT_FALSE(joint->GetCollideConnected());
    }
    parts.setMotorSpeed(-3);
    EXPECT_FLOAT_EQ(parts.motorSpeed(), -3);
    // Read from the joint itself, to show that the speed reaches both wheels and not just the one
    // motorSpeed reports.
    EXPECT_FLOAT_EQ(parts.rightJoint->GetMotorSpeed(), -3);
}

// Only the first wreck returns true, so a caller can tie one-off effects to it. The joints are
// destroyed in the world and their handles cleared.
TEST_F(TruckTest, AWreckTakesTheJointsApartOnceAndStopsTheMotors) {
    build(0, 0);
    EXPECT_FALSE(parts.wrecked());
    EXPECT_TRUE(parts.wreck());
    EXPECT_FALSE(parts.wreck()) << "a wrecked truck is wrecked once";
    EXPECT_TRUE(parts.wrecked());
    EXPECT_EQ(parts.leftJoint, nullptr);
    EXPECT_EQ(parts.rightJoint, nullptr);
    EXPECT_EQ(world->GetJointCount(), 0);
    // With both joints gone this has to be ignored rather than reach through a null handle, and
    // the speed reads as 0.
    parts.setMotorSpeed(5);
    EXPECT_FLOAT_EQ(parts.motorSpeed(), 0);
}

TEST_F(TruckTest, TheWreckShowsOneExplosionAtThePictureCentre) {
    Truck* truck = build(0, 0);
    // Only the display half is used here: the joints stay intact, as showWreck is separate from
    // TruckBodies::wreck.
    truck->showWreck();
    stepFrames(1);
    EXPECT_EQ(effectsPlayed("expose.mp3"), 1);
    const std::vector<littleExplosion*> bursts = engine_test::collectNodes<littleExplosion>(truck);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0], truck->explosion);
    EXPECT_EQ(bursts[0]->getTotalParticles(), 50);
    const engine::Size picture = truck->getContentSize();
    // The explosion is found below the truck and placed in the truck's own coordinates, so half
    // the picture size is its centre.
    EXPECT_EQ(bursts[0]->getPosition(), Point(picture.width / 2, picture.height / 2));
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
    // Lets particles build up first; without them, the count of 0 after the restart would prove
    // nothing.
    stepFrames(30);
    EXPECT_GT(dirt->getParticleCount(), 0);

    truck->showDirty();
    // The second call reuses the same emitter: its old particles are dropped and it emits again,
    // with no second system added to the truck.
    EXPECT_EQ(truck->dirt, dirt);
    EXPECT_EQ(dirt->getParticleCount(), 0);
    EXPECT_TRUE(dirt->isActive());
    EXPECT_EQ(engine_test::collectNodes<engine::ParticleSystemQuad>(truck).size(), 1u);
}

// Stopping clears the linear velocity of the chassis and both wheels but leaves their angular
// velocity alone, so a tumbling truck keeps turning on the spot.
TEST_F(TruckTest, StopKeepsTheSpin) {
    build(0, 0);
    for (b2Body* body : {parts.chassis, parts.leftWheel, parts.rightWheel}) {
        body->SetLinearVelocity(b2Vec2(3, -1));
        body->SetAngularVelocity(2.5f);
    }
    parts.stop();
    for (b2Body* body : {parts.chassis, parts.leftWheel, parts.rightWheel}) {
        EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0));
        EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 2.5f);
    }
}

TEST_F(TruckTest, MissingPictureBuildsNothing) {
    GameState::sharedGameState()->activeTruck = 0;
    // Points the shared file lookup at a directory without the truck's picture. The build helper
    // is not used, since it expects initialisation to succeed.
    engine::FileUtils::shared().setAssetDirectory(dataDir());
    Truck* truck = Truck::create();
    EXPECT_FALSE(truck->initWithProfile(start));
    // Put back before the remaining checks, because the lookup is shared with later tests. The
    // check above is non-fatal, so this line is reached even when it fails.
    engine::FileUtils::shared().setAssetDirectory("");
    // A failed initialisation leaves no half-made truck: neither wheels nor light have been
    // created.
    EXPECT_EQ(truck->leftWheel, nullptr);
    EXPECT_EQ(truck->rearLight, nullptr);
}

}  // namespace
