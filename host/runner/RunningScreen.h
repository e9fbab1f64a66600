#pragma once

#include <string>

namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

/// The scene on show: the director's running scene, or while a fade runs, the scene it fades
/// to. Null before the first scene and after the director ended.
engine::Scene* shownScene();

/// The layer a scene stands for: the level's game layer in a game scene, otherwise the first
/// layer among the scene's children. Null when there is none.
engine::Layer* mainLayerOf(engine::Scene* scene);

/// The name a built-in level's layer goes by ("particleLevel7", static); null for any other node.
const char* levelLayerName(const engine::Node* node);

/// The class name of `node`'s dynamic type as written in the code ("mainMenuLayer"), or a
/// level layer's name; empty for null.
std::string className(const engine::Node* node);
