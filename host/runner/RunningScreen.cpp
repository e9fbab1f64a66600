#include "host/runner/RunningScreen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Transition.h"
#include "levels/LevelLayer.h"
#include "scene/LevelView.h"

engine::Scene* shownScene() {
    engine::Director* director = engine::Director::sharedDirector();
    if (director->hasEnded())
        return nullptr;
    engine::Scene* scene = director->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
        return fade->incomingScene();
    return scene;
}

engine::Layer* mainLayerOf(engine::Scene* scene) {
    if (!scene)
        return nullptr;
    engine::Layer* first = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // The game scene's backdrop and HUD are layers too; the level layer is what it is about.
        if (dynamic_cast<LevelView*>(child))
            return dynamic_cast<engine::Layer*>(child);
        if (!first)
            first = dynamic_cast<engine::Layer*>(child);
    }
    return first;
}

const char* levelLayerName(const engine::Node* node) {
    auto* level = dynamic_cast<const LevelLayer*>(node);
    return level ? level->name() : nullptr;
}

std::string className(const engine::Node* node) {
    if (!node)
        return "";
    // Every level is one class; its data names it as the levels' own classes once were named.
    if (const char* name = levelLayerName(node))
        return name;
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}
