#pragma once

#include <array>

namespace engine {
class LayerColor;
class MenuItem;
class Node;
}  // namespace engine

/// A yellow frame the desktop draws around the button that has the keyboard focus, over
/// the frame, so every kind of button shows it (a banner picture does not change when
/// pressed). It follows the button as it zooms or slides, and stays inside the window.
class FocusFrame {
  public:
    FocusFrame() = default;
    ~FocusFrame();
    FocusFrame(const FocusFrame&) = delete;
    FocusFrame& operator=(const FocusFrame&) = delete;

    /// Builds the frame's four bars under `overlay`, hidden.
    void attach(engine::Node* overlay);
    /// Once a frame: around `focused`, or hidden when it is null or off the screen.
    void follow(const engine::MenuItem* focused);
    bool isShown() const;

  private:
    engine::Node* root_ = nullptr;  ///< retained
    std::array<engine::LayerColor*, 4> bars_{};
};
