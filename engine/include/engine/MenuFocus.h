#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

class MenuItem;
class Node;

/// A keyboard or gamepad focus over the buttons of a node tree (normally the running scene),
/// for players without a pointer. The buttons it can reach are the enabled, visible items of
/// enabled, visible menus whose centre lies on the window; moving picks the nearest one in the
/// asked direction. An item's focus role can make it the start of a fresh focus, keep it for
/// when nothing else lies that way, or leave it out. The focused item shows its pressed look
/// (`selected`) until the focus leaves it. The focused item is retained until the focus moves
/// or is cleared.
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
    /// left the window) it goes to the start item if one is on the window, else the move
    /// starts from the window's edge behind the direction.
    MoveResult move(Node* root, Direction direction);
    /// Activates the focused item, as lifting a finger on it would (`activateByFocus`).
    /// Without a focused item that can be pressed, focuses the start item or the first one
    /// from the top instead; false when there is none.
    bool press(Node* root);
    /// After a press or the back key: a focus that can no longer be pressed (a question now
    /// covers it) goes to the start item on the window, or is cleared.
    void refresh(Node* root);
    /// Gives the focused item its normal look back and forgets it.
    void clear();
    /// The focused item, or null; it may have left `root` since it was focused.
    MenuItem* focused() const { return focused_; }

  private:
    struct Candidate {
        MenuItem* item;
        Point centre;  ///< in window points
        bool onWindow;
        bool last;  ///< only when nothing else lies that way
        bool start;
    };
    void collect(Node* node, bool menuLive);
    bool reachable(const MenuItem* item, Node* root);
    /// The start item among the collected candidates, on the window; null when none.
    MenuItem* startCandidate() const;
    void focus(MenuItem* item);

    MenuItem* focused_ = nullptr;
    std::vector<Candidate> candidates_;  ///< reused between moves
};

}  // namespace engine
