#pragma once

#include <cstdlib>
#include <string>

#include <box2d/box2d.h>

#include "EngineFixture.h"
#include "app/GameScene.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "menus/ScreenId.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "scene/StepAccumulator.h"
#include "scene/Truck.h"
#include "scene/mainSceneLayer.h"

/// The engine booted headless with a fresh profile and session, the step accumulator at 0 and
/// the random generator at a fixed seed; `startLevel` runs a game scene.
class GameLayerFixture : public engine_test::EngineFixture {
  protected:
    explicit GameLayerFixture(engine::Size design = {480, 320}) : EngineFixture(design) {}

    void SetUp() override {
        EngineFixture::SetUp();
        GameState::resetForTests();
        GameManager::resetForTests();
        GameManager::sharedGameManager();  // plays its effects once; not part of any test
        engine::AudioEngine::shared().clearCalls();
        stepAccumulator = 0;
        srand48(7);
        // As the game sets it at launch: the HUD's restart and the result screen lead to levels.
        setGameScreenBuilder(createScene);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        GameState::resetForTests();
        GameManager::resetForTests();
    }

    /// Builds the game scene of `level`, makes it the running scene (entered by the next frame)
    /// and returns its game layer.
    mainSceneLayer* startLevel(int level) {
        engine::Scene* scene = createScene(level);
        engine::Director::sharedDirector()->runWithScene(scene);
        return engine_test::findNode<mainSceneLayer>(scene);
    }

    /// A layer outside any scene with only its world and the state the level build starts
    /// from (no ground, no truck); released by the fixture.
    mainSceneLayer* bareLayer() {
        auto* layer = new mainSceneLayer();
        layer->session.initWorld();
        layer->session.hillVertexCount = 1;
        layer->strip.builtStart = -1;
        layer->strip.builtEnd = -1;
        layer->session.stretchX = 2.0f;
        layer->session.stretchY = 1.5f;
        layer->autorelease();
        return layer;
    }

    /// Moves the chassis and both wheels by `delta` points, keeping their speeds; the sprites
    /// follow at the next frame's sync.
    static void moveTruckBy(mainSceneLayer* layer, engine::Point delta) {
        const b2Vec2 d(delta.x / 32, delta.y / 32);
        const TruckBodies& parts = layer->session.truck.parts;
        for (b2Body* body : {parts.chassis, parts.leftWheel, parts.rightWheel}) {
            body->SetTransform(body->GetPosition() + d, body->GetAngle());
        }
        layer->truck->setPosition(layer->truck->getPosition() + delta);
        layer->session.truck.position = layer->session.truck.position + delta;
    }

    /// True when the HUD shows a text label reading `text`.
    static bool hudShows(mainSceneLayer* layer, const std::string& text) {
        for (engine::Label* label : engine_test::collectNodes<engine::Label>(layer->hud)) {
            if (label->getString() == text)
                return true;
        }
        return false;
    }

    /// True once the HUD holds the result overlay.
    static bool resultShown(mainSceneLayer* layer) {
        return engine_test::findNode<PassLevelLayer>(layer->hud) != nullptr;
    }

    /// Times `file` was played as an effect.
    static int effectCount(const char* file) {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
            if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file)
                ++n;
        }
        return n;
    }
};
