// Terrain modules (extra solid ground with a closed outline) and the objects placed along the
// hill line: rewards, trees and the start, stop and destination pictures.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <box2d/box2d.h>

#include "data/WordPictures.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "scene/FilledPolygon.h"
#include "scene/LevelBuildObserver.h"
#include "scene/ObjectTags.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneLayer.h"

namespace {

// "With a chance of one in n", one draw per test.
bool oneIn(long n) {
    // `n` must be at least 2: with 1 the remainder is always 0 and the test can't pass.
    return lrand48() % n == 1;
}

// Rewards sit 16, 32 or 48 points above their spot.
float rewardLift(long r) {
    return static_cast<float>((r % 3) + 1) * 32 / 2;
}

}  // namespace

// The result is the `n` for `oneIn`, so a smaller value means more big rewards: 100 at level 1, 80
// at level 30. Whole-number division makes it change only every third level.
int mainSceneLayer::bigRewardOdds(int level) {
    return (50 - level / 3) * 2;
}

// Needs `session.bodies.module` to exist, since every side becomes an edge on that one body. The
// random draws happen side by side with the edges, and how many are made depends on earlier
// results, so reordering them changes the layout a given seed produces.
void mainSceneLayer::addDynamicModule(const b2Vec2* vertices, int count, engine::Size frameSize,
                                      engine::Point offset, int type) {
    b2EdgeShape edge;
    // The definition keeps a pointer to `edge`, so one definition serves all sides: each pass
    // reshapes `edge` and `CreateFixture` clones it.
    const b2FixtureDef fixture = session.groundEdgeFixture(&edge);

    std::vector<engine::Point> outline(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Stretching comes last and so scales the offset too. A vertex at x = 0 in a frame 200
        // wide, with offset 1000 and stretch 1.5, lands at (0 + 100 + 1000) * 1.5 = 1650.
        outline[i] = engine::Point(
            (vertices[i].x * ptmRatio + frameSize.width / 2 + offset.x) * session.stretchX,
            (vertices[i].y * ptmRatio + frameSize.height / 2 + offset.y) * session.stretchY);
    }
    if (session.buildObserver) {
        session.buildObserver->module(vertices, count, frameSize, offset, type, outline.data());
    }
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = toMetres(outline[i]);
        // The remainder joins the last point back to the first, which closes the outline.
        const b2Vec2 b = toMetres(outline[(i + 1) % count]);
        edge.SetTwoSided(a, b);
        session.bodies.module->CreateFixture(&fixture);
        // Only top sides (running right on a clockwise outline) longer than a metre get
        // trees and coins.
        if ((b.x - a.x) * ptmRatio <= 32)
            continue;
        const engine::Point middle = toPoints(a + b) * 0.5f;
        if (oneIn(16)) {
            const int number = static_cast<int>(lrand48() % 8) + 8;
            plantTree(middle, number);
        }
        const engine::Point spot(middle.x, middle.y + rewardLift(lrand48()));
        if (oneIn(16)) {
            addReward(spot, 1);
        } else if (oneIn(bigRewardOdds(session.level))) {
            // Tried only when the first test failed, so a side gets one reward at most.
            addReward(spot, 2);
        }
    }

    char file[32];
    std::snprintf(file, sizeof file, "terrain%d.png", type);
    engine::Texture2D* texture = engine::TextureCache::sharedTextureCache()->addImage(file);
    FilledPolygon* polygon = FilledPolygon::create();
    // Has to come before `initWithPoints`, which builds the border only when this is set.
    polygon->borderEnabled = true;
    polygon->initWithPoints(outline.data(), count, texture);
    addChild(polygon, -1);
}

void mainSceneLayer::plantTree(engine::Point position, int number) {
    // Drawn either far back among the signs or just behind the ground fill.
    const int z = lrand48() % 2 == 1 ? -20 : -5;
    char file[32];
    std::snprintf(file, sizeof file, "tree%d.png", number);
    engine::Sprite* tree = engine::Sprite::create(file);
    if (!tree)
        return;
    // Anchored a little above its foot, which sinks into the fill drawn over it.
    tree->setAnchorPoint(engine::Point(0.5f, 0.1f));
    tree->setPosition(position);
    tree->setTag(decorationTag);
    addChild(tree, z);
}

// Reads the first and last hill points, so the hill line and `destinationX` must be final before
// this call.
void mainSceneLayer::insertStaticGroundObjects() {
    int placed = 0;
    const int bigOdds = bigRewardOdds(session.level);
    for (int i = 1; i < session.hillVertexCount; ++i) {
        const engine::Point a = session.hillVertices[i - 1];
        const engine::Point b = session.hillVertices[i];
        if (!(a.x < b.x && (b.y > 0 || a.y > 0)))
            continue;
        // One spot per full 32 points: a segment 100 wide gives n = 3 and steps of about 33.3.
        // Shorter segments give 0 and are skipped, which also keeps the division below from
        // dividing by zero.
        const int n = static_cast<int>(std::fabs(b.x - a.x) / 32);
        if (n < 1)
            continue;
        const engine::Point step((b.x - a.x) / n, (b.y - a.y) / n);
        // Stops short of `b`, which is the first sample of the next segment if that one qualifies.
        for (int k = 0; k < n; ++k) {
            const long r = lrand48();
            const engine::Point sample = a + step * static_cast<float>(k);
            // The reward sits 32 points to the right of the sample but takes its height from the
            // sample itself.
            const engine::Point spot(sample.x + 32, sample.y + rewardLift(r));
            if (oneIn(16)) {
                addReward(spot, 1);
                ++placed;
            } else if (oneIn(bigOdds)) {
                addReward(spot, 2);
                ++placed;
            }
            // Tested apart from the reward, so one spot can get both.
            if (oneIn(16)) {
                const int number = static_cast<int>(lrand48() % 18) + 1;
                plantTree(sample, number);
                ++placed;
            }
        }
    }

    const float winWidth = engine::Director::sharedDirector()->getWinSize().width;
    const float endHeight = session.hillVertices[session.hillVertexCount - 1].y;
    if (engine::Sprite* go = engine::Sprite::create(wordPicture("go.png"))) {
        go->setAnchorPoint(engine::Point(0, 0));
        go->setPosition(winWidth * 0.43f, session.hillVertices[0].y);
        addChild(go, -20);
    }
    if (engine::Sprite* destination = engine::Sprite::create(wordPicture("dest_bg.png"))) {
        destination->setAnchorPoint(engine::Point(1, 0));
        destination->setPosition(session.destinationX, endHeight);
        addChild(destination, -22);
    }
    if (engine::Sprite* stop = engine::Sprite::create(wordPicture("stop.png"))) {
        stop->setAnchorPoint(engine::Point(1, 0));
        // The right edge stands two and a half picture widths before the destination: 200 points
        // for a picture 80 wide.
        stop->setPosition(session.destinationX - 2.5f * stop->getContentSize().width, endHeight);
        addChild(stop, -20);
    }
    engine::log("scount:%d", placed);
}
