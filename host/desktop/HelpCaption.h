#pragma once

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine
class KeyBindings;

/// Lines under level 1's help picture that name the desktop's keys, since the picture speaks
/// of a phone's screen and tilt, and the key to let go of on the first climb. It hangs from
/// the picture, so it shrinks away with it.
class HelpCaption {
  public:
    /// The caption's text for `bindings` in the caption language: "KEYS: UP / DOWN TILT, RIGHT
    /// DRIVES, LEFT BRAKES", then "FIRST CLIMB: LET GO OF RIGHT AS THE NOSE LIFTS".
    static std::string textFor(const KeyBindings& bindings);

    explicit HelpCaption(std::string text) : text_(std::move(text)) {}
    ~HelpCaption();
    HelpCaption(const HelpCaption&) = delete;
    HelpCaption& operator=(const HelpCaption&) = delete;

    /// Once a frame: hangs the caption under the help picture of the level on show, if any.
    void update();
    /// The caption (null until a help picture was first seen).
    const engine::Label* label() const { return label_; }

  private:
    std::string text_;
    engine::Node* root_ = nullptr;    ///< retained; built once, moved from level to level
    engine::Label* label_ = nullptr;  ///< a child of root_
};
