#pragma once

namespace engine {
class Scene;
}

/// The screens a screen can lead to.
enum class ScreenId { mainMenu, levelSelect, garage, game };

/// A new scene of `screen` (the game scene: of `GameManager::currentLevel`), or null when it
/// can not be built. Every change of screen asks this one place, which knows every screen;
/// it is defined in app/ScreenFactory.cpp, above all of them, so that no screen includes
/// another.
engine::Scene* makeScreen(ScreenId screen);
