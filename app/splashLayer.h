#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

/// The first screen: "Default.png" in the middle of the window for three seconds, then the
/// main menu without a transition.
class splashLayer : public engine::Layer {
  public:
    /// The picture the splash shows.
    static constexpr const char* pictureFile = "Default.png";

    /// A new initialised layer, autoreleased; null when initialisation fails.
    static splashLayer* create();
    /// A new scene holding a new splash; null when the splash cannot be built.
    static engine::Scene* scene();

    bool init() override;
    /// Fires once, 3 s after the splash was built: replaces the scene with the main menu.
    void clockIt(float elapsed);
};
