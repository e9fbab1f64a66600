/*
 * Gives screens one shared way to change: a null check, then a black fade.
 */
#include "menus/Navigation.h"

#include "engine/Director.h"
#include "engine/Transition.h"

void replaceSceneWithFade(engine::Scene* scene) {
    if (!scene)
        return;
    engine::Director::sharedDirector()->replaceScene(
        engine::TransitionFade::create(screenFadeSeconds, scene, engine::Color3B{0, 0, 0}));
}
