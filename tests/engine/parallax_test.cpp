/*
 * Scrolls a layer and checks where the children of a ParallaxNode inside it end up in the world. A
 * child is added with a ratio and an offset, and its expected place is the scroll position times
 * the ratio, axis by axis, plus the offset. A frame is stepped after each move, before the
 * positions are read.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ParallaxNode.h"
#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::Point;

class ParallaxTest : public engine_test::EngineFixture {};

TEST_F(ParallaxTest, ChildrenFollowTheirRatioOfTheNodesWorldPosition) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* scroller = engine::Layer::create();
    scene->addChild(scroller);
    engine::ParallaxNode* parallax = engine::ParallaxNode::create();
    scroller->addChild(parallax);
    Node* fixed = Node::create();
    Node* slow = Node::create();
    Node* full = Node::create();
    parallax->addChild(fixed, 0, Point(0, 0), Point(10, 20));
    parallax->addChild(slow, 1, Point(0.5f, 0), Point(0, 0));
    parallax->addChild(full, 2, Point(1, 1), Point(5, 5));
    engine::Director::sharedDirector()->runWithScene(scene);

    struct Case {
        Point scroll;
        Point fixedAt, slowAt, fullAt;  // world positions
    };
    // In the last case the slow child gets -480 * 0.5 = -240 and 40 * 0 = 0, the full one -480 + 5
    // = -475 and 40 + 5 = 45.
    const Case cases[] = {
        {{0, 0}, {10, 20}, {0, 0}, {5, 5}},
        {{-100, 0}, {10, 20}, {-50, 0}, {-95, 5}},
        {{-480, 40}, {10, 20}, {-240, 0}, {-475, 45}},
    };
    for (const Case& c : cases) {
        scroller->setPosition(c.scroll);
        stepFrames(1);
        EXPECT_EQ(fixed->convertToWorldSpace(Point()), c.fixedAt);
        EXPECT_EQ(slow->convertToWorldSpace(Point()), c.slowAt);
        EXPECT_EQ(full->convertToWorldSpace(Point()), c.fullAt);
    }

    // A removed child is no longer placed (and must not be touched once freed).
    slow->removeFromParentAndCleanup(true);
    parallax->removeAllChildrenWithCleanup(true);
    // One more frame would reach through a stale entry for a removed child.
    stepFrames(1);
    EXPECT_TRUE(parallax->getChildren().empty());
}

}  // namespace
