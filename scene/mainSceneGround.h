#pragma once

#include "engine/Layer.h"

class mainSceneLayer;

/// The game scene's backdrop layer: holds the parallax backdrop and is moved by the camera.
class mainSceneGround : public engine::Layer {
  public:
    /// Null when the base layer initialisation fails.
    static mainSceneGround* create();

    mainSceneLayer* gameLayer = nullptr;  ///< the level's game layer; not owned
};
