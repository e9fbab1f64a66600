/*
 * Checks what the layer of a numbered level builds from its data. The fixture's build() makes the
 * ground and the layer, hooks in a Recorder and then starts the build, during which the layer
 * reports its ground pieces and modules to the recorder. The tests compare those records, and the
 * hill points and destination left in the layer's session, with known numbers. Log lines show
 * whether the base class's createLevel and createModules ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "GameLayerFixture.h"
#include "app/GameScene.h"
#include "engine/Log.h"
#include "levels/LevelData.h"
#include "levels/LevelLayer.h"
#include "scene/LevelBuildObserver.h"
#include "scene/mainSceneGround.h"

namespace {

using engine::Point;
using engine::Size;

/// What a level hands to the builders.
struct Recorder : LevelBuildObserver {
    // Holds copies, since the arrays are handed over as bare pointers that may not outlive the
    // call.
    struct Piece {
        std::vector<b2Vec2> vertices;
        Size frame;
    };
    struct Module {
        std::vector<b2Vec2> vertices;
        Size frame;
        Point offset;
        int type;
        std::vector<Point> outline;
    };
    std::vector<Piece> pieces;
    std::vector<Module> modules;

    void groundPiece(const b2Vec2* vertices, int count, Size frameSize) override {
        pieces.push_back({{vertices, vertices + count}, frameSize});
    }
    // The outline has as many points as there are vertices, so one count serves both arrays.
    void module(const b2Vec2* vertices, int count, Size frameSize, Point offset, int type,
                const Point* outline) override {
        modules.push_back(
            {{vertices, vertices + count}, frameSize, offset, type, {outline, outline + count}});
    }
};

class LevelLayerTest : public GameLayerFixture {
  protected:
    // The narrow screen is the default; WideLevelTest passes the wide one.
    explicit LevelLayerTest(Size design = {480, 320}) : GameLayerFixture(design) {}

    /// Builds `level` the way the game scene does, outside any scene.
    mainSceneLayer* build(int level, Recorder* recorder = nullptr) {
        GameManager::sharedGameManager()->currentLevel = level;
        mainSceneGround* ground = mainSceneGround::create();
        mainSceneLayer* layer = createLevelLayer(level);
        EXPECT_NE(layer, nullptr);
        // A plain return, as ASSERT can not be used in a function that returns a value.
        if (!layer)
            return nullptr;
        // Must be set before initWithGround, which does the building; later, the pieces would
        // already have gone by unseen. Null means nobody is told. The layer gets only a pointer,
        // so the recorder must live through the build.
        layer->session.buildObserver = recorder;
        EXPECT_TRUE(layer->initWithGround(ground, level));
        return layer;
    }
};

TEST_F(LevelLayerTest, EveryLevelHasItsLayerNamedByItsData) {
    // Levels run from 1 to 50; the numbers just outside give null.
    EXPECT_EQ(createLevelLayer(0), nullptr);
    EXPECT_EQ(createLevelLayer(51), nullptr);
    for (int level = 1; level <= 50; ++level) {
        LevelLayer* layer = createLevelLayer(level);
        ASSERT_NE(layer, nullptr) << level;
        EXPECT_EQ(layer->data().number, level);
        EXPECT_STREQ(layer->name(), ("particleLevel" + std::to_string(level)).c_str());
        // Making a layer only ties it to its data: the hill points come with initWithGround.
        EXPECT_EQ(layer->session.hillVertexCount, 0) << "not built yet";
    }
}

TEST_F(LevelLayerTest, NoGameSceneForANumberWithoutALevel) {
    // A mark set beforehand: a refused number must not overwrite it.
    GameManager::sharedGameManager()->currentLevel = 7;
    for (int level : {0, 51}) {
        EXPECT_EQ(createScene(level), nullptr) << level;
        EXPECT_EQ(GameManager::sharedGameManager()->currentLevel, 7) << "the level played stays";
    }
    EXPECT_TRUE(engine::logContains("no level 51 to play"));
}

TEST_F(LevelLayerTest, LevelOneMatchesItsWorkedExample) {
    Recorder recorder;
    mainSceneLayer* layer = build(1, &recorder);
    ASSERT_EQ(recorder.pieces.size(), 5u);
    EXPECT_EQ(recorder.pieces[0].frame, Size(1000, 504));
    EXPECT_FLOAT_EQ(recorder.pieces[0].vertices[0].x, -15.5796875f);
    EXPECT_FLOAT_EQ(recorder.pieces[0].vertices[0].y, 0.4f);
    EXPECT_TRUE(recorder.modules.empty());
    EXPECT_EQ(layer->session.hillVertexCount, 171);
    EXPECT_FLOAT_EQ(layer->session.destinationX, 10020);
    EXPECT_NEAR(layer->session.hillVertices[0].x, 0, 1e-4);
    EXPECT_NEAR(layer->session.hillVertices[0].y, 397.2f, 1e-3);
    EXPECT_NEAR(layer->session.hillVertices[1].x, 2.9f, 1e-3);
    EXPECT_NEAR(layer->session.hillVertices[1].y, 397.2f, 1e-3);
    // Index 170 is the last of the 171 points. It closes the ground level at the destination: x is
    // 10020 and y is exactly that of the point before it.
    const Point last = layer->session.hillVertices[170];
    EXPECT_EQ(last, Point(10020, layer->session.hillVertices[169].y));
    EXPECT_EQ(layer->session.pendingGoodsCount, 8);
    // This level brings no modules of its own, so the base createModules runs and logs, while the
    // base createLevel must not be reached.
    EXPECT_TRUE(engine::logContains("mainscenelayer createmodules"));
    EXPECT_FALSE(engine::logContains("mainscenelayer createlevel"));
}

class WideLevelTest : public LevelLayerTest {
  protected:
    WideLevelTest() : LevelLayerTest({568, 320}) {}
};

TEST_F(WideLevelTest, LevelOneEndsAtTheSamePlaceOnTheWideScreen) {
    mainSceneLayer* layer = build(1);
    EXPECT_FLOAT_EQ(layer->session.destinationX, 10020);
    // The last point is found through the count, not at index 170, so the check holds even if the
    // wide screen gives another number of points.
    EXPECT_EQ(layer->session.hillVertices[layer->session.hillVertexCount - 1].x, 10020);
}

TEST_F(LevelLayerTest, LevelTenHasFourFullSizePiecesAndNoModules) {
    Recorder recorder;
    build(10, &recorder);
    ASSERT_EQ(recorder.pieces.size(), 4u);
    // The last piece is narrower than the others, so this checks the order as well as the sizes.
    const float widths[] = {800, 800, 800, 705};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recorder.pieces[i].frame.width, widths[i]) << i;
    EXPECT_TRUE(recorder.modules.empty());
}

TEST_F(LevelLayerTest, LevelSixteenHandsItsModuleHalved) {
    Recorder recorder;
    // The check at the end is for a line that must be absent, so nothing logged earlier may be
    // left to spoil it.
    engine::clearLog();
    build(16, &recorder);
    ASSERT_EQ(recorder.modules.size(), 1u);
    const Recorder::Module& module = recorder.modules[0];
    EXPECT_EQ(module.vertices.size(), 26u);
    // The height must keep its half point: no rounding to whole points on the way.
    EXPECT_EQ(module.frame, Size(1000, 489.5f));
    EXPECT_EQ(module.offset, Point(0, 0));
    EXPECT_EQ(module.type, 2);
    EXPECT_NEAR(module.outline[0].x, 580.2f, 1e-2);
    EXPECT_NEAR(module.outline[0].y, 386.1f, 1e-2);
    // A level with modules of its own does not fall back on the base createModules.
    EXPECT_FALSE(engine::logContains("mainscenelayer createmodules"));
}

TEST_F(LevelLayerTest, LevelFifteenKeepsTheBaseModules) {
    // Cleared so that the line found below can only come from this build.
    engine::clearLog();
    build(15);
    EXPECT_TRUE(engine::logContains("mainscenelayer createmodules"));
}

TEST_F(LevelLayerTest, BaseLayerOnlyLogs) {
    auto* layer = new mainSceneLayer();
    // Neither call needs a ground or an init: in the base class both leave a log line.
    layer->createLevel();
    layer->createModules();
    EXPECT_TRUE(engine::logContains("mainscenelayer createlevel"));
    EXPECT_TRUE(engine::logContains("mainscenelayer createmodules"));
    // Made with new and given to no scene, so the test must let go of it itself.
    layer->release();
}

}  // namespace
