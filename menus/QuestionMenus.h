#pragma once

#include "engine/MenuItem.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine
class ZoomButton;

/// The answers of a yes/no question: "是" and "否" on "board3.png" in the big font, side by
/// side 64 points apart in a menu of their own. A key's focus starts on "否", so one stray
/// press answers no. Either button may be null when its picture is missing.
engine::Menu* makeAnswerMenu(engine::Ref* target, engine::MenuHandler yes, engine::MenuHandler no,
                             ZoomButton*& yesButton, ZoomButton*& noButton);

/// A question's board in the look of the exit question's picture, centred on its node: a cream
/// board with a dark edge and `text` (a caption of the game) in dark red.
engine::Node* makeQuestionBoard(const char* text);

/// Turns every menu under `root` but `keep` off (`enabled` false) or on again: while a question
/// shows, taps and keys reach only its answers.
void setMenusBehindEnabled(engine::Node* root, const engine::Menu* keep, bool enabled);
