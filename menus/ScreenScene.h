#pragma once

namespace engine {
class Layer;
class Scene;
}  // namespace engine

/// A new scene (autoreleased) with `layer` as its child: what every screen's scene factory
/// returns. Null when `layer` is null, so a screen that failed to build gives no scene.
engine::Scene* sceneHolding(engine::Layer* layer);
