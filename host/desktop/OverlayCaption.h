#pragma once

#include <string>

#include "engine/Types.h"

namespace engine {
class Node;
}
class KeyBindings;
struct SettingsLinesIgnored;

/// A small caption the desktop draws over the frame, light text on a dark box, in the
/// director's overlay, so it belongs to no screen: "paused" while the game is paused, and
/// another while an attempt is watched again.
class OverlayCaption {
  public:
    /// "暂停" ("paused"), in the middle of the window unless `placeClearOf` moves it.
    static OverlayCaption pause();
    /// The watching caption in the language of the captions, naming the first key that ends
    /// it ("回放  Escape 返回", "Replay  Escape: back"), above the HUD's progress bar.
    static OverlayCaption watching(const KeyBindings& bindings);
    /// That another copy of the game holds the data folder and nothing is saved, at the bottom.
    static OverlayCaption folderInUse();

    /// That the settings file had `ignored` lines skipped, in the language of the captions
    /// ("settings.ini 第 3 行已略过", "settings.ini line 3 ignored"), low in the window.
    static OverlayCaption settingsNotice(const SettingsLinesIgnored& ignored);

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
    /// Moves the caption up or down the window's middle to the first place where its box
    /// covers no button under `root`; it stays in the middle when there is none.
    void placeClearOf(const engine::Node* root);
    /// The caption's box in window points (empty before `attach`).
    engine::Rect box() const;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    float x_, y_;
    engine::Node* root_ = nullptr;  ///< retained
    engine::Rect box_;              ///< where `attach` put the box, window points
};
