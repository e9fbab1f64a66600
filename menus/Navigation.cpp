/*
 * Changes screens through a fade to black and times the back key around it.
 */
#include "menus/Navigation.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Transition.h"

void replaceSceneWithFade(engine::Scene* scene) {
    if (!scene)
        return;
    // The director is given the transition, which wraps the new scene and shows it when the fade
    // ends.
    engine::Director::sharedDirector()->replaceScene(
        engine::TransitionFade::create(screenFadeSeconds, scene, engine::Color3B{0, 0, 0}));
}

void leaveScreenWithFade(engine::Layer* screen, engine::Scene* scene) {
    // Goes first, so the key is already off when the change is requested.
    screen->setKeypadEnabled(false);
    replaceSceneWithFade(scene);
}

void enableBackKeyAfterDelay(engine::Layer* screen, std::function<void()> setKeypad) {
    screen->runAction(engine::Sequence::create({engine::DelayTime::create(screenFadeSeconds),
                                                engine::CallFunc::create(std::move(setKeypad))}));
}
