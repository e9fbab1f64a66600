/*
 * Builds and runs the title screen. Setup makes a small Box2D world with a truck in it, then lays
 * the picture, the title and the menus around it as children of the layer. From then on the frame
 * callback advances the world in fixed steps, carries body positions over to the sprites and
 * reverses the truck beyond the window's edges. The back key and the desktop's quit button share
 * one exit question, which is built on first use and afterwards only shown or hidden. While it is
 * up, the main buttons and title slide away and the other menus of the scene are disabled.
 */
#include "menus/mainMenuLayer.h"

#include <box2d/b2_world.h>

#include <numbers>

#include "data/Captions.h"
#include "data/Edition.h"
#include "data/GameManager.h"
#include "data/HostBridge.h"
#include "data/LinkSettings.h"
#include "data/WordPictures.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/BodyFollowers.h"
#include "menus/MenuPlacement.h"
#include "menus/MenuWorld.h"
#include "menus/Navigation.h"
#include "menus/OptionsLayer.h"
#include "menus/QuestionMenus.h"
#include "menus/ScreenId.h"
#include "menus/ScreenScene.h"
#include "menus/ZoomButton.h"
#include "menus/adLayer.h"
#include "scene/StepAccumulator.h"
#include "scene/Truck.h"

double menuStepAccumulator = 0;

namespace {

// The demonstration ground in metres around the window centre: a wall at each end and a
// shallow valley between them.
const b2Vec2 groundVertices[] = {
    {-17.678125f, 4.896875f}, {-17.675f, -1.465625f},  {-8.93125f, -1.66875f},
    {-8.025f, -1.74375f},     {-6.825f, -1.959375f},   {-5.565625f, -2.225f},
    {-4.125f, -2.546875f},    {-2.9125f, -2.784375f},  {-1.703125f, -2.865625f},
    {-0.53125f, -2.690625f},  {0.821875f, -2.375f},    {2.096875f, -2.128125f},
    {3.803125f, -1.815625f},  {5.35625f, -1.590625f},  {6.659375f, -1.478125f},
    {7.921875f, -1.440625f},  {8.878125f, -1.528125f}, {17.690625f, -1.4875f},
    {17.7f, 4.90625f},
};

/// The backlog that counts as a stall for the demonstration, in seconds: the single-precision
/// 1/12, compared in double precision (the game scene's cap, five steps, differs in its last
/// bits). Steps are the game's fixed 1/60 s.
constexpr double stallSeconds = static_cast<double>(1.0f / 12.0f);
/// Wheel speed of the demonstration truck, rad/s; negative drives right.
constexpr float demoMotorSpeed = -std::numbers::pi_v<float> / 2;
/// The truck turns back this far beyond the left and the right edge, in window widths.
constexpr float turnLeftOf = -0.3f;
// Measured from the left edge, as turnLeftOf is, so 1.3 means 0.3 widths past the right edge. In a
// window 480 wide the truck turns at x = −144 and x = 624.
constexpr float turnRightOf = 1.3f;
// Above the title (8) and the truck's parts (50), below the exit question (100).
constexpr int mainMenuZ = 90;
constexpr int exitNoticeZ = 100;
constexpr float slideSeconds = 0.5f;
constexpr float desktopMenuPadding = 16;

// Makes a new action per call, so the menu and the title each run their own and finish after the
// same half second.
engine::FiniteTimeAction* easedMove(engine::Point target) {
    return engine::EaseIn::create(engine::MoveTo::create(slideSeconds, target), 0.5f);
}

}  // namespace

mainMenuLayer* mainMenuLayer::create() {
    return engine::createAutoreleased<mainMenuLayer>();
}

engine::Scene* mainMenuLayer::scene() {
    engine::Scene* scene = sceneHolding(create());
    // The banner is asked for only once the scene exists. It becomes a sibling of the menu layer,
    // not a child, which is why questionRoot() goes up to the parent.
    if (adLayer* banner = scene && advertisingShown() ? adLayer::create() : nullptr)
        scene->addChild(banner);
    return scene;
}

mainMenuLayer::mainMenuLayer() = default;

mainMenuLayer::~mainMenuLayer() {
    engine::log("mainMenuLayer dealloc");
    // The truck's sprites outlive this body as children, but nothing touches the bodies then.
    engine::releaseAndClear(demoTruck);
    // Deleting the world frees its bodies, so groundBody and the bodies built through demoBodies
    // are invalid from here on.
    world.reset();
}

bool mainMenuLayer::init() {
    if (!engine::Layer::init())
        return false;
    GameManager::sharedGameManager()->playBgAudio(true);
    // The world has to come first: createTruck builds its bodies in *world.
    initBox2dWorld();
    createTruck();

    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create("background_menu.png")) {
        background->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(background, 0);
    }
    titleSprite = engine::Sprite::create(wordPicture("morvalen_title.png"));
    if (titleSprite) {
        // Two title heights below the top edge. setMenuEnabled(true) slides the title back to this
        // same spot, so the two formulas must agree.
        titleSprite->setPosition(win.width * 0.5f,
                                 win.height - 2 * titleSprite->getContentSize().height);
        addChild(titleSprite, 8);
    }

    showMusicButton();
    showFTMenu();
    displayMainMenu();
    if (edition() == Edition::desktop)
        showDesktopMenu();

    setTouchEnabled(true);
    schedule(&mainMenuLayer::tick, 0);
    setKeypad();
    hideADJNI();
    return true;
}

void mainMenuLayer::initBox2dWorld() {
    world = makeMenuWorld();
    groundBody = makeMenuGround(*world);
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // Half the window at 32 points to the metre: a width of 480 gives 480 / 64 = 7.5 m, which is
    // 240 points.
    const b2Vec2 centre(win.width / 64, win.height / 64);
    // Joins neighbouring points, so the 19 vertices give 18 edges. The last point is not joined
    // back to the first, which leaves the shape open at the top.
    for (size_t i = 0; i + 1 < std::size(groundVertices); ++i)
        addGroundEdge(*groundBody, groundVertices[i] + centre, groundVertices[i + 1] + centre);
}

void mainMenuLayer::createTruck() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    Truck* truck = Truck::create();
    // The start at −0.25 widths lies inside the left turning limit of −0.3, so the first frames do
    // not count as a turn. On failure demoTruck stays null, and tick() then steps the world
    // without a truck.
    if (!truck || !truck->initWithProfile({-0.25f * win.width, 0.3f * win.height + 80}))
        return;
    engine::assignRetained(demoTruck, truck);
    // The menu's small world moves the sprites its bodies carry.
    TruckBuild build = truck->bodyBuild();
    // Each body carries its sprite's address as an integer, which moveNodesToBodies uses in
    // tick(). These fields must be filled before build() is given the struct.
    build.chassisData = reinterpret_cast<std::uintptr_t>(truck);
    build.leftWheelData = reinterpret_cast<std::uintptr_t>(truck->leftWheel);
    build.rightWheelData = reinterpret_cast<std::uintptr_t>(truck->rightWheel);
    demoBodies.build(*world, build);
    truck->showBodies(demoBodies);
    // Hidden until the first frame has put them on their bodies.
    for (engine::Sprite* part : {static_cast<engine::Sprite*>(demoTruck),
                                 static_cast<engine::Sprite*>(demoTruck->leftWheel),
                                 static_cast<engine::Sprite*>(demoTruck->rightWheel)}) {
        // A wheel may be missing. Chassis and wheels are added side by side to this layer, not to
        // the truck, because each is placed from its own body.
        if (!part)
            continue;
        part->setVisible(false);
        addChild(part, 50);
    }
    demoBodies.setMotorSpeed(demoMotorSpeed);
}

void mainMenuLayer::displayMainMenu() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    playButton = ZoomButton::initFromNormalImage3(wordPicture("play.png"), "", fontSize, this,
                                                  engine::menuHandler(&mainMenuLayer::actionPlay));
    if (advertisingShown())
        moreGamesButton =
            ZoomButton::initFromNormalImage3(wordPicture("moregames.png"), "", fontSize, this,
                                             engine::menuHandler(&mainMenuLayer::actionScore));
    garageButton =
        ZoomButton::initFromNormalImage3(wordPicture("garage.png"), "", fontSize, this,
                                         engine::menuHandler(&mainMenuLayer::actionShop));
    // Anchored at their left edges, so the three line up on the left.
    for (ZoomButton* button : {playButton, moreGamesButton, garageButton}) {
        if (button)
            button->setAnchorPoint({0, 0.5f});
    }
    // moreGamesButton is null when advertising is off, and the menu then holds two buttons instead
    // of three.
    mainMenu = moreGamesButton ? engine::Menu::create({playButton, moreGamesButton, garageButton})
                               : engine::Menu::create({playButton, garageButton});
    // Without the more-games button the play button, of the same size, sets the spacing.
    const ZoomButton* spacer = moreGamesButton ? moreGamesButton : playButton;
    const float spacerHeight = spacer ? spacer->getContentSize().height : 0;
    // The gap is half a button's height: buttons 60 high stand 30 apart.
    mainMenu->alignItemsVerticallyWithPadding(spacerHeight * 0.5f);
    // setMenuEnabled(true) returns the menu to this position, so a change to 0.38 has to be made
    // there as well.
    mainMenu->setPosition(win.width * 0.5f, win.height * 0.38f);
    addChild(mainMenu, mainMenuZ);
}

void mainMenuLayer::showMusicButton() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const engine::MenuHandler nod = engine::menuHandler(&mainMenuLayer::actionNod);
    // The order of the pictures matters: index 0 is sound on and index 1 is sound off, and
    // musicButtonTapped derives the volume from that index.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
        this, engine::menuHandler(&mainMenuLayer::musicButtonTapped),
        {ZoomButton::itemFromNormalImage4("effectOnNormal.png", nullptr, this, nod),
         ZoomButton::itemFromNormalImage4("effectOffNormal.png", nullptr, this, nod)});
    // The setting lives in the audio engine only, so a new visit shows what it holds.
    if (toggle && engine::AudioEngine::shared().getBackgroundMusicVolume() == 0)
        toggle->setSelectedIndex(1);
    placeInOwnMenu(this, toggle, {win.width * 0.15f, win.height * 0.08f}, 0);
}

void mainMenuLayer::showFTMenu() {
    // The same condition decides on the more-games button and the banner, so the three appear or
    // stay away together.
    if (!advertisingShown())
        return;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    ZoomButton* facebook =
        ZoomButton::initFromNormalImage3("facebookNormal.png", "", fontSize, this,
                                         engine::menuHandler(&mainMenuLayer::actionFacebook));
    ZoomButton* twitter =
        ZoomButton::initFromNormalImage3("twitterNormal.png", "", fontSize, this,
                                         engine::menuHandler(&mainMenuLayer::actionTwitter));
    engine::Menu* social = engine::Menu::create({facebook, twitter});
    social->alignItemsHorizontallyWithPadding(facebook ? facebook->getContentSize().width * 0.5f
                                                       : 0);
    social->setPosition(win.width * 0.9f, win.height * 0.08f);
    addChild(social, 0);
}

void mainMenuLayer::showDesktopMenu() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    ZoomButton* options =
        ZoomButton::initFromNormalImage3("board3.png", caption("选项"), fontSize, this,
                                         engine::menuHandler(&mainMenuLayer::actionOptions));
    ZoomButton* quit =
        ZoomButton::initFromNormalImage3("board3.png", caption("退出"), fontSize, this,
                                         engine::menuHandler(&mainMenuLayer::actionQuit));
    engine::Menu* desktop = engine::Menu::create({options, quit});
    desktop->alignItemsHorizontallyWithPadding(desktopMenuPadding);
    desktop->setPosition(win.width * 0.5f, win.height * 0.08f);
    addChild(desktop, 0);
}

// Meant to run once per layer: another call would add a second picture and answer menu.
// keyBackClicked guards this with exitNoticeMade_.
void mainMenuLayer::showExitNotice() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    exitNotice = engine::Sprite::create(wordPicture("exitnotice.png"));
    if (exitNotice) {
        exitNotice->setPosition(win.width * 0.5f, win.height * 0.75f);
        addChild(exitNotice, exitNoticeZ);
    }
    exitAnswers_ =
        makeAnswerMenu(this, engine::menuHandler(&mainMenuLayer::actionYes),
                       engine::menuHandler(&mainMenuLayer::actionNo), exitYesButton, exitNoButton);
    exitAnswers_->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(exitAnswers_, exitNoticeZ);
    // Set even when the picture could not be loaded, so the next back press toggles the question
    // instead of building it again.
    exitNoticeMade_ = true;
    exitNoticeShown_ = true;
    // Comes after the answer menu has been added; that menu is passed along so that it is the one
    // left working.
    setMenusBehindEnabled(questionRoot(), exitAnswers_, false);
}

// Without a parent the layer itself is the root, and only its own menus are covered.
engine::Node* mainMenuLayer::questionRoot() {
    // The banner is the scene's other layer; the question keeps it from taps too.
    return getParent() ? getParent() : this;
}

void mainMenuLayer::tick(float dt) {
    // After a stall the backlog is dropped to a single step rather than caught up.
    const int steps = takeFixedSteps(menuStepAccumulator, dt, stallSeconds);
    // A short frame can yield no step at all; its time waits in the accumulator. With nothing
    // waiting, a frame of 0.035 s yields two steps and leaves about 0.0017 s. The 3 and 2 are
    // Box2D's velocity and position iterations.
    for (int i = 0; i < steps; ++i)
        world->Step(static_cast<float>(fixedPhysicsStep), 3, 2);
    // Runs after the steps and before the position is read below, so the turning test sees this
    // frame's place. It is also what makes the truck fit to be shown at the end.
    moveNodesToBodies<engine::Sprite>(*world);
    if (!demoTruck)
        return;

    const float width = engine::Director::sharedDirector()->getWinSize().width;
    const float x = demoTruck->getPositionX();
    // Between the two limits nothing is changed and the truck keeps its direction. Beyond a limit
    // the same flip and speed are set again on each frame until it has rolled back inside, which
    // has no further effect.
    if (x < turnLeftOf * width) {
        demoTruck->setFlipX(false);
        demoBodies.setMotorSpeed(demoMotorSpeed);
    } else if (x > turnRightOf * width) {
        demoTruck->setFlipX(true);
        demoBodies.setMotorSpeed(-demoMotorSpeed);
    }
    if (!demoTruck->isVisible()) {
        demoTruck->setVisible(true);
        if (demoTruck->leftWheel)
            demoTruck->leftWheel->setVisible(true);
        if (demoTruck->rightWheel)
            demoTruck->rightWheel->setVisible(true);
    }
}

// Only moves things; blocking taps is the work of setMenusBehindEnabled. The sound toggle, the
// social links and the desktop buttons stay where they are. Needs mainMenu, so displayMainMenu
// must have run.
void mainMenuLayer::setMenuEnabled(bool enabled) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // Out is the mirror image below the bottom edge: in a window 320 high the menu moves between y
    // = 121.6 and y = −121.6.
    mainMenu->runAction(easedMove({win.width * 0.5f, win.height * (enabled ? 0.38f : -0.38f)}));
    if (titleSprite) {
        const float twice = 2 * titleSprite->getContentSize().height;
        // Out is two title heights above the top edge: with a height of 320 and a title 50 high, y
        // goes from 220 to 420.
        titleSprite->runAction(
            easedMove({win.width * 0.5f, enabled ? win.height - twice : win.height + twice}));
    }
}

void mainMenuLayer::setExitNoticeVisible(bool visible) {
    // Recorded before the parts are touched and whichever of them exist, since keyBackClicked and
    // actionQuit decide by this flag alone.
    exitNoticeShown_ = visible;
    // The other menus work exactly when the question is hidden.
    if (exitAnswers_)
        setMenusBehindEnabled(questionRoot(), exitAnswers_, !visible);
    for (engine::Node* part :
         {static_cast<engine::Node*>(exitYesButton), static_cast<engine::Node*>(exitNoButton),
          static_cast<engine::Node*>(exitNotice)}) {
        if (part)
            part->setVisible(visible);
    }
}

void mainMenuLayer::actionPlay(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    replaceSceneWithFade(makeScreen(ScreenId::levelSelect));
}

void mainMenuLayer::actionScore(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    openURLJNI(linkBaseUrl().c_str());
}

void mainMenuLayer::actionShop(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    replaceSceneWithFade(makeScreen(ScreenId::garage));
}

void mainMenuLayer::actionFacebook(engine::Ref*) {
    openURLJNI(linkBaseUrl().c_str());
}

void mainMenuLayer::actionTwitter(engine::Ref*) {
    openURLJNI(linkBaseUrl().c_str());
}

void mainMenuLayer::actionYes(engine::Ref*) {
    engine::Director::sharedDirector()->end();
}

void mainMenuLayer::actionNo(engine::Ref*) {
    // Both calls are needed: the first hides the question and enables the other menus, the second
    // brings the main buttons and title back into view.
    setExitNoticeVisible(false);
    setMenuEnabled(true);
}

void mainMenuLayer::musicButtonTapped(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (!toggle)
        return;
    // The index read here is the state after the switch. Effects and music get the same volume,
    // which lets showMusicButton pick its picture from the music volume alone.
    const float volume = toggle->getSelectedIndex() == 0 ? 1.0f : 0.0f;
    engine::AudioEngine::shared().setEffectsVolume(volume);
    engine::AudioEngine::shared().setBackgroundMusicVolume(volume);
}

void mainMenuLayer::actionNod(engine::Ref*) {}

void mainMenuLayer::actionOptions(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    OptionsLayer::open();
}

void mainMenuLayer::actionQuit(engine::Ref*) {
    engine::AudioEngine::shared().playEffect("click.mp3");
    // keyBackClicked toggles, so calling it with the question already up would hide it; quitting
    // must only ever ask.
    if (!exitNoticeShown_)
        keyBackClicked();
}

void mainMenuLayer::setKeypad() {
    setKeypadEnabled(true);
}

void mainMenuLayer::keyBackClicked() {
    if (!exitNoticeMade_) {
        // showExitNotice already sets the flags and disables the menus behind, so only the slide
        // is left to do.
        showExitNotice();
        setMenuEnabled(false);
        return;
    }
    // Read before setExitNoticeVisible overwrites the flag. If the question was showing, it is
    // hidden and the menu slides in; if not, it is shown and the menu slides out.
    const bool showing = exitNoticeShown_;
    setExitNoticeVisible(!showing);
    setMenuEnabled(showing);
}
