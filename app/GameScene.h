#pragma once

namespace engine {
class Scene;
}

/// A new game scene for `level` (1..50): backdrop, level layer, HUD. The level becomes the
/// session's `currentLevel`, the one level select and the rules go by. Null, with a log
/// line, for a number without a level. The screens reach it through `makeScreen`, once the
/// app has set it as their game screen builder.
engine::Scene* createScene(int level);
