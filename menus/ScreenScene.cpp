/*
 * Wraps a layer in a fresh scene, passing a null layer through as null.
 */
#include "menus/ScreenScene.h"

#include "engine/Layer.h"
#include "engine/Scene.h"

engine::Scene* sceneHolding(engine::Layer* layer) {
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
