/*
 * Checks a node tree from the outside: draw order by z, the transforms that place a node, and what
 * becomes of actions and schedules as nodes enter, leave and die. Recorder nodes push their names
 * into a vector the test owns, so one stepped frame leaves the draw order there to compare. Tests
 * that need a live tree start with runScene() and advance the Director through stepFrames(); the
 * others call the node methods directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

/// Writes its name into a shared list whenever it draws, with the transform it drew with.
class Recorder : public Node {
  public:
    static Recorder* create(std::string name, std::vector<std::string>* order) {
        // The list is kept as a bare pointer, so the test's vector must outlive the frames that
        // draw this node.
        auto* node = engine::createAutoreleased<Recorder>();
        node->name_ = std::move(name);
        node->order_ = order;
        return node;
    }
    void draw(engine::Renderer& renderer) override {
        order_->push_back(name_);
        drawnWith = renderer.transform();
    }
    engine::AffineTransform drawnWith;

  private:
    std::string name_;
    std::vector<std::string>* order_ = nullptr;
};

class NodeTest : public engine_test::EngineFixture {
  protected:
    // Steps one frame before returning, so the scene is already running when a test adds nodes to
    // it.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        Director::sharedDirector()->runWithScene(scene);
        stepFrames(1);
        return scene;
    }
};

TEST_F(NodeTest, NegativeZDrawsBeforeParentAndEqualZKeepsArrival) {
    std::vector<std::string> order;
    engine::Scene* scene = runScene();
    Recorder* root = Recorder::create("root", &order);
    scene->addChild(root);
    // Children arrive out of z order on purpose. These five names end in their z, so the expected
    // list can be read as -1, root, 0, 1 with ties in order of arrival.
    root->addChild(Recorder::create("b+1", &order), 1);
    root->addChild(Recorder::create("c0", &order), 0);
    root->addChild(Recorder::create("a-1", &order), -1);
    root->addChild(Recorder::create("e0", &order), 0);
    root->addChild(Recorder::create("d-1", &order), -1);
    Recorder* hidden = Recorder::create("hidden", &order);
    hidden->addChild(Recorder::create("under-hidden", &order));
    hidden->setVisible(false);
    root->addChild(hidden, 5);

    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a-1", "d-1", "root", "c0", "e0", "b+1"}));

    // Reordering counts as a new arrival within the new z.
    order.clear();
    root->reorderChild(root->getChildren()[2], 0);  // c0 was third: a-1, d-1, c0, ...
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a-1", "d-1", "root", "e0", "c0", "b+1"}));
    const auto& children = root->getChildren();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        // The hidden child is sorted in but skipped by drawing, so its visit order says nothing
        // about this frame.
        if (!children[i]->isVisible() || !children[i + 1]->isVisible())
            continue;
        EXPECT_LT(children[i]->visitOrder(), children[i + 1]->visitOrder());
    }
}

// Local points are taken relative to the anchor, scaled, turned and then moved to the position. In
// the last case (40, 10) minus the centre (20, 10) is (20, 0), doubled (40, 0), turned clockwise
// with y up (0, -40), and so lands on (100, 60).
TEST_F(NodeTest, TransformPutsAnchorOnPositionAndTurnsClockwise) {
    struct Case {
        const char* what;
        Point anchor;
        float rotation;
        float scale;
        Point local;     // a point in the node's own space
        Point inParent;  // where it lands in the parent
    };
    // A 40 x 20 node placed at (100, 100).
    const Case cases[] = {
        {"anchor lower-left", {0, 0}, 0, 1, {0, 0}, {100, 100}},
        {"anchor centre", {0.5f, 0.5f}, 0, 1, {20, 10}, {100, 100}},
        {"centre, scaled", {0.5f, 0.5f}, 0, 2, {40, 20}, {140, 120}},
        {"quarter turn clockwise", {0.5f, 0.5f}, 90, 1, {40, 10}, {100, 80}},
        {"turned and scaled", {0.5f, 0.5f}, 90, 2, {40, 10}, {100, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 100);
        node->setAnchorPoint(c.anchor);
        node->setRotation(c.rotation);
        node->setScale(c.scale);
        const Point p = node->nodeToParentTransform().apply(c.local);
        EXPECT_NEAR(p.x, c.inParent.x, 1e-3);
        EXPECT_NEAR(p.y, c.inParent.y, 1e-3);
    }
}

TEST_F(NodeTest, WorldTransformsChainAndConvertBothWays) {
    std::vector<std::string> order;
    engine::Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setPosition(50, 10);
    parent->setScale(2);
    scene->addChild(parent);
    Recorder* child = Recorder::create("child", &order);
    child->setContentSize(Size(10, 10));
    child->setPosition(5, 5);
    parent->addChild(child);

    const Point world = child->convertToWorldSpace(Point(1, 1));
    // Child position and local point add up to 6 in the parent's space; the parent doubles that
    // and adds its own place, giving (62, 22).
    EXPECT_NEAR(world.x, 50 + 2 * (5 + 1), 1e-4);
    EXPECT_NEAR(world.y, 10 + 2 * (5 + 1), 1e-4);
    const Point back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    EXPECT_EQ(child->boundingBox(), Rect(5, 5, 10, 10));

    // Drawing uses the same world transform.
    stepFrames(1);
    const Point drawn = child->drawnWith.apply(Point(1, 1));
    EXPECT_NEAR(drawn.x, world.x, 1e-4);
    EXPECT_NEAR(drawn.y, world.y, 1e-4);

    // A moved parent moves the child's world place: the cached transform was refreshed.
    parent->setPosition(0, 0);
    // No frame runs between the move and this query, so the new value 0 + 2 * 5 can't come from a
    // redraw.
    EXPECT_NEAR(child->convertToWorldSpace(Point(0, 0)).x, 10, 1e-4);
}

class LifeNode : public Node {
  public:
    static LifeNode* create() { return engine::createAutoreleased<LifeNode>(); }
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;
};

TEST_F(NodeTest, AddingToRunningTreeEntersAndRemovalCleansUpOnlyWhenAsked) {
    engine::Scene* scene = runScene();
    engine::Scheduler& scheduler = Director::sharedDirector()->getScheduler();
    engine::ActionManager& actions = Director::sharedDirector()->getActionManager();

    LifeNode* node = LifeNode::create();
    // Holds the node through the frames it spends outside the scene, when no parent owns it; the
    // release at the end pairs with this.
    node->retain();
    node->addChild(LifeNode::create());
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    EXPECT_TRUE(node->getChildren()[0]->isRunning());
    EXPECT_EQ(node->enters, 1);

    // Ten seconds is far longer than the frames stepped here, so the action can't drop out of the
    // count by finishing.
    node->runAction(engine::MoveBy::create(10, Point(1, 0)));
    node->scheduleUpdate();
    scene->removeChild(node, false);
    EXPECT_EQ(node->exits, 1);
    EXPECT_FALSE(node->getChildren()[0]->isRunning());
    EXPECT_EQ(actions.count(), 1) << "without cleanup the action waits";
    EXPECT_EQ(scheduler.count(), 1);

    const Point before = node->getPosition();
    stepFrames(5);
    EXPECT_EQ(node->getPosition(), before) << "a node out of the scene does not move";

    scene->addChild(node);
    stepFrames(1);
    EXPECT_GT(node->getPositionX(), before.x) << "back in the scene the action goes on";

    // The test still holds a reference, so the counts fall to 0 through the cleanup itself and not
    // through the node's destruction.
    scene->removeChild(node, true);
    EXPECT_EQ(actions.count(), 0);
    EXPECT_EQ(scheduler.count(), 0);
    node->release();
}

TEST_F(NodeTest, NodeFreedAfterRemovalWithoutCleanupLeavesNothingScheduled) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    // An endless action and a repeating timer do not end by themselves, so the zero counts below
    // must come from the node being freed.
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    node->schedule([](float) {}, 0.5f, &node);
    scene->removeChild(node, false);
    EXPECT_EQ(Director::sharedDirector()->getActionManager().count(), 1);
    stepFrames(1);  // the pool drops the last reference
    EXPECT_EQ(Director::sharedDirector()->getActionManager().count(), 0);
    EXPECT_EQ(Director::sharedDirector()->getScheduler().count(), 0);
    // A second of frames is twice the 0.5 s interval; a leftover entry would run against the freed
    // node here.
    stepFrames(60);
}

TEST_F(NodeTest, BadTreeChangesAreRefusedWithALogLine) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    b->addChild(a);  // a cycle
    a->addChild(b);  // b already has a parent
    a->addChild(nullptr);
    // The refused calls must leave no half-made link: a has no parent, holds b once, and its
    // subtree still counts just the two.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getChildren().size(), 1u);
    EXPECT_EQ(a->subtreeSize(), 2);
    EXPECT_GE(engine::logLines().size(), 3u);
}

}  // namespace
