#pragma once

#include <functional>

#include "EngineFixture.h"
#include "app/GameScene.h"
#include "bots/Autopilot.h"
#include "data/GameManager.h"
#include "data/GameRandom.h"
#include "data/GameState.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scene/StepAccumulator.h"
#include "scene/Truck.h"
#include "scene/mainSceneLayer.h"

/// How one attempt at a level under the autopilot ended.
struct AutopilotOutcome {
    bool ended = false;    ///< the level ended within the frame budget
    bool arrived = false;  ///< the truck reached the destination
    bool wrecked = false;
    int levelResult = -1;  ///< the session's, once the level's result is in
    int failReason = -1;
    int secondsLeft = 0;  ///< the clock when the level ended
    int inZone = 0;       ///< goods in the destination zone when the level ended
    int delivered = 0;    ///< goods scored
    int levelScore = 0;
    long long endFrame = 0;  ///< frame at which the level ended
    float truckX = 0;        ///< level points, when the level ended (or the budget ran out)
    float truckY = 0;
    float destinationX = 0;
};

/// The engine headless at the runner's default screen (568 × 320 points on a 1136 × 640
/// surface) with a fresh profile and session, and the generators as a fresh process has them.
class AutopilotRunFixture : public engine_test::EngineFixture {
  protected:
    /// `design` in points, on a surface of twice as many pixels.
    explicit AutopilotRunFixture(engine::Size design = {568, 320})
        : EngineFixture(design, {design.width * 2, design.height * 2}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        GameState::resetForTests();
        GameManager::resetForTests();
        stepAccumulator = 0;
        // As a headless run without --seed.
        gameRandom::seed(0);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        GameState::resetForTests();
        GameManager::resetForTests();
    }

    /// Plays `level` from its start under the autopilot until its result is in (scoring
    /// included), or until the clock could not possibly still run; `watch`, if given, sees
    /// the layer after every frame.
    AutopilotOutcome drive(int level,
                           const std::function<void(const mainSceneLayer&)>& watch = {}) {
        GameManager* manager = GameManager::sharedGameManager();
        // Neither outcome, so the loop below sees when the level's own comes in.
        manager->levelResult = static_cast<LevelOutcome>(-1);
        manager->failReason = static_cast<FailReason>(-1);
        engine::Scene* scene = createScene(level);
        engine::Director::sharedDirector()->runWithScene(scene);
        mainSceneLayer* layer = engine_test::findNode<mainSceneLayer>(scene);

        AutopilotOutcome outcome;
        outcome.destinationX = layer->session.destinationX;
        Autopilot pilot;
        // The clock, the scoring of eight items and the delayed result, with room to spare.
        const long long budget = (layer->session.clock + 20) * 60LL;
        for (long long frame = 0; frame < budget; ++frame) {
            pilot.update(layer->snapshot());
            stepFrames(1);
            if (watch)
                watch(*layer);
            if (layer->session.levelEnded && !outcome.ended) {
                outcome.ended = true;
                outcome.endFrame = frame;
                outcome.secondsLeft = layer->session.clock;
                outcome.inZone = layer->session.goodsInZone();
                outcome.wrecked = layer->session.truck.parts.wrecked();
                outcome.arrived =
                    layer->truck->getPositionX() >
                    layer->session.destinationX - layer->truck->getContentSize().width;
                outcome.truckX = layer->truck->getPositionX();
                outcome.truckY = layer->truck->getPositionY();
            }
            const int result = static_cast<int>(manager->levelResult);
            if (outcome.ended && result >= 0 &&
                (manager->levelResult == LevelOutcome::failed || manager->levelScore > 0)) {
                break;
            }
        }
        if (!outcome.ended) {
            outcome.truckX = layer->truck->getPositionX();
            outcome.truckY = layer->truck->getPositionY();
        }
        outcome.levelResult = static_cast<int>(manager->levelResult);
        outcome.failReason = static_cast<int>(manager->failReason);
        outcome.delivered = layer->session.tally.goodsDelivered;
        outcome.levelScore = manager->levelScore;
        return outcome;
    }
};
