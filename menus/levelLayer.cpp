/*
 * Lays out the level boards on pages one window wide, side by side on a single layer that a drag
 * moves sideways and a release snaps to the nearest page. Background, corner buttons and dots hang
 * on a parallax child that cancels that movement. Scores decide which boards are open, which page
 * shows first and where a key's focus starts. `scrollPosition` is the shared record of where the
 * layer is or is heading; drags, snaps and the clear question work from it. Entering a level sets
 * or clears the played level file first, then asks `makeScreen` for the game.
 */
#include "menus/levelLayer.h"

#include <cmath>

#include "data/Captions.h"
#include "data/Edition.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "data/UserLevelScores.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ParallaxNode.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "levels/PlayedLevelFile.h"
#include "menus/MenuPlacement.h"
#include "menus/Navigation.h"
#include "menus/QuestionMenus.h"
#include "menus/ScreenId.h"
#include "menus/ScreenScene.h"
#include "menus/ZoomButton.h"

namespace {

constexpr int columns = 5;
constexpr float snapSeconds = 0.5f;
/// Tag of the running snap, so that a new drag's end replaces it and nothing else.
constexpr int snapActionTag = 0x5ca1;
// Parallax ratio zero: a child added with it holds its place in the window while the layer
// scrolls.
constexpr engine::Point stayPut{0, 0};
constexpr int questionZ = 100;
constexpr int noticeZ = 101;
constexpr float chapterTitleSize = 24;
constexpr float noticeSize = 12;
constexpr engine::Color3B chapterTitleColor{92, 52, 24};

/// Where board `i` (0..9) of chapter `chapter` stands, in layer points.
engine::Point boardPoint(int chapter, int i) {
    // Boards count left to right, then down, with columns a sixth of the window width apart. Board
    // 7 of chapter 1 is column 2, row 1: x is 1.5 window widths, y is 0.45 of the height.
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int column = i % columns;
    const int row = i / columns;
    return {chapter * win.width + win.width / 6 + column * win.width / 6,
            win.height * 0.7f - row * win.height * 0.25f};
}

/// One corner button on the fixed layer; `right` picks the bottom-right corner.
void addCornerButton(engine::ParallaxNode* fixedLayer, ZoomButton* button, bool right) {
    if (!button)
        return;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const engine::Size size = button->getContentSize();
    const float x = cornerButtonX(size.width, right);
    engine::Menu* menu = engine::Menu::create({button});
    if (menu)
        fixedLayer->addChild(menu, 0, stayPut, {x, win.height * 0.02f + size.height * 0.5f});
}

}  // namespace

levelLayer* levelLayer::create() {
    return engine::createAutoreleased<levelLayer>();
}

engine::Scene* levelLayer::scene() {
    return sceneHolding(create());
}

levelLayer::~levelLayer() {
    engine::log("levelLayer dealloc.");
}

// Later steps read what earlier ones set: `shownChapters` must be known before the dots and
// offsets are made, and offsets, markers and `boards_` must exist before `setLatestChapter` uses
// them.
bool levelLayer::init() {
    if (!engine::Layer::init())
        return false;
    GameManager::sharedGameManager()->playBgAudio(true);
    lastTouchPoint = {-1, -1};
    for (int c = 0; c < chapterCount; ++c) {
        chapterOffsets[c] = 0;
        chapterMarkers[c] = chapterDots[c] = nullptr;
    }
    scrollPosition = {0, 0};
    userLevels_.clear();
    if (edition() == Edition::desktop)
        userLevels_ = userLevels::list();
    // Level files add room after the built-in chapters; without them the count stays at
    // `chapterCount`, so a drag cannot settle on an empty page.
    shownChapters = userLevels_.empty() ? chapterCount : maxChapters;
    fixedLayer = engine::ParallaxNode::create();

    if (engine::Sprite* background = engine::Sprite::create("background_level.png")) {
        background->setAnchorPoint({0, 0});
        fixedLayer->addChild(background, 0, stayPut, {0, 0});
    }
    showMenu();
    showClear();
    showDots();
    addChild(fixedLayer, 0);

    addAllLevels();
    setLatestChapter();

    setTouchEnabled(true);
    scrollPosition = getPosition();
    setKeypad();
    showADJNI();
    return true;
}

void levelLayer::addAllLevels() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    for (int i = 0; i < chapterCount * levelsPerChapter; ++i)
        addLevelAt(boardPoint(i / levelsPerChapter, i % levelsPerChapter), i + 1);
    if (shownChapters > chapterCount)
        addUserLevels();
    // The layer moves left to bring a page into view, hence the minus: chapter 3 shows when the
    // layer's x is -3 window widths.
    for (int c = 0; c < shownChapters; ++c)
        chapterOffsets[c] = c * -win.width;
}

void levelLayer::addUserLevels() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    if (engine::Label* title =
            engine::Label::create(caption("自制关卡"), "Moire.ttf", chapterTitleSize)) {
        title->setPosition({chapterCount * win.width + win.width * 0.5f, win.height * 0.9f});
        // Dark, as the boards' wood: white would vanish into the clouds of the sky.
        title->setColor(chapterTitleColor);
        addChild(title, 2);
    }
    for (int i = 0; i < static_cast<int>(userLevels_.size()); ++i) {
        const std::string& name = userLevels_[static_cast<size_t>(i)].name;
        const int score = name.empty() ? 0 : userLevelScores::best(name);
        const int stars = score > 0 ? GameManager::sharedGameManager()->getStarsCount(score) : 0;
        ZoomButton* board = ZoomButton::initFromNormalImage2(
            "levelboard1.png", i + 1, stars, "", this,
            engine::menuHandler(&levelLayer::actionEnterUserLevel));
        if (!board)
            continue;
        // `actionEnterUserLevel` subtracts the same offset to get the index into `userLevels_`
        // back.
        board->setTag(userBoardTag + i);
        placeInOwnMenu(this, board, boardPoint(chapterCount, i), 1);
    }
}

// The saved score carries the lock state: 0 is locked, `profile::unscored` is open but not yet
// passed, and above 0 is passed. A locked board stays in its place, disabled, with a lock drawn
// over it.
void levelLayer::addLevelAt(engine::Point point, int level) {
    const int score = GameState::sharedGameState()->getScore(level);
    const int stars = GameManager::sharedGameManager()->getStarsCount(score);
    ZoomButton* board =
        ZoomButton::initFromNormalImage2("levelboard1.png", level, stars, "", this,
                                         engine::menuHandler(&levelLayer::actionEnterGame));
    if (!board)
        return;
    board->hideInfoWhenDisabled = true;
    board->setTag(level);
    if (level >= 1 && level <= levelCount)
        boards_[level - 1] = board;
    if (score == 0) {
        board->setIsEnabled(false);
        if (engine::Sprite* lock = engine::Sprite::create("lock.png")) {
            lock->setPosition(point);
            addChild(lock, 2);
        }
    }
    placeInOwnMenu(this, board, point, 1);
}

void levelLayer::showMenu() {
    addCornerButton(
        fixedLayer,
        ZoomButton::itemFromNormalImage4("menu.png", nullptr, this,
                                         engine::menuHandler(&levelLayer::actionMainMenu)),
        true);
}

void levelLayer::showClear() {
    ZoomButton* clear = ZoomButton::itemFromNormalImage4(
        "clearscores.png", nullptr, this, engine::menuHandler(&levelLayer::actionClear));
    if (clear) {
        // One stray Return must not erase every score.
        clear->setFocusRole(engine::MenuItem::FocusRole::last);
        // A tap clears at once through `actionClear`; a press by key or pad goes to `askClear`
        // instead and has to answer the question first.
        clear->setFocusHandler(engine::menuHandler(&levelLayer::askClear));
    }
    addCornerButton(fixedLayer, clear, false);
}

void levelLayer::showDots() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    engine::Texture2D* dot = engine::TextureCache::sharedTextureCache()->addImage("big_dot.png");
    const float d = dot ? dot->getContentSize().width : 0;
    for (int c = 0; c < shownChapters; ++c) {
        // Centres the row on the window with 1.5 dot widths between neighbours: five dots would
        // stand at -3, -1.5, 0, 1.5 and 3 dot widths from the middle.
        const engine::Point at{win.width * 0.5f + (c - (shownChapters - 1) * 0.5f) * 1.5f * d,
                               win.height * 0.05f};
        chapterDots[c] = engine::Sprite::create("big_dot.png");
        if (chapterDots[c])
            fixedLayer->addChild(chapterDots[c], 8, stayPut, at);
        chapterMarkers[c] = engine::Sprite::create("small_dot.png");
        if (chapterMarkers[c]) {
            chapterMarkers[c]->setVisible(false);
            fixedLayer->addChild(chapterMarkers[c], 9, stayPut, at);
        }
    }
    markChapter(0);
}

void levelLayer::markChapter(int chapter) {
    for (int c = 0; c < shownChapters; ++c) {
        if (chapterMarkers[c])
            chapterMarkers[c]->setVisible(c == chapter);
    }
}

// Opens on the page of the highest level with a score above 0, or on the first page when there is
// none. Only built-in levels count, so the page of level files is never the opening one.
void levelLayer::setLatestChapter() {
    const GameState* state = GameState::sharedGameState();
    int latest = 1;
    for (int level = 1; level <= chapterCount * levelsPerChapter; ++level) {
        const int score = state->getScore(level);
        if (score != profile::unscored && score > 0)
            latest = level;
    }
    // Subtracting 1 first keeps a chapter's last level on its own page: with ten to a chapter,
    // level 10 gives 0 and level 11 gives 1.
    const int chapter = (latest - 1) / levelsPerChapter;
    scrollPosition = {chapterOffsets[chapter], getPositionY()};
    setPosition(scrollPosition);
    markChapter(chapter);
    markFocusStart(chapter);
}

// Picks one board of the page for a key's focus, in falling order of preference: `currentLevel`,
// if it is on this page and not locked; the first open level not yet passed; the highest one not
// locked. `start` stays 0 until a choice is made, and each loop ends once it is set.
void levelLayer::markFocusStart(int chapter) {
    const GameState* state = GameState::sharedGameState();
    const int first = chapter * levelsPerChapter + 1;
    const int end = first + levelsPerChapter;
    int start = 0;
    const int played = GameManager::sharedGameManager()->currentLevel;
    if (played >= first && played < end && state->getScore(played) != 0)
        start = played;
    for (int level = first; level < end && !start; ++level) {
        if (state->getScore(level) == profile::unscored)
            start = level;
    }
    // All passed or the open one on the next chapter: the latest passed one here.
    for (int level = end - 1; level >= first && !start; --level) {
        if (state->getScore(level) != 0)
            start = level;
    }
    if (ZoomButton* board = start ? boardOf(start) : nullptr)
        board->setFocusRole(engine::MenuItem::FocusRole::start);
}

ZoomButton* levelLayer::boardOf(int level) const {
    return level >= 1 && level <= levelCount ? boards_[level - 1] : nullptr;
}

void levelLayer::touchesBegan(const engine::TouchSet& touches) {
    if (!touches.empty() && !clearQuestionShown_)
        lastTouchPoint = touches.front()->getLocation();
}

void levelLayer::touchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || clearQuestionShown_)
        return;
    const engine::Point current = touches.front()->getLocation();
    // An x of -1 means no touch has been recorded yet; starting from the current point makes the
    // first step zero instead of a jump.
    if (lastTouchPoint.x == -1)
        lastTouchPoint = current;
    // Adds only the finger's sideways travel: from x 300 to 260 moves the layer 40 points left.
    // The outer pages set no limit here; the snap at the end of the drag brings the layer back.
    scrollPosition = {scrollPosition.x + (current.x - lastTouchPoint.x), getPositionY()};
    setPosition(scrollPosition);
    lastTouchPoint = current;
}

void levelLayer::touchesEnded(const engine::TouchSet&) {
    if (clearQuestionShown_)
        return;
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    const float x = getPositionX();
    // Strictly nearer only, so a drag that stops halfway goes to the lower chapter.
    float best = 100 * width;
    int nearest = 0;
    // In a window 480 wide, a layer let go at x -700 is 700, 220 and 260 points from the first
    // three pages and settles on chapter 1.
    for (int c = 0; c < shownChapters; ++c) {
        const float distance = std::fabs(chapterOffsets[c] - x);
        if (distance < best) {
            best = distance;
            nearest = c;
        }
    }
    // Only the previous snap goes; any other action of the layer carries on.
    stopActionByTag(snapActionTag);
    // Holds the snap's goal from the start, not its progress, so `setClearQuestionShown` can cut
    // the snap short and still put the layer exactly on a page.
    scrollPosition = {chapterOffsets[nearest], getPositionY()};
    engine::Action* snap = engine::MoveTo::create(snapSeconds, scrollPosition);
    snap->setTag(snapActionTag);
    runAction(snap);
    markChapter(nearest);
}

void levelLayer::actionEnterGame(engine::Ref* sender) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    auto* board = dynamic_cast<engine::Node*>(sender);
    if (!board || board->getTag() > chapterCount * levelsPerChapter)
        return;
    // Clears a level file left by an earlier `actionEnterUserLevel` before the game screen is
    // built for a built-in level.
    setPlayedLevelFile(nullptr);
    replaceSceneWithFade(makeScreen({ScreenId::game, board->getTag()}));
}

void levelLayer::actionEnterUserLevel(engine::Ref* sender) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    auto* board = dynamic_cast<engine::Node*>(sender);
    const int index = board ? board->getTag() - userBoardTag : -1;
    if (index < 0 || index >= static_cast<int>(userLevels_.size()))
        return;
    // Read again: the file may have changed since the screen was built.
    LevelFileRead read = readLevelFile(userLevels_[static_cast<size_t>(index)].path);
    if (!read.level) {
        engine::log("level file refused: %s", read.error.c_str());
        showLevelFileNotice(read.error);
        return;
    }
    // The number has to be read before `read.level` is moved away on the next line.
    const int level = read.level->data().number;
    setPlayedLevelFile(std::move(read.level));
    replaceSceneWithFade(makeScreen({ScreenId::game, level}));
}

void levelLayer::showLevelFileNotice(const std::string& problem) {
    if (levelFileNotice)
        fixedLayer->removeChild(levelFileNotice);
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    levelFileNotice = engine::Node::create();
    // The file's own path may be long; its name and the fault are what the player needs.
    const std::size_t slash = problem.rfind('/', problem.find(':'));
    const std::string shown = slash == std::string::npos ? problem : problem.substr(slash + 1);
    const char* lines[2] = {caption("关卡文件有误"), shown.c_str()};
    for (int i = 0; i < 2; ++i) {
        if (engine::Label* label = engine::Label::create(lines[i], "Moire.ttf",
                                                         i == 0 ? chapterTitleSize : noticeSize)) {
            label->setPosition({win.width * 0.5f, win.height * (0.2f - i * 0.07f)});
            levelFileNotice->addChild(label);
        }
    }
    fixedLayer->addChild(levelFileNotice, noticeZ, stayPut, {0, 0});
}

void levelLayer::actionClear(engine::Ref*) {
    GameState* state = GameState::sharedGameState();
    for (int level = 1; level <= levelCount; ++level)
        state->setScore(level, 0);
    // Must follow the loop, which locks every level with 0: level 1 has to be open again or no
    // built-in board could be entered. The new scene then builds its boards from these scores.
    state->setScore(1, profile::unscored);
    replaceSceneWithFade(scene());
}

void levelLayer::askClear(engine::Ref*) {
    // Built on the first call and kept hidden between uses, so later calls only show it again.
    if (!clearQuestion_) {
        const engine::Size win = engine::Director::sharedDirector()->getWinSize();
        clearQuestion_ = engine::Node::create();
        // The boards stay on screen, dimmed, unlike the main menu's that slide away.
        engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, 150});
        dim->setContentSize(win);
        clearQuestion_->addChild(dim);
        engine::Node* board = makeQuestionBoard(caption("清除全部成绩？"));
        board->setPosition({win.width * 0.5f, win.height * 0.75f});
        clearQuestion_->addChild(board);
        clearAnswers_ = makeAnswerMenu(this, engine::menuHandler(&levelLayer::actionClear),
                                       engine::menuHandler(&levelLayer::actionKeepScores),
                                       clearYesButton, clearNoButton);
        clearAnswers_->setPosition({win.width * 0.5f, win.height * 0.5f});
        clearQuestion_->addChild(clearAnswers_);
        // Over the boards, which scroll with the layer itself.
        addChild(clearQuestion_, questionZ);
    }
    setClearQuestionShown(true);
}

void levelLayer::actionKeepScores(engine::Ref*) {
    setClearQuestionShown(false);
}

void levelLayer::setClearQuestionShown(bool shown) {
    clearQuestionShown_ = shown;
    if (!clearQuestion_)
        return;
    clearQuestion_->setVisible(shown);
    if (shown) {
        // The page stands still under the question: a snap under way ends at once.
        stopActionByTag(snapActionTag);
        setPosition(scrollPosition);
        // As a child of the scrolled layer the question needs the opposite offset to fill the
        // window: with the layer at x -960 it goes to 960.
        clearQuestion_->setPosition({-scrollPosition.x, -scrollPosition.y});
    }
    setMenusBehindEnabled(this, clearAnswers_, !shown);
}

void levelLayer::actionMainMenu(engine::Ref*) {
    replaceSceneWithFade(makeScreen(ScreenId::mainMenu));
}

void levelLayer::setKeypad() {
    setKeypadEnabled(true);
}

// Back means no while the question shows; only the next press leaves for the main menu.
void levelLayer::keyBackClicked() {
    if (clearQuestionShown_) {
        setClearQuestionShown(false);
        return;
    }
    actionMainMenu(nullptr);
}
