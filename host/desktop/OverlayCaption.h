#pragma once

#include <string>

namespace engine {
class Node;
}
class KeyBindings;

/// A small caption the desktop draws over the frame, light text on a dark box, in the
/// director's overlay, so it belongs to no screen: "paused" while the game is paused, and
/// another while an attempt is watched again.
class OverlayCaption {
  public:
    /// "paused", in the middle of the window.
    static OverlayCaption pause();
    /// The watching caption in the language of the captions, naming the first key that ends
    /// it ("回放  Escape 返回", "Replay  Escape: back"), above the HUD's progress bar.
    static OverlayCaption watching(const KeyBindings& bindings);
    /// That another copy of the game holds the data folder and nothing is saved, at the bottom.
    static OverlayCaption folderInUse();

    /// `text` with its box's centre at (`x`, `y`) × the window's size.
    OverlayCaption(std::string text, float x, float y);
    ~OverlayCaption();
    OverlayCaption(OverlayCaption&& other) noexcept;
    OverlayCaption(const OverlayCaption&) = delete;
    OverlayCaption& operator=(const OverlayCaption&) = delete;
    OverlayCaption& operator=(OverlayCaption&&) = delete;

    /// Builds the caption for the window's size under `overlay`, hidden. Call once the game
    /// has launched (the font is an asset).
    void attach(engine::Node* overlay);
    void setShown(bool shown);
    bool isShown() const;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    float x_, y_;
    engine::Node* root_ = nullptr;  ///< retained
};
