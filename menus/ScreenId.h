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

/// Builds the game screen of `level`, or null for a number without a level.
using GameScreenBuilder = engine::Scene* (*)(int level);

/// Sets who builds the game screen: the app, the one folder that knows the HUD, at start-up
/// (and a test that leads to a level). Until then a request for the game gets null and a log
/// line.
void setGameScreenBuilder(GameScreenBuilder build);

/// A new scene of the requested screen, or null when it can not be built (a level number
/// without a level). Every change of screen asks this one place, so that no screen includes
/// another: the menus it builds itself, the game screen through the builder the app set.
engine::Scene* makeScreen(const ScreenRequest& request);
