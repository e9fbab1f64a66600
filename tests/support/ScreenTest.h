#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/GameScene.h"
#include "data/Captions.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "menus/Navigation.h"
#include "menus/ScreenId.h"
#include "menus/ZoomButton.h"

/// A headless engine on the wide design size with a fresh profile and session in the test's
/// own data folder, and the questions screen tests ask: what a button reads, where it is on
/// screen, which screen a change of scene leads to.
class ScreenTest : public engine_test::EngineFixture {
  protected:
    ScreenTest() : EngineFixture({568, 320}) {}

    void SetUp() override {
        EngineFixture::SetUp();
        // As the game sets it at launch.
        director().setBackKeyDelay(screenFadeSeconds);
        setGameScreenBuilder(createScene);
        GameState::resetForTests();
        GameManager::resetForTests();
        // Created now, so that their start-up sounds are not taken for a screen's.
        GameManager::sharedGameManager();
        GameState::sharedGameState();
        engine::AudioEngine::shared().clearCalls();
        clearHostBridgeCalls();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        setLanguage(Language::zh);
        GameState::resetForTests();
        GameManager::resetForTests();
        engine::AudioEngine::shared().reset();
    }

    static GameState& profile() { return *GameState::sharedGameState(); }
    static GameManager& session() { return *GameManager::sharedGameManager(); }
    static engine::Director& director() { return *engine::Director::sharedDirector(); }

    /// Runs `scene` as the first scene (no fade) and one frame of `dt` seconds.
    void show(engine::Scene* scene, double dt = 1.0 / 60) {
        ASSERT_NE(scene, nullptr);
        director().runWithScene(scene);
        stepFrames(1, dt);
    }

    /// A scene holding just `layer`, shown as the first scene.
    void showLayer(engine::Layer* layer) {
        ASSERT_NE(layer, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        show(scene);
    }

    /// The scene a change asked for during the last frame fades to; null when no change waits
    /// or the change has no fade of 1.2 s through black.
    static engine::Scene* fadeTarget() {
        auto* fade = dynamic_cast<engine::TransitionFade*>(director().getNextScene());
        if (!fade || fade == director().getRunningScene())
            return nullptr;
        EXPECT_FLOAT_EQ(fade->duration(), 1.2f);
        return fade->incomingScene();
    }

    /// True when a back press now leaves the change of scene that waits (or its absence) as
    /// it is.
    bool backKeyChangesNothing() {
        engine::Scene* next = director().getNextScene();
        backKey();
        return director().getNextScene() == next;
    }

    /// True when no change of scene waits.
    static bool staysPut() { return director().getNextScene() == director().getRunningScene(); }

    /// The layer of type T that the pending fade leads to, or null.
    template <class T>
    static T* fadesTo() {
        return engine_test::findNode<T>(fadeTarget());
    }

    static std::string pictureOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
    }

    static std::string pictureOf(const ZoomButton* button) {
        return pictureOf(button ? button->getNormalImage() : nullptr);
    }

    static std::string captionOf(const ZoomButton* button) {
        return button && button->mainLabel ? button->mainLabel->getString() : std::string();
    }

    /// Every sprite below `root` (buttons' own pictures and captions excluded) showing
    /// `picture`.
    static std::vector<engine::Sprite*> spritesShowing(engine::Node* root,
                                                       const std::string& picture) {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : engine_test::collectNodes<engine::Sprite>(root)) {
            if (pictureOf(sprite) == picture && !dynamic_cast<ZoomButton*>(sprite->getParent()))
                found.push_back(sprite);
        }
        return found;
    }

    /// The button below `root` whose caption reads `caption`, or null.
    static ZoomButton* buttonCaptioned(engine::Node* root, const std::string& caption) {
        for (ZoomButton* button : engine_test::collectNodes<ZoomButton>(root)) {
            if (captionOf(button) == caption)
                return button;
        }
        return nullptr;
    }

    /// The button below `root` showing `picture`, or null.
    static ZoomButton* buttonShowing(engine::Node* root, const std::string& picture) {
        for (ZoomButton* button : engine_test::collectNodes<ZoomButton>(root)) {
            if (pictureOf(button) == picture)
                return button;
        }
        return nullptr;
    }

    /// Centre of `node` in screen points.
    static engine::Point centreOnScreen(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    /// Taps the centre of `node`; a change of scene it asks for is then waiting.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOnScreen(node));
    }

    static int hostCalls(HostBridgeCall::Kind kind) {
        int n = 0;
        for (const HostBridgeCall& call : hostBridgeCalls())
            n += call.kind == kind;
        return n;
    }

    static std::vector<std::string> openedUrls() {
        std::vector<std::string> urls;
        for (const HostBridgeCall& call : hostBridgeCalls()) {
            if (call.kind == HostBridgeCall::Kind::openURL)
                urls.push_back(call.url);
        }
        return urls;
    }

    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : engine::AudioEngine::shared().calls()) {
            if (call.kind == engine::AudioCall::Kind::PlayEffect)
                files.push_back(call.file);
        }
        return files;
    }
};
