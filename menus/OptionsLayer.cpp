/*
 * Builds a settings screen from rows of captioned buttons and keeps it in step with the settings
 * behind it. init creates the controls with empty captions and refresh fills them in from the
 * current state, so the handlers change state and leave the captions to it. Sound changes all pass
 * through changeSound and steps through the controls through stepControl. The host window can
 * change its own state at other moments, so tick compares its change counter and refreshes when it
 * has moved. open lays the screen over a running one, and keyBackClicked takes it off again.
 */
#include "menus/OptionsLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/Captions.h"
#include "data/Edition.h"
#include "data/GameManager.h"
#include "data/ReplayStore.h"
#include "data/SettingsFile.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "menus/MenuPlacement.h"
#include "menus/ScreenId.h"
#include "menus/ScreenScene.h"
#include "menus/WindowOptions.h"
#include "menus/ZoomButton.h"
#include "menus/mainMenuLayer.h"
#include "scene/LevelView.h"

namespace {

/// Rows from the top, as fractions of the window height; the status line and the bottom
/// buttons below them.
constexpr float rowY[6] = {0.79f, 0.68f, 0.57f, 0.46f, 0.35f, 0.24f};
constexpr float titleY = 0.9f;
constexpr float statusY = 0.17f;
constexpr float bottomY = 0.065f;
/// Columns, as fractions of the window width: the captions end at the first; minus, value,
/// plus and the mute (or keys) button are centred on the others.
constexpr float labelRight = 0.27f;
constexpr float minusX = 0.36f;
constexpr float valueX = 0.5f;
constexpr float plusX = 0.64f;
constexpr float sideX = 0.8f;
constexpr float arrowScale = 0.55f;
constexpr int volumeStep = 10;  ///< percent
constexpr float statusFontSize = 11;
constexpr engine::Color4B edgeColor{42, 35, 48, 255};
constexpr engine::Color4B creamColor{255, 244, 220, 255};
constexpr engine::Color3B titleColor{181, 47, 42};
constexpr engine::Color3B captionColor{70, 52, 40};
// Points of dark border left showing on each side of the cream panel.
constexpr float boardEdge = 2;

/// The controls' captions by their settings names; another name shows as it is.
constexpr struct {
    const char* setting;
    const char* chinese;
} controlCaptions[] = {
    {"right", "向右"},     {"left", "向左"},    {"up", "向上"},         {"down", "向下"},
    {"throttle", "油门"},  {"brake", "刹车"},   {"press", "确定"},      {"back", "返回"},
    {"pause", "暂停游戏"}, {"watch", "看回放"}, {"fullscreen", "全屏"}, {"screenshot", "截图"},
    {"options", "选项"},
};

// Compares text, not pointers, and the table's order does not matter. The fallback hands back the
// caller's own pointer, which has to stay valid until the text has been used.
const char* controlCaption(const char* setting) {
    for (const auto& entry : controlCaptions) {
        if (std::strcmp(entry.setting, setting) == 0)
            return caption(entry.chinese);
    }
    return setting;
}

const char* onOff(bool on) {
    return caption(on ? "开" : "关");
}

/// Shrinks a button's caption to fit its picture (key names can be long).
void fitCaption(ZoomButton* button) {
    if (!button || !button->mainLabel)
        return;
    // A margin of 10 points in total: on a board 110 wide the room is 100, so a caption 125 wide
    // is scaled to 0.8.
    const float room = button->getContentSize().width - 10;
    const float width = button->mainLabel->getContentSize().width;
    // Text that fits sets the scale back to 1, so a button that once held a long key name does not
    // stay small. The width > 0 test guards the division when the picture is narrower than 10
    // points and room is negative.
    button->mainLabel->setScale(width > room && width > 0 ? room / width : 1.0f);
}

// Refits after every change of text, because the scale depends on it. Null is accepted: without a
// host window the defaults button is never made, yet refresh still passes it here.
void setButtonCaption(ZoomButton* button, const char* text) {
    if (!button)
        return;
    button->setCaption(text);
    fitCaption(button);
}

// Draws the board as two stacked colour layers, the dark one first and the cream one inset on top.
// Both have z 1, above the background (0) and below the labels (2) and buttons (3), so the order
// of the two addChild calls decides which of them covers the other.
void addPanel(engine::Layer* layer, engine::Size win) {
    const float left = win.width * 0.05f;
    const float bottom = win.height * 0.13f;
    // Spans 5 % to 95 % of the window's width and 13 % to 97 % of its height, which leaves the
    // bottom buttons, centred at 6.5 %, outside the board.
    const engine::Size size{win.width * 0.9f, win.height * 0.84f};
    engine::LayerColor* edge = engine::LayerColor::create(edgeColor);
    edge->setContentSize(size);
    edge->setPosition({left, bottom});
    layer->addChild(edge, 1);
    engine::LayerColor* cream = engine::LayerColor::create(creamColor);
    // Twice the edge comes off the size while the position moves by one edge, so the border is
    // equally wide all round. In a window 480 wide the dark layer is 432 and the cream one 428.
    cream->setContentSize({size.width - 2 * boardEdge, size.height - 2 * boardEdge});
    cream->setPosition({left + boardEdge, bottom + boardEdge});
    layer->addChild(cream, 1);
}

}  // namespace

OptionsLayer* OptionsLayer::create() {
    return engine::createAutoreleased<OptionsLayer>();
}

engine::Scene* OptionsLayer::scene() {
    return sceneHolding(create());
}

bool OptionsLayer::open() {
    if (edition() != Edition::desktop)
        return false;
    engine::Director* director = engine::Director::sharedDirector();
    engine::Scene* running = director->getRunningScene();
    // Refuses while the screen is already changing or cannot be covered: nothing runs, the
    // director has ended, a scene is already set aside, another scene is due next, or a fade is
    // still the running scene.
    if (!running || director->hasEnded() || director->hasKeptScene() ||
        director->getNextScene() != running || dynamic_cast<engine::TransitionFade*>(running)) {
        return false;
    }
    // One suitable child is enough, since the flag is only ever raised: a main menu without its
    // exit question, or a level that has not ended.
    bool overThis = false;
    for (engine::Node* child : running->getChildren()) {
        if (auto* menu = dynamic_cast<mainMenuLayer*>(child))
            overThis = overThis || !menu->exitQuestionShown();
        if (auto* level = dynamic_cast<LevelView*>(child))
            overThis = overThis || !level->snapshot().levelEnded;
    }
    if (!overThis)
        return false;
    OptionsLayer* layer = create();
    if (!layer)
        return false;
    // Decides later whether keyBackClicked may rebuild the menu, so it is set before the scene is
    // pushed. The empty test comes first because front() needs at least one child.
    layer->overMainMenu_ = !running->getChildren().empty() &&
                           dynamic_cast<mainMenuLayer*>(running->getChildren().front()) != nullptr;
    engine::Scene* options = sceneHolding(layer);
    return options && director->pushScene(options);
}

bool OptionsLayer::init() {
    if (!engine::Layer::init())
        return false;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create("background_menu.png")) {
        background->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(background, 0);
    }
    addPanel(this, win);
    // A working copy: changeSound edits it, then applies and saves the result.
    sound_ = desktopSettings().sound;
    // Lets keyBackClicked tell whether the menu waiting underneath was built in another language.
    languageAtOpen_ = currentLanguage();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    title_ = engine::Label::create("", "Moire.ttf", static_cast<float>(fontSize) + 4);
    if (title_) {
        title_->setColor(titleColor);
        title_->setPosition({win.width * 0.5f, win.height * titleY});
        addChild(title_, 2);
    }
    WindowOptions* host = windowOptions();
    // Without a host window the last two rows, fullscreen and keys, are left out. Their labels and
    // buttons stay null, and the code that fills them in has to allow for that.
    const int rows = host ? 6 : 4;
    for (int row = 0; row < rows; ++row)
        rowLabels_[row] = addRowLabel(row);

    addArrow(0, minusX, false, engine::menuHandler(&OptionsLayer::actionMusicDown));
    // The value button steps up just as the plus arrow does: from 70 % a press on either gives 80
    // %.
    musicValue_ = addButton(0, valueX, engine::menuHandler(&OptionsLayer::actionMusicUp));
    addArrow(0, plusX, true, engine::menuHandler(&OptionsLayer::actionMusicUp));
    musicMute_ = addButton(0, sideX, engine::menuHandler(&OptionsLayer::actionMusicMute));
    addArrow(1, minusX, false, engine::menuHandler(&OptionsLayer::actionEffectsDown));
    effectsValue_ = addButton(1, valueX, engine::menuHandler(&OptionsLayer::actionEffectsUp));
    addArrow(1, plusX, true, engine::menuHandler(&OptionsLayer::actionEffectsUp));
    effectsMute_ = addButton(1, sideX, engine::menuHandler(&OptionsLayer::actionEffectsMute));
    languageValue_ = addButton(2, valueX, engine::menuHandler(&OptionsLayer::actionLanguage));
    ghostValue_ = addButton(3, valueX, engine::menuHandler(&OptionsLayer::actionGhost));
    if (host) {
        fullscreenValue_ =
            addButton(4, valueX, engine::menuHandler(&OptionsLayer::actionFullscreen));
        addArrow(5, minusX, false, engine::menuHandler(&OptionsLayer::actionPreviousControl));
        controlValue_ = addButton(5, valueX, engine::menuHandler(&OptionsLayer::actionNextControl));
        addArrow(5, plusX, true, engine::menuHandler(&OptionsLayer::actionNextControl));
        keysValue_ = addButton(5, sideX, engine::menuHandler(&OptionsLayer::actionChooseKey));
        status_ = engine::Label::create("", "Moire.ttf", statusFontSize);
        if (status_) {
            status_->setColor(titleColor);
            status_->setPosition({win.width * 0.5f, win.height * statusY});
            addChild(status_, 2);
        }
    }
    if (musicValue_)
        musicValue_->setFocusRole(engine::MenuItem::FocusRole::start);

    const int font = GameManager::sharedGameManager()->getBigFontSize();
    backButton_ = ZoomButton::initFromNormalImage3("board3.png", "", font, this,
                                                   engine::menuHandler(&OptionsLayer::actionBack));
    // The back button stands in the middle when alone; with a host it moves to 70 % of the width
    // to make room for the defaults button at 30 %.
    placeInOwnMenu(this, backButton_, {win.width * (host ? 0.7f : 0.5f), win.height * bottomY}, 3);
    if (host) {
        defaultsButton_ = ZoomButton::initFromNormalImage3(
            "board3.png", "", font, this, engine::menuHandler(&OptionsLayer::actionDefaultKeys));
        placeInOwnMenu(this, defaultsButton_, {win.width * 0.3f, win.height * bottomY}, 3);
        // The refresh below already shows this state, so tick need not refresh again for it.
        seenChanges_ = host->changes();
    }
    // Labels and buttons were made with empty text; this first call gives them their captions and
    // fits the buttons' text.
    refresh();
    setTouchEnabled(true);
    // No fade leads here, so the back key may close it at once.
    setKeypadEnabled(true);
    schedule(&OptionsLayer::tick, 0);
    return true;
}

engine::Label* OptionsLayer::addRowLabel(int row) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    engine::Label* label = engine::Label::create("", "Moire.ttf", static_cast<float>(fontSize));
    if (!label)
        return nullptr;
    label->setColor(captionColor);
    // Anchored at its right end, so captions of different lengths all stop at the same column and
    // grow to the left.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition({win.width * labelRight, win.height * rowY[row]});
    addChild(label, 2);
    return label;
}

// Returns null when the button could not be made. placeInOwnMenu then adds nothing, and the member
// that stores the result stays null for setButtonCaption to skip.
ZoomButton* OptionsLayer::addButton(int row, float x, engine::MenuHandler handler) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    ZoomButton* button =
        ZoomButton::initFromNormalImage3("board3.png", "", fontSize, this, handler);
    placeInOwnMenu(this, button, {win.width * x, win.height * rowY[row]}, 3);
    return button;
}

// `right` only picks the picture; which way the value moves is decided by the handler passed in.
void OptionsLayer::addArrow(int row, float x, bool right, engine::MenuHandler handler) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    ZoomButton* arrow = ZoomButton::itemFromNormalImage4(right ? "shop_right.png" : "shop_left.png",
                                                         nullptr, this, handler);
    if (arrow)
        arrow->setScale(arrowScale);
    placeInOwnMenu(this, arrow, {win.width * x, win.height * rowY[row]}, 3);
}

// Rewrites all captions instead of the changed one alone, since a change of language touches
// nearly all of them. The part after the host check covers the window rows and the status line.
void OptionsLayer::refresh() {
    static const char* const rowCaptions[6] = {"音乐", "音效", "语言", "幽灵车", "全屏", "按键"};
    if (title_)
        title_->setString(caption("选项"));
    for (int row = 0; row < 6; ++row) {
        if (rowLabels_[row])
            rowLabels_[row]->setString(caption(rowCaptions[row]));
    }
    // Shared by several texts below, so each is passed on before the next is written. snprintf
    // cuts a longer text to 95 bytes and still terminates it.
    char text[96];
    std::snprintf(text, sizeof text, "%d%%", sound_.musicVolume);
    // A muted channel shows the word for off in place of its percentage; the volume itself is kept
    // and shows again once the channel is on.
    setButtonCaption(musicValue_, sound_.musicOn ? text : caption("关"));
    // This button names what a press will do, not the present state: mute while the music is on,
    // turn on while it is off.
    setButtonCaption(musicMute_, caption(sound_.musicOn ? "静音" : "开启"));
    std::snprintf(text, sizeof text, "%d%%", sound_.effectsVolume);
    setButtonCaption(effectsValue_, sound_.effectsOn ? text : caption("关"));
    setButtonCaption(effectsMute_, caption(sound_.effectsOn ? "静音" : "开启"));
    // Each language is named in its own words, whatever the captions' language.
    setButtonCaption(languageValue_, currentLanguage() == Language::zh ? "中文" : "English");
    setButtonCaption(ghostValue_, onOff(ReplayStore::shared().ghostEnabled()));
    setButtonCaption(defaultsButton_, caption("默认按键"));
    setButtonCaption(backButton_, caption("返回"));
    WindowOptions* host = windowOptions();
    if (!host)
        return;
    setButtonCaption(fullscreenValue_, onOff(host->fullscreen()));
    // max keeps the upper bound from falling to -1 when there are no controls; std::clamp requires
    // the upper bound not to be below the lower.
    control_ = std::clamp(control_, 0, std::max(host->controlCount() - 1, 0));
    setButtonCaption(controlValue_, controlCaption(host->controlName(control_)));
    // Held in a local because the next line uses a pointer into it.
    const std::string keys = host->keyNames(control_);
    setButtonCaption(keysValue_, host->choosingKey() ? "..." : keys.empty() ? "-" : keys.c_str());
    if (!status_)
        return;
    // The first case that holds wins: the prompt while a key is awaited, then the notice that a
    // key was taken from another control, otherwise the pad's buttons for the shown control.
    if (host->choosingKey()) {
        status_->setString(caption("按新键，Esc 取消"));
    } else if (host->takenFrom() >= 0) {
        // The caption is itself the format, so each translation has to keep two %s, first the key
        // and then the control that lost it. The pad text below needs exactly one.
        std::snprintf(text, sizeof text, caption("%s 已从「%s」移来"), host->chosenName().c_str(),
                      controlCaption(host->controlName(host->takenFrom())));
        status_->setString(text);
    } else {
        const std::string pad = host->padNames(control_);
        std::snprintf(text, sizeof text, caption("手柄：%s"), pad.empty() ? "-" : pad.c_str());
        status_->setString(text);
    }
}

void OptionsLayer::tick(float) {
    WindowOptions* host = windowOptions();
    // The counter is stored before the refresh, so one change leads to one refresh however many
    // frames follow.
    if (host && host->changes() != seenChanges_) {
        seenChanges_ = host->changes();
        refresh();
    }
}

void OptionsLayer::keyBackClicked() {
    engine::Director* director = engine::Director::sharedDirector();
    // The menu built in the other language is built again in this one; a level waits as it is.
    if (overMainMenu_ && currentLanguage() != languageAtOpen_ && director->hasKeptScene()) {
        if (engine::Scene* menu = makeScreen(ScreenId::mainMenu)) {
            // A further back press before the new menu takes over must not start a second
            // replacement.
            setKeypadEnabled(false);
            director->replaceScene(menu);
            return;
        }
    }
    director->popScene();
}

// The one path for all six sound handlers. Steps are in percent, and 0 leaves a channel's volume
// alone; for the on flag a toggle outranks a step.
void OptionsLayer::changeSound(int musicStep, int effectsStep, bool toggleMusic,
                               bool toggleEffects) {
    // A step on a muted channel turns it on again: the player wants to hear it.
    if (musicStep != 0 || toggleMusic)
        sound_.musicOn = toggleMusic ? !sound_.musicOn : true;
    if (effectsStep != 0 || toggleEffects)
        sound_.effectsOn = toggleEffects ? !sound_.effectsOn : true;
    // Steps stop at the ends: 95 + 10 gives 100. A step down also unmutes, so a muted channel at
    // 40 comes back on at 30.
    sound_.musicVolume = std::clamp(sound_.musicVolume + musicStep, 0, 100);
    sound_.effectsVolume = std::clamp(sound_.effectsVolume + effectsStep, 0, 100);
    // Comes before the click below, so that the click is already played with the new settings.
    applySoundSettings(sound_);
    // Heard at once: the music plays on; an effect shows the new effects volume.
    engine::AudioEngine::shared().playEffect("click.mp3");
    namespace keys = desktopSettingKeys;
    // Volume and on/off are saved as separate values, so a muted channel keeps its volume in the
    // file.
    saveSettings({{"", keys::musicVolume, std::to_string(sound_.musicVolume)},
                  {"", keys::music, sound_.musicOn ? "on" : "off"},
                  {"", keys::effectsVolume, std::to_string(sound_.effectsVolume)},
                  {"", keys::effects, sound_.effectsOn ? "on" : "off"}});
    refresh();
}

void OptionsLayer::actionMusicDown(engine::Ref*) {
    changeSound(-volumeStep, 0, false, false);
}

void OptionsLayer::actionMusicUp(engine::Ref*) {
    changeSound(volumeStep, 0, false, false);
}

// With both steps 0 only the flag flips and the volume stays as it was.
void OptionsLayer::actionMusicMute(engine::Ref*) {
    changeSound(0, 0, true, false);
}

void OptionsLayer::actionEffectsDown(engine::Ref*) {
    changeSound(0, -volumeStep, false, false);
}

void OptionsLayer::actionEffectsUp(engine::Ref*) {
    changeSound(0, volumeStep, false, false);
}

void OptionsLayer::actionEffectsMute(engine::Ref*) {
    changeSound(0, 0, false, true);
}

void OptionsLayer::actionLanguage(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    const Language next = currentLanguage() == Language::zh ? Language::en : Language::zh;
    // Set before refresh, which reads the captions in whatever language is current.
    setLanguage(next);
    saveSettings({{"", desktopSettingKeys::language, languageCode(next)}});
    refresh();
}

void OptionsLayer::actionGhost(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    ReplayStore& store = ReplayStore::shared();
    store.setGhostEnabled(!store.ghostEnabled());
    // Saves what the store reports after the change, so the file and the caption rest on the same
    // value.
    saveSettings({{"", desktopSettingKeys::ghost, store.ghostEnabled() ? "on" : "off"}});
    refresh();
}

void OptionsLayer::actionFullscreen(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    if (WindowOptions* host = windowOptions())
        host->setFullscreen(!host->fullscreen());
    // Reads the state back from the host, so the caption shows what the window reports and not
    // what was asked for.
    refresh();
}

void OptionsLayer::stepControl(int step) {
    WindowOptions* host = windowOptions();
    // A count of 0 would make the remainder below divide by zero.
    if (!host || host->controlCount() == 0)
        return;
    engine::AudioEngine::shared().playEffect("click.mp3");
    const int count = host->controlCount();
    // Wraps at both ends. The added count is needed because % keeps the sign in C++: with 13
    // controls, stepping back from 0 gives -1, then 12; stepping on from 12 gives 13, then 0.
    control_ = ((control_ + step) % count + count) % count;
    refresh();
}

void OptionsLayer::actionPreviousControl(engine::Ref*) {
    stepControl(-1);
}

void OptionsLayer::actionNextControl(engine::Ref*) {
    stepControl(1);
}

// Only passes on the request. The row's captions follow through tick once the host's change
// counter moves, and the same goes for actionDefaultKeys.
void OptionsLayer::actionChooseKey(engine::Ref*) {
    if (WindowOptions* host = windowOptions())
        host->chooseKey(control_);
}

void OptionsLayer::actionDefaultKeys(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    if (WindowOptions* host = windowOptions())
        host->restoreDefaultKeys();
}

void OptionsLayer::actionBack(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    // Shares the back key's path, so the button also rebuilds the menu after a change of language.
    keyBackClicked();
}
