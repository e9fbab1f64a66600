#pragma once

namespace engine {
class Scene;
}

/// How long every screen change after the splash fades, and how long the back key stays off
/// after a screen appears (the director's back-key delay), in seconds.
constexpr float screenFadeSeconds = 1.2f;

/// Replaces the running scene with `scene` through a fade through black of
/// `screenFadeSeconds`. Takes effect at the start of the next frame; null is ignored. Until the
/// new screen is on, the director lets no press or back key through, so a second tap or the
/// back key can not start another change.
void replaceSceneWithFade(engine::Scene* scene);
