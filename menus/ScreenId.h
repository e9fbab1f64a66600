#pragma once

namespace engine {
class Scene;
}

/// The screens a screen can lead to.
enum class ScreenId { mainMenu, levelSelect, garage, game };

/// A screen to change to, with what it needs to be built.
struct ScreenRequest {
    ScreenRequest(ScreenId to, int levelNumber = 0) : screen(to), level(levelNumber) {}
    ScreenId screen;
    int level;  ///< the game's level, 1..50; unused by the other screens
};

/// A new scene of the requested screen, or null when it can not be built (a level number
/// without a level). Every change of screen asks this one place, which knows every screen;
/// it is defined in app/ScreenFactory.cpp, above all of them, so that no screen includes
/// another.
engine::Scene* makeScreen(const ScreenRequest& request);
