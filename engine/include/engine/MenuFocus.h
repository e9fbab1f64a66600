#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

class MenuItem;
class Node;

/// A keyboard or gamepad focus over the buttons of a node tree (normally the running scene),
/// for players without a pointer. The buttons it can reach are the enabled, visible items of
/// enabled, visible menus whose centre lies on the window; moving picks the nearest one in the
/// asked direction. The focused item shows its pressed look (`selected`) until the focus
/// leaves it. The focused item is retained until the focus moves or is cleared.
class MenuFocus {
  public:
    enum class Direction { up, down, left, right };
    enum class MoveResult {
        moved,       ///< another item has the focus
        none,        ///< nothing lies that way; the focus stays
        beyondEdge,  ///< nothing on the window lies that way, but items beyond its edge do
    };

    MenuFocus() = default;
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    /// Moves the focus among the buttons under `root`. Without a focus (or with one that has
    /// left the window) the move starts from the window's edge behind the direction.
    MoveResult move(Node* root, Direction direction);
    /// Activates the focused item, as lifting a finger on it would. Without a focused item
    /// that can be pressed, focuses the first one from the top instead; false when there is
    /// none.
    bool press(Node* root);
    /// Gives the focused item its normal look back and forgets it.
    void clear();
    /// The focused item, or null; it may have left `root` since it was focused.
    MenuItem* focused() const { return focused_; }

  private:
    struct Candidate {
        MenuItem* item;
        Point centre;  ///< in window points
        bool onWindow;
    };
    void collect(Node* node, bool menuLive);
    bool reachable(const MenuItem* item, Node* root);
    void focus(MenuItem* item);

    MenuItem* focused_ = nullptr;
    std::vector<Candidate> candidates_;  ///< reused between moves
};

}  // namespace engine
