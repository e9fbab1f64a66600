#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "levels/UserLevels.h"

class ZoomButton;

namespace engine {
class Menu;
class ParallaxNode;
class Scene;
class Sprite;
}  // namespace engine

/// Level select: fifty level boards on five chapters of ten that the player drags sideways,
/// with page dots, a menu button and a clear-scores button that stay put on screen.
/// A key's or pad's focus starts on the level last played or the first open one, reaches the
/// clear-scores button last, and pressing that button by key asks first; a tap clears at once.
/// On the desktop, the player's own level files (`userLevels`) follow as a sixth chapter, all
/// open, their best scores kept apart from the profile (`userLevelScores`).
class levelLayer : public engine::Layer {
  public:
    static constexpr int chapterCount = 5;
    static constexpr int levelsPerChapter = 10;
    static constexpr int levelCount = chapterCount * levelsPerChapter;
    /// The built-in chapters and "Your levels".
    static constexpr int maxChapters = chapterCount + 1;
    /// Tag of the board of the player's level file i: this + i.
    static constexpr int userBoardTag = 1000;

    /// A new initialised layer, autoreleased; null when initialisation fails.
    static levelLayer* create();
    /// A new scene holding a new level select; null on failure.
    static engine::Scene* scene();

    /// Logs "levelLayer dealloc.".
    ~levelLayer() override;
    bool init() override;

    /// The fifty boards; fills `chapterOffsets`.
    void addAllLevels();
    /// One board for `level` (1..50) centred at `point` (layer points).
    void addLevelAt(engine::Point point, int level);
    /// The menu button, bottom right.
    void showMenu();
    /// The clear-scores button, bottom left.
    void showClear();
    /// The five page dots and their markers.
    void showDots();
    /// Shows the chapter of the latest passed level at once.
    void setLatestChapter();

    void touchesBegan(const engine::TouchSet& touches) override;
    /// The chapters follow the finger without limits.
    void touchesMoved(const engine::TouchSet& touches) override;
    /// Snaps to the nearest chapter in 0.5 s.
    void touchesEnded(const engine::TouchSet& touches) override;

    /// A level board was tapped; its tag is its level.
    void actionEnterGame(engine::Ref* sender);
    /// A board of the player's own levels was tapped: its file is read and played, or, when
    /// the game can not build it, a notice says why and level select stays.
    void actionEnterUserLevel(engine::Ref* sender);
    /// Locks every level but the first (coins and purchases stay) and shows the screen anew.
    void actionClear(engine::Ref* sender);
    /// The clear-scores button pressed by a key or pad: asks, in the look of the exit
    /// question, before anything is cleared.
    void askClear(engine::Ref* sender);
    /// "否" to the clear question: hides it.
    void actionKeepScores(engine::Ref* sender);
    /// True while the clear question shows; only its answers and the back key act then.
    bool isClearQuestionShown() const { return clearQuestionShown_; }
    /// Back to the main menu.
    void actionMainMenu(engine::Ref* sender);
    /// Turns the back key on.
    void setKeypad();
    /// Back to the main menu; with the clear question on screen, hides it.
    void keyBackClicked() override;

    /// Last finger position in scene points; (−1, −1) before the first touch.
    engine::Point lastTouchPoint{-1, -1};
    /// Chapters on show: `chapterCount`, and one more when the player has level files.
    int shownChapters = chapterCount;
    /// The layer x that shows chapter c: c × (−W).
    float chapterOffsets[maxChapters] = {};
    /// Holds what stays still while the chapters scroll (a child).
    engine::ParallaxNode* fixedLayer = nullptr;
    /// The layer position last set by a drag, or the target of the last snap.
    engine::Point scrollPosition;
    /// "small_dot.png" per chapter; only the current chapter's is visible.
    engine::Sprite* chapterMarkers[maxChapters] = {};
    /// "big_dot.png" per chapter.
    engine::Sprite* chapterDots[maxChapters] = {};
    /// The notice of a level file that can not be played, once one was chosen (a child).
    engine::Node* levelFileNotice = nullptr;

    /// The board of `level` (1..50), or null.
    ZoomButton* boardOf(int level) const;
    /// The clear question's answers, once asked.
    ZoomButton* clearYesButton = nullptr;
    ZoomButton* clearNoButton = nullptr;

  private:
    /// Moves the page marker to `chapter`.
    void markChapter(int chapter);
    /// Gives the focus's start to the board of the chapter on show that a player most likely
    /// wants next.
    void markFocusStart(int chapter);
    void setClearQuestionShown(bool shown);
    /// The chapter of the player's level files, after the built-in ones.
    void addUserLevels();
    /// Says, over the boards, that the level file can not be played and why.
    void showLevelFileNotice(const std::string& problem);

    ZoomButton* boards_[levelCount] = {};    ///< children of their menus
    engine::Node* clearQuestion_ = nullptr;  ///< board and answers, a child over the boards
    engine::Menu* clearAnswers_ = nullptr;
    bool clearQuestionShown_ = false;
    std::vector<userLevels::Entry> userLevels_;
};
