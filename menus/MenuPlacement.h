#pragma once

#include "engine/Types.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
}  // namespace engine

/// Puts `item` alone in a new menu at `position` (points, in `parent`'s space) and adds the
/// menu to `parent` at `zOrder`. Null `item` adds nothing and returns null; screens carry on
/// without a button whose picture is missing.
engine::Menu* placeInOwnMenu(engine::Node* parent, engine::MenuItem* item, engine::Point position,
                             int zOrder = 0);
