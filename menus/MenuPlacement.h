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

/// The x (points) of the centre of a button `width` points wide that stands 1 % of the window
/// width in from its left edge, or from its right edge when `right`.
float cornerButtonX(float width, bool right);
