/*
 * Runs the engine's actions on a node in a live scene and checks what they leave behind, frame by
 * frame. The fixture starts a scene, notes the frame count and adds a node; a test then starts an
 * action and steps the director, where 60 frames make one second of action time. Checks just
 * before and at the last frame pin down the timing, while callbacks record the frame they ran in.
 * The later tests turn to stopping, to nodes outside the scene or removed mid-action, and to null
 * parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

long long frame() {
    return Director::sharedDirector()->frameCount();
}

class ActionTest : public engine_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::sharedDirector()->runWithScene(scene);
        // A scene takes over only at the next frame, so one is stepped before `start` is read; the
        // first frame an action runs in then counts as 1.
        stepFrames(1);
        start = frame();
        node = Node::create();
        scene->addChild(node);
    }
    /// Frames since the action was started.
    long long elapsedFrames() const { return frame() - start; }

    Scene* scene = nullptr;
    // Kept alive by the scene, so the pointer must not be used once a test has removed the node.
    Node* node = nullptr;
    long long start = 0;
};

TEST_F(ActionTest, MoveEndsExactlyOnItsLastFrame) {
    node->runAction(MoveTo::create(0.5f, Point(30, 60)));
    stepFrames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    // After 29 of 30 frames the node is 29/30 of the way: 30 * 29/30 = 29.
    EXPECT_NEAR(node->getPositionX(), 29, 1e-3);
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Point(30, 60));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, FinalValuesOfEachKind) {
    // Plain function pointers, so each action is made just before it runs and need not outlive the
    // frames of earlier cases.
    struct Case {
        const char* what;
        FiniteTimeAction* (*make)();
        void (*check)(const Node*);
    };
    // The expected values follow from the state the loop sets: (10, 10) moved by (-5, 7) is (5,
    // 17), scale 2 by 0.5 is 1, and rotation 30 by 360 is 390, which is not wrapped back to 30.
    const Case cases[] = {
        {"move by", []() -> FiniteTimeAction* { return MoveBy::create(0.5f, Point(-5, 7)); },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Point(5, 17)); }},
        {"scale to", []() -> FiniteTimeAction* { return ScaleTo::create(0.5f, 3, 0.5f); },
         [](const Node* n) {
             EXPECT_EQ(n->getScaleX(), 3);
             EXPECT_EQ(n->getScaleY(), 0.5f);
         }},
        {"scale by", []() -> FiniteTimeAction* { return ScaleBy::create(0.5f, 0.5f); },
         [](const Node* n) { EXPECT_EQ(n->getScaleX(), 1); }},
        {"rotate by", []() -> FiniteTimeAction* { return RotateBy::create(0.5f, 360); },
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 390); }},
        {"rotate to, the short way",
         []() -> FiniteTimeAction* { return RotateTo::create(0.5f, -45); },
         [](const Node* n) {
             // Accepts -45 as well as any angle a full turn away, such as 315: 315 + 45 = 360,
             // whose remainder is 0.
             EXPECT_NEAR(std::remainder(n->getRotation() + 45, 360.0f), 0, 1e-4);
         }},
        {"fade out", []() -> FiniteTimeAction* { return FadeOut::create(0.5f); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade to", []() -> FiniteTimeAction* { return FadeTo::create(0.5f, 128); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one node, so whatever the last one changed is put back first.
        node->setPosition(10, 10);
        node->setScale(2);
        node->setRotation(30);
        node->setOpacity(255);
        node->runAction(c.make());
        stepFrames(30);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        c.check(node);
    }
}

TEST_F(ActionTest, SequenceRunsDelayThenCallbackOnTheRightFrame) {
    // Stays -1 if the callback never runs.
    long long calledAt = -1;
    node->runAction(Sequence::create(
        {DelayTime::create(1.2f), CallFunc::create([&] { calledAt = elapsedFrames(); })}));
    stepFrames(100);
    // 1.2 s is 72 frames, and the callback runs in the very frame that ends the delay, not in the
    // one after.
    EXPECT_EQ(calledAt, 72);
}

TEST_F(ActionTest, SequenceCarriesTimeOverAndRunsInstantsInOrder) {
    std::vector<std::pair<int, long long>> calls;
    auto mark = [&](int id) {
        return CallFunc::create([&calls, id, this] { calls.push_back({id, elapsedFrames()}); });
    };
    node->runAction(Sequence::create({mark(1), mark(2), MoveBy::create(0.25f, Point(15, 0)),
                                      mark(3), MoveBy::create(0.25f, Point(15, 0)), mark(4)}));
    stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
    stepFrames(15);
    EXPECT_EQ(node->getPositionX(), 30);
    // The two leading callbacks take no time and share frame 1. Each move lasts 15 frames, so 3
    // falls on frame 15 and 4 on frame 30; a sequence that lost a frame at each step would end
    // later.
    const std::vector<std::pair<int, long long>> expected{{1, 1}, {2, 1}, {3, 15}, {4, 30}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, EaseInCurvesProgress) {
    node->runAction(EaseIn::create(MoveTo::create(1.0f, Point(100, 0)), 2));
    stepFrames(30);
    // At half time a rate of 2 gives 0.5 squared, so a quarter of the 100 points; at full time it
    // gives 1.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(
        Spawn::create({MoveTo::create(0.5f, Point(50, 0)), RotateBy::create(1.0f, 90)}));
    stepFrames(30);
    // The shorter move stays at its end value while the rotation, half done at 45, keeps the whole
    // spawn running as one action.
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    stepFrames(30);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAndSpeedScalesTime) {
    std::vector<long long> ticks;
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(1.0f), CallFunc::create([&] { ticks.push_back(elapsedFrames()); })})));
    Node* fast = Node::create();
    scene->addChild(fast);
    // Twice the speed turns one second into 30 frames.
    fast->runAction(Speed::create(MoveTo::create(1.0f, Point(10, 0)), 2));
    stepFrames(30);
    EXPECT_EQ(fast->getPositionX(), 10);
    EXPECT_EQ(fast->numberOfRunningActions(), 0);
    // 600 frames in all, ten periods of 60; tick `i` must fall on 60 * (i + 1), so no period may
    // drift.
    stepFrames(600 - 30);
    ASSERT_EQ(ticks.size(), 10u);
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], 60 * static_cast<long long>(i + 1));
}

TEST_F(ActionTest, EveryWrapperRunsAndStopsItsInnerAction) {
    using Wrap = Action* (*)(FiniteTimeAction*);
    // The stated return type gives the three factories one signature for the table.
    const Wrap wraps[] = {
        [](FiniteTimeAction* inner) -> Action* { return EaseIn::create(inner, 2); },
        [](FiniteTimeAction* inner) -> Action* { return RepeatForever::create(inner); },
        [](FiniteTimeAction* inner) -> Action* { return Speed::create(inner, 2); },
    };
    for (const Wrap wrap : wraps) {
        FiniteTimeAction* inner = MoveBy::create(1.0f, Point(10, 0));
        // Retained because the inner action is still asked for its state after its wrapper has
        // been stopped.
        inner->retain();
        // The node is not put back between wrappers, so progress is measured from where the last
        // one left it.
        const float x = node->getPositionX();
        node->runAction(wrap(inner));
        stepFrames(2);
        EXPECT_TRUE(inner->isRunning());
        EXPECT_GT(node->getPositionX(), x);
        node->stopAllActions();
        EXPECT_FALSE(inner->isRunning());
        inner->release();
    }
}

TEST_F(ActionTest, FindStopAndWaitOutsideTheScene) {
    Action* tagged = MoveBy::create(1, Point(10, 0));
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(RotateBy::create(1, 10));
    EXPECT_EQ(node->getActionByTag(7), tagged);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    Node* outside = Node::create();
    // Without a parent, only this reference keeps the node alive once the pool lets go of it at
    // the next frame.
    outside->retain();
    outside->runAction(MoveTo::create(0.5f, Point(30, 0)));
    stepFrames(60);
    // 60 frames are twice the duration, yet nothing moved. Time outside the scene is not counted
    // either: once added, the node still needs its full 30 frames.
    EXPECT_EQ(outside->getPositionX(), 0);
    scene->addChild(outside);
    stepFrames(30);
    EXPECT_EQ(outside->getPositionX(), 30);
    outside->release();
}

TEST_F(ActionTest, CallbackThatRemovesItsNodeMidSequenceIsSafe) {
    bool after = false;
    node->runAction(Sequence::create(
        {CallFunc::create([doomed = node] { doomed->removeFromParentAndCleanup(true); }),
         MoveBy::create(0.1f, Point(1, 0)), CallFunc::create([&] { after = true; })}));
    // The first step destroys the node, so the fixture's pointer is dropped beforehand; the
    // callback holds its own copy.
    node = nullptr;
    stepFrames(20);
    // The move lasts 6 frames, so 20 would have reached the last callback had the sequence gone
    // on.
    EXPECT_FALSE(after) << "cleanup stopped the rest of the sequence";
    EXPECT_EQ(Director::sharedDirector()->getActionManager().count(), 0);
}

TEST_F(ActionTest, MissingPartsAreLoggedNotFatal) {
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    Sequence* seq = Sequence::create({nullptr, DelayTime::create(0.5f)});
    // The null entry is left out and the rest still makes a sequence.
    EXPECT_EQ(seq->getDuration(), 0.5f);
    EXPECT_EQ(DelayTime::create(-1)->getDuration(), 0);
    // Five bad calls came before: two null inner actions, a null action to run, a null in a
    // sequence and a negative delay.
    EXPECT_GE(engine::logLines().size(), 5u);
}

}  // namespace
