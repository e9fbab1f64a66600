#pragma once

namespace engine {
class Node;
}

/// The small "paused" caption the desktop draws over the frame while the game is paused, in
/// the director's overlay, so it belongs to no screen.
class PauseCaption {
  public:
    PauseCaption() = default;
    ~PauseCaption();
    PauseCaption(const PauseCaption&) = delete;
    PauseCaption& operator=(const PauseCaption&) = delete;

    /// Builds the caption for the window's size under `overlay`, hidden. Call once the game
    /// has launched (the font is an asset).
    void attach(engine::Node* overlay);
    void setShown(bool shown);
    bool isShown() const;

  private:
    engine::Node* root_ = nullptr;  ///< retained
};
