/*
 * Builds the overlay shown when a level has ended and turns its four buttons and the back key into
 * scene changes. The result copied in init is the only state the class adds: it selects the button
 * table, the picture and the stars, and later tells the handlers which level to open. Buttons and
 * pictures are made independently, so one that can not be created is left out while the others
 * still appear. The menu and the notice start outside the window and the stars transparent;
 * actions then bring them in, which makes the positions set in the code starting points.
 */
#include "overlays/PassLevelLayer.h"

#include "data/Captions.h"
#include "data/GameManager.h"
#include "data/HostBridge.h"
#include "data/WordPictures.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "menus/Navigation.h"
#include "menus/ScreenId.h"
#include "menus/ZoomButton.h"

namespace {

using enum LevelOutcome;

constexpr float slideSeconds = 0.5f;
constexpr float slideEaseRate = 0.5f;

struct ResultButton {
    const char* caption;
    void (PassLevelLayer::*action)(engine::Ref*);
};

// After a pass the way on comes first; otherwise trying again does.
constexpr ResultButton passedButtons[] = {
    {"继续", &PassLevelLayer::actionFirst},
    {"重试", &PassLevelLayer::actionSecond},
    {"车库", &PassLevelLayer::actionThird},
    {"选择关卡", &PassLevelLayer::actionForth},
};
// Serves failed and lastLevelPassed alike. The menu caption goes with actionFirst because that
// handler opens the main menu for every outcome except passed; caption and branch have to change
// together.
constexpr ResultButton otherButtons[] = {
    {"重试", &PassLevelLayer::actionSecond},
    {"菜单", &PassLevelLayer::actionFirst},
    {"车库", &PassLevelLayer::actionThird},
    {"选择关卡", &PassLevelLayer::actionForth},
};

/// Seconds before star 1, 2 and 3 fade in.
constexpr float starDelays[] = {1.0f, 1.5f, 2.0f};
// Fractions of the window width, paired by index with starDelays; the loop in showStars reads
// three entries of each.
constexpr float starXs[] = {0.4f, 0.5f, 0.6f};
constexpr float starSeconds = 0.25f;

// Gives the menu and the notice the same duration and curve; the menu's slide only begins later
// because a delay precedes it.
engine::FiniteTimeAction* easedMove(engine::Point target) {
    return engine::EaseIn::create(engine::MoveTo::create(slideSeconds, target), slideEaseRate);
}

// Null means that the outcome has no picture, and showNotice then adds none. A failure is split
// further by its reason: only a wreck and otherFailure have pictures, any other reason gives null.
const char* noticePicture(const LevelResult& result) {
    switch (result.result) {
        case passed:
            return "congratulations.png";
        case failed:
            if (result.failReason == FailReason::truckWrecked)
                return "gameover_crash.png";
            return result.failReason == FailReason::otherFailure ? "gameover_less_item.png"
                                                                 : nullptr;
        case lastLevelPassed:
            return "goodjob.png";
        default:
            return nullptr;
    }
}

}  // namespace

PassLevelLayer* PassLevelLayer::create(const LevelResult& result) {
    return engine::createAutoreleased<PassLevelLayer>(result);
}

bool PassLevelLayer::init(const LevelResult& result) {
    if (!engine::Layer::init())
        return false;
    // Has to precede setupMenu, showNotice and showStars, which take no arguments and read this
    // copy.
    result_ = result;
    GameManager::sharedGameManager()->playBgAudio(true);
    setupMenu();
    showNotice();
    showStars();
    // It comes without a change of scene, so it starts the back key's delay itself.
    engine::Director::sharedDirector()->holdBackKey();
    setKeypad();
    showADJNI();
    return true;
}

void PassLevelLayer::setupMenu() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    const bool wasPassed = result_.result == passed;
    engine::Menu* menu = engine::Menu::create({});
    if (!menu)
        return;
    // The conditional compiles only while both tables have the same length, since it picks one of
    // two arrays of a single type. A row added to one table needs a counterpart in the other.
    for (const ResultButton& row : wasPassed ? passedButtons : otherButtons) {
        if (ZoomButton* button =
                ZoomButton::initFromNormalImage3("board1.png", caption(row.caption), fontSize, this,
                                                 engine::menuHandler(row.action)))
            menu->addChild(button);
    }
    // Follows the loop so that only the buttons really made are spaced out; a missing one leaves
    // no gap.
    menu->alignItemsVerticallyWithPadding(win.height * 0.03f);
    // In a window 320 points high the menu starts at -432, waits half a second and then rises to
    // 112.
    menu->setPosition(win.width * 0.5f, win.height * -1.35f);
    addChild(menu);
    menu->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), easedMove({win.width * 0.5f, win.height * 0.35f})}));
}

void PassLevelLayer::showNotice() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const char* picture = noticePicture(result_);
    engine::Sprite* notice = picture ? engine::Sprite::create(wordPicture(picture)) : nullptr;
    if (notice) {
        notice->setPosition(win.width * 0.5f, win.height * 1.75f);
        addChild(notice);
        notice->runAction(easedMove({win.width * 0.5f, win.height * 0.75f}));
    }
    if (result_.result != lastLevelPassed)
        return;
    if (engine::Sprite* badge = engine::Sprite::create(wordPicture("mission_completed.png"))) {
        badge->setPosition(win.width * 0.85f, 0);
        badge->setScale(0.1f);
        addChild(badge);
        // The factor 2 halves the time of the whole group: move, turn and growth run side by side
        // and finish in a quarter of a second.
        badge->runAction(engine::Speed::create(
            engine::Spawn::create(
                {engine::MoveTo::create(0.5f, {win.width * 0.8f, win.height * 0.6f}),
                 engine::RotateTo::create(0.5f, -45), engine::ScaleTo::create(0.5f, 1)}),
            2));
    }
}

void PassLevelLayer::showStars() {
    if (result_.result == failed)
        return;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int lit = GameManager::sharedGameManager()->getStarsCount(result_.score);
    for (int k = 0; k < 3; ++k) {
        // With two stars earned, k = 0 and 1 are yellow and k = 2 is grey.
        const bool yellow = k < lit;
        engine::Sprite* star =
            engine::Sprite::create(yellow ? "yellowstarbig.png" : "greystarbig.png");
        if (!star)
            continue;
        star->setPosition(win.width * starXs[k], win.height * 0.6f);
        // Without this the star would already be visible during its delay.
        star->setOpacity(0);
        addChild(star);
        engine::FiniteTimeAction* fadeIn = engine::Sequence::create(
            {engine::DelayTime::create(starDelays[k]), engine::FadeIn::create(starSeconds)});
        // A yellow star swells and shrinks back after its fade: the first is opaque at 1.25 s,
        // largest at 1.5 s and settled at 1.75 s. A grey one only fades in.
        star->runAction(
            yellow ? engine::Sequence::create({fadeIn, engine::ScaleTo::create(starSeconds, 2),
                                               engine::ScaleTo::create(starSeconds, 1)})
                   : fadeIn);
    }
}

void PassLevelLayer::actionFirst(engine::Ref*) {
    // The same test as in setupMenu, so the button's caption and its target agree. Only an
    // ordinary pass reaches level + 1, for example from 7 to 8.
    if (result_.result != passed) {
        replaceSceneWithFade(makeScreen(ScreenId::mainMenu));
        return;
    }
    replaceSceneWithFade(makeScreen({ScreenId::game, result_.level + 1}));
}

void PassLevelLayer::actionSecond(engine::Ref*) {
    replaceSceneWithFade(makeScreen({ScreenId::game, result_.level}));
}

void PassLevelLayer::actionThird(engine::Ref*) {
    replaceSceneWithFade(makeScreen(ScreenId::garage));
}

void PassLevelLayer::actionForth(engine::Ref*) {
    replaceSceneWithFade(makeScreen(ScreenId::levelSelect));
}

void PassLevelLayer::setKeypad() {
    setKeypadEnabled(true);
}

// Goes to the menu even after a pass, where actionFirst would go on to the next level.
void PassLevelLayer::keyBackClicked() {
    replaceSceneWithFade(makeScreen(ScreenId::mainMenu));
}
