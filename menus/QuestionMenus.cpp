/*
 * Builds the two halves of a yes/no question, its board and its answers, and silences the screen
 * underneath. The builders add nothing to a screen: the caller places and parents the returned
 * nodes, then turns the other menus off, naming the answer menu as the one to keep. The same walk
 * with `enabled` true brings those menus back when the question goes.
 */
#include "menus/QuestionMenus.h"

#include <algorithm>

#include "data/Captions.h"
#include "data/GameManager.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "menus/ZoomButton.h"

namespace {

constexpr float answerPadding = 64;
/// The exit picture's size, edge, colours and font size, points.
constexpr float boardWidth = 260;
constexpr float boardHeight = 70;
constexpr float boardEdge = 2;
constexpr float boardFontSize = 20;
constexpr engine::Color4B edgeColor{42, 35, 48, 255};
constexpr engine::Color4B creamColor{255, 244, 220, 255};
constexpr engine::Color3B textColor{181, 47, 42};

}  // namespace

engine::Menu* makeAnswerMenu(engine::Ref* target, engine::MenuHandler yes, engine::MenuHandler no,
                             ZoomButton*& yesButton, ZoomButton*& noButton) {
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    yesButton =
        ZoomButton::initFromNormalImage3("board3.png", caption("是"), fontSize, target, yes);
    noButton = ZoomButton::initFromNormalImage3("board3.png", caption("否"), fontSize, target, no);
    if (noButton)
        noButton->setFocusRole(engine::MenuItem::FocusRole::start);
    engine::Menu* answers = engine::Menu::create({yesButton, noButton});
    answers->alignItemsHorizontallyWithPadding(answerPadding);
    return answers;
}

engine::Node* makeQuestionBoard(const char* text) {
    engine::Node* board = engine::Node::create();
    engine::Label* label = engine::Label::create(text, "Moire.ttf", boardFontSize);
    // The text gets 80 points beyond its own width, but the board never shrinks below 260: a label
    // 200 wide gives 280, one 150 wide or a missing one gives 260.
    const float width =
        std::max(boardWidth, label ? label->getContentSize().width + 4 * boardFontSize : 0);
    engine::LayerColor* edge = engine::LayerColor::create(edgeColor);
    edge->setContentSize({width, boardHeight});
    edge->setPosition({-width / 2, -boardHeight / 2});
    board->addChild(edge);
    engine::LayerColor* cream = engine::LayerColor::create(creamColor);
    // Inset by the edge on each side: on a 260 by 70 board the cream is 256 by 66.
    cream->setContentSize({width - 2 * boardEdge, boardHeight - 2 * boardEdge});
    cream->setPosition({-width / 2 + boardEdge, -boardHeight / 2 + boardEdge});
    board->addChild(cream);
    if (label) {
        label->setColor(textColor);
        label->setPosition({0, 0});
        board->addChild(label);
    }
    return board;
}

void setMenusBehindEnabled(engine::Node* root, const engine::Menu* keep, bool enabled) {
    if (!root)
        return;
    if (auto* menu = dynamic_cast<engine::Menu*>(root)) {
        if (menu != keep)
            menu->setEnabled(enabled);
        return;
    }
    // The walk stops at a menu, so the recursion passes only through other nodes.
    for (engine::Node* child : root->getChildren())
        setMenusBehindEnabled(child, keep, enabled);
}
