#pragma once

#include <functional>

namespace engine {
class Layer;
class Scene;
}  // namespace engine

/// How long every screen change after the splash fades, and how long a screen waits before its
/// back key goes live, in seconds.
constexpr float screenFadeSeconds = 1.2f;

/// Replaces the running scene with `scene` through a fade through black of
/// `screenFadeSeconds`. Takes effect at the start of the next frame; null is ignored.
void replaceSceneWithFade(engine::Scene* scene);

/// Switches the back key of `screen` off, then fades to `scene`: a back press during the fade
/// must not start a second change.
void leaveScreenWithFade(engine::Layer* screen, engine::Scene* scene);

/// Calls `setKeypad` `screenFadeSeconds` from now, as an action of `screen`, so a back press
/// while the screen fades in is ignored and a screen that goes away never gets the call.
void enableBackKeyAfterDelay(engine::Layer* screen, std::function<void()> setKeypad);
