/*
 * Shows the running level's figures and controls and leads out of the level, through restart, exit
 * or the result overlay. init builds the boards, buttons and progress bar; after that, numbers are
 * pushed in through setInfo and setWay, while draw, the two buttons and the desktop's result
 * figures ask gameLayer. init leaves gameLayer null, and until it is set restart and exit do
 * nothing and no terrain line is drawn. Boards, buttons and pictures may be null when their
 * creation failed, so code that uses them tests the pointers first.
 */
#include "overlays/mainSceneHud.h"

#include <cmath>
#include <cstdio>

#include "data/Captions.h"
#include "data/Edition.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/WordPictures.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "menus/MenuPlacement.h"
#include "menus/Navigation.h"
#include "menus/ScreenId.h"
#include "menus/ZoomButton.h"
#include "overlays/PassLevelLayer.h"
#include "overlays/ResultFigures.h"
#include "scene/LevelView.h"

namespace {

constexpr const char* hudFont = "Moire.ttf";
constexpr float floatingTextSize = 20;
constexpr float boardsY = 0.948f;
// Shared by the corner buttons and the progress bar, which keeps them at one height.
constexpr float controlsY = 0.05f;
/// Length of the progress bar the small truck travels, in points.
constexpr float progressLength = 250;
constexpr float helpSeconds = 10;
constexpr float cargoLabelSize = 9;
/// Dark, so it reads on the sky and its clouds alike.
constexpr engine::Color3B cargoLabelColor{70, 40, 20};
/// The time against the ghost: where, how long, and its colours ahead and behind.
constexpr float ghostSplitY = 0.8f;
constexpr float ghostSplitSeconds = 2.5f;
constexpr engine::Color3B ghostAheadColor{90, 230, 90};
constexpr engine::Color3B ghostBehindColor{245, 85, 70};

/// Products that lengthen the level clock.
constexpr int timeCards[] = {32, 33};

/// One information board across the top of the screen.
struct BoardLayout {
    // A pointer to member lets one loop in init make every board and still store each in its own
    // named field.
    ZoomButton* mainSceneHud::*field;
    const char* picture;
    float x;  ///< fraction of the window width
};

// The order is shared with the captions and icons arrays in init; adding or moving a board here
// needs the same change in both.
constexpr BoardLayout boardLayouts[] = {
    {&mainSceneHud::levelBoard, "board2.png", 0.1f},
    {&mainSceneHud::coinsBoard, "board2.png", 0.3f},
    {&mainSceneHud::cargoBoard, "board3.png", 0.5f},
    {&mainSceneHud::clockBoard, "board2.png", 0.7f},
};

/// How a coin change reads: the text's format and colour.
struct CoinChangeStyle {
    const char* format;
    engine::Color3B color;
};

// The minus sign is part of the format for amounts up to zero, so changeCoins passes the
// magnitude: -30 is handed over as 30. Among gains, 1 stands out by its wording and 5 by its
// colour.
CoinChangeStyle coinChangeStyle(int amount) {
    if (amount <= 0)
        return {"-%lld 金", GameManager::sharedGameManager()->getMenuFontColor()};
    if (amount == 1)
        return {"+%lld COIN", {255, 226, 4}};
    if (amount == 5)
        return {"+%lld 金", {252, 143, 5}};
    return {"+%lld 金", {255, 226, 4}};
}

// One card is enough. init asks once, so the clock's icon reflects what is owned when the HUD is
// built.
bool ownsTimeCard() {
    const GameState* state = GameState::sharedGameState();
    for (int card : timeCards) {
        if (state->havingProduct(card))
            return true;
    }
    return false;
}

/// A floating text that grows by `scale` while it fades out over `seconds`; it stays in the
/// HUD, invisible, until the scene goes.
void addFloatingText(engine::Node* parent, const char* text, engine::Color3B color,
                     engine::Point position, float scale, float seconds) {
    engine::Label* label = engine::Label::create(text, hudFont, floatingTextSize);
    if (!label)
        return;
    label->setColor(color);
    label->setPosition(position);
    parent->addChild(label);
    label->runAction(engine::Spawn::create(
        {engine::ScaleBy::create(seconds, scale), engine::FadeOut::create(seconds)}));
}

}  // namespace

mainSceneHud* mainSceneHud::create(int level) {
    return engine::createAutoreleased<mainSceneHud>(level);
}

bool mainSceneHud::init(int level) {
    if (!engine::Layer::init())
        return false;
    level_ = level;
    gameLayer = nullptr;
    levelBoard = coinsBoard = cargoBoard = clockBoard = restartButton = exitButton = nullptr;
    progressBoard = progressTruck = nullptr;
    helpSprite = nullptr;
    // Makes the first setInfo write all the counters, even where its numbers equal the zeros in
    // shown_.
    infoShown_ = false;

    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    GameManager* manager = GameManager::sharedGameManager();
    const int fontSize = manager->getBigFontSize();

    restartButton = ZoomButton::initFromNormalImage3(
        "restart.png", "", fontSize, this, engine::menuHandler(&mainSceneHud::actionRestart));
    if (restartButton) {
        const float x = cornerButtonX(restartButton->getContentSize().width, false);
        placeInOwnMenu(this, restartButton, {x, win.height * controlsY});
    }
    exitButton = ZoomButton::initFromNormalImage3("exit.png", "", fontSize, this,
                                                  engine::menuHandler(&mainSceneHud::actionExit));
    if (exitButton) {
        const float x = cornerButtonX(exitButton->getContentSize().width, true);
        placeInOwnMenu(this, exitButton, {x, win.height * controlsY});
    }

    char levelCaption[32];
    std::snprintf(levelCaption, sizeof levelCaption, caption("关卡%d"), level_);
    // Only the level's caption is final, as setInfo never touches that board; the other three are
    // placeholders until its first call.
    const char* captions[] = {levelCaption, "0", "5 / 3", "0:31"};
    const char* icons[] = {nullptr, "coins.png", "cargo.png",
                           ownsTimeCard() ? "clockvip.png" : "clock.png"};
    for (size_t i = 0; i < std::size(boardLayouts); ++i) {
        const BoardLayout& layout = boardLayouts[i];
        ZoomButton* board =
            ZoomButton::initFromNormalImage3(layout.picture, captions[i], fontSize, this,
                                             engine::menuHandler(&mainSceneHud::actionNod));
        // Stored even when null, because the other methods test the field to learn whether the
        // board exists.
        this->*layout.field = board;
        if (!board)
            continue;
        // Boards are buttons only by type: their callback is empty, and they should not react to a
        // press by zooming.
        board->zoomDisabled = true;
        // The counters (the boards with an icon) have their digits made with the scene, not in
        // a frame of play.
        if (board->mainLabel && icons[i])
            board->mainLabel->prepareGlyphs("0123456789");
        const engine::Point at{win.width * layout.x, win.height * boardsY};
        placeInOwnMenu(this, board, at);
        if (!icons[i])
            continue;
        // For a 100-point board centred at x = 240 and a 30-point icon, the icon's centre is 240 -
        // 50 + 18 = 208, which leaves three points between it and the board's left edge.
        if (engine::Sprite* icon = engine::Sprite::create(icons[i])) {
            // Over the board's left end, clear of the caption's leading spaces.
            icon->setPosition(
                at.x - board->getContentSize().width * 0.5f + icon->getContentSize().width * 0.6f,
                at.y);
            // A child of the HUD, not of the board, hence the position in screen points.
            addChild(icon);
        }
    }

    // After the loop, because the label takes its place from the finished cargo board.
    if (edition() == Edition::desktop && cargoBoard)
        addCargoBoardLabel();

    progressBoard = engine::Sprite::create("progress_board.png");
    if (progressBoard) {
        progressBoard->setPosition(win.width * 0.5f, win.height * controlsY);
        // Depth -1 puts the bar behind what the HUD itself draws and the truck at 0 in front of
        // it, so the terrain line made in draw lies between the two.
        addChild(progressBoard, -1);
        progressTruck = engine::Sprite::create("progress_truck.png");
    }
    // A truck exists only if the bar does, so progressBoard needs no test of its own here.
    if (progressTruck) {
        const engine::Point board = progressBoard->getPosition();
        // Lines up the left edges of truck and bar as a resting place until the first setWay.
        progressTruck->setPosition(board.x - progressBoard->getContentSize().width * 0.5f +
                                       progressTruck->getContentSize().width * 0.5f,
                                   board.y);
        addChild(progressTruck, 0);
    }

    if (level_ == 1) {
        helpSprite = engine::Sprite::create(wordPicture("help.png"));
        if (helpSprite) {
            helpSprite->setPosition(win.width * 0.5f, win.height * 0.75f);
            addChild(helpSprite);
            // Shrinking to nothing does not remove the picture: it remains a child, so helpSprite
            // keeps pointing at a live sprite.
            helpSprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(helpSeconds), engine::ScaleTo::create(0.5f, 0)}));
        }
    }
    return true;
}

void mainSceneHud::addCargoBoardLabel() {
    // The board's two numbers mean nothing to a newcomer without it.
    engine::Label* label = engine::Label::create(caption("车上 / 需要"), hudFont, cargoLabelSize);
    if (!label)
        return;
    label->setColor(cargoLabelColor);
    // The board sits in a menu of its own, and that parent carries the screen position; the
    // board's own position would be relative to it.
    const engine::Point board = cargoBoard->getParent()->getPosition();
    label->setPosition(
        board.x, board.y - cargoBoard->getContentSize().height * 0.5f - cargoLabelSize * 0.7f);
    addChild(label);
}

void mainSceneHud::setInfo(int goodsLeft, int requiredGoods, int clock) {
    // Coins are not passed in but read from GameState on each call, so a change of the balance
    // shows at the next setInfo.
    const ShownInfo next{goodsLeft, requiredGoods, clock, GameState::sharedGameState()->getCoins()};
    // Most frames change nothing; comparing the numbers spares formatting them.
    const bool all = !infoShown_;
    // Two ints of 11 characters, six spaces and the separator come to 31 characters, so no value
    // is cut off.
    char text[48];
    if (cargoBoard &&
        (all || next.goodsLeft != shown_.goodsLeft || next.requiredGoods != shown_.requiredGoods)) {
        // The leading spaces keep the digits clear of the icon that init laid over the board's
        // left end.
        std::snprintf(text, sizeof text, "      %d / %d", goodsLeft, requiredGoods);
        cargoBoard->setCaption(text);
    }
    if (clockBoard && (all || next.clock != shown_.clock)) {
        std::snprintf(text, sizeof text, "      %d", clock);
        clockBoard->setCaption(text);
    }
    if (coinsBoard && (all || next.coins != shown_.coins)) {
        std::snprintf(text, sizeof text, "      %d", next.coins);
        coinsBoard->setCaption(text);
    }
    // Only after the comparisons, which need the previous numbers.
    shown_ = next;
    infoShown_ = true;
}

void mainSceneHud::setWay(float fraction) {
    if (!progressBoard || !progressTruck)
        return;
    // Measured from the bar's centre with the fixed progressLength, not the picture's width. With
    // the centre at 240, fraction 0 gives 115, 0.5 gives 240 and 1 gives 365; larger values carry
    // the truck on past that.
    progressTruck->setPosition(
        progressBoard->getPositionX() - progressLength * 0.5f + fraction * progressLength,
        progressTruck->getPositionY());
}

void mainSceneHud::changeCoins(engine::Point point, int amount) {
    const CoinChangeStyle style = coinChangeStyle(amount);
    // Wide enough that even the most negative amount is shown exactly.
    const long long shown = amount <= 0 ? -static_cast<long long>(amount) : amount;
    char text[48];
    std::snprintf(text, sizeof text, caption(style.format), shown);
    addFloatingText(this, text, style.color, point, 2, 2);
}

void mainSceneHud::showTimeOut() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    addFloatingText(this, caption("时间到"), GameManager::sharedGameManager()->getMenuFontColor(),
                    {win.width * 0.5f, win.height * 0.5f}, 4, 3);
}

void mainSceneHud::showGhostSplit(float seconds) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // Tenths as shown, so a lead that rounds to nothing is not called a loss.
    const float tenths = std::round(seconds * 10) / 10;
    char text[32];
    // A lead of 0.04 s rounds to negative zero, which would print as "-0.0"; replacing it with
    // plain 0 prints "+0.0 s".
    std::snprintf(text, sizeof text, "%+.1f s", static_cast<double>(tenths == 0 ? 0 : tenths));
    // Decided on the rounded value, to match the text: 0.04 s behind still takes the ahead colour,
    // 0.06 s becomes 0.1 and takes the other.
    const engine::Color3B color = tenths <= 0 ? ghostAheadColor : ghostBehindColor;
    addFloatingText(this, text, color, {win.width * 0.5f, win.height * ghostSplitY}, 1.2f,
                    ghostSplitSeconds);
}

void mainSceneHud::showPassLayer(const LevelResult& result) {
    // The level is over, so the HUD's own buttons must not answer taps while the overlay offers
    // its choices.
    enableButtons(false);
    PassLevelLayer* overlay = PassLevelLayer::create(result);
    if (!overlay)
        return;
    // The high depth keeps the overlay above the icons and above floating texts that are still
    // fading.
    addChild(overlay, 100);
    // A desktop player reads the attempt's figures beside the stars.
    if (edition() == Edition::desktop && gameLayer) {
        // The panel becomes the overlay's child, so it shares its depth and lifetime. A null panel
        // only leaves the figures out.
        if (engine::Node* figures =
                makeResultFiguresPanel(resultFigures(gameLayer->snapshot(), result.level)))
            overlay->addChild(figures);
    }
}

void mainSceneHud::enableButtons(bool flag) {
    for (ZoomButton* button :
         {levelBoard, coinsBoard, cargoBoard, clockBoard, restartButton, exitButton}) {
        if (button)
            button->setIsEnabled(flag);
    }
}

bool mainSceneHud::endLevelOnce() {
    // The flag freezes the level during the fade and turns a second tap into nothing.
    return gameLayer && gameLayer->endByPlayer();
}

void mainSceneHud::actionRestart(engine::Ref*) {
    // The call both ends the level and tells whether this tap did it, so it has to come before the
    // scene change and be made once per tap.
    if (endLevelOnce())
        replaceSceneWithFade(makeScreen({ScreenId::game, level_}));
}

void mainSceneHud::actionExit(engine::Ref*) {
    if (endLevelOnce())
        replaceSceneWithFade(makeScreen(ScreenId::mainMenu));
}

void mainSceneHud::actionNod(engine::Ref*) {}

void mainSceneHud::draw(engine::Renderer& renderer) {
    if (!gameLayer)
        return;
    const LevelSnapshot shown = gameLayer->snapshot();
    // A line needs two points; with fewer there is nothing to draw.
    if (shown.wayPointCount < 2)
        return;
    const engine::Point* points = shown.wayPoints;
    const int count = shown.wayPointCount;
    // Two floats a point, x before y: three points fill six entries. Shrinking keeps the vector's
    // storage, so repeated frames of the same length allocate nothing.
    lineBuffer_.resize(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        lineBuffer_[2 * i] = points[i].x;
        lineBuffer_[2 * i + 1] = points[i].y;
    }
    // Kept so that the blending set for this line does not carry over to whatever is drawn next.
    const engine::BlendFunc previous = renderer.blendFunc();
    renderer.setBlendFunc({engine::BlendFactor::srcAlpha, engine::BlendFactor::oneMinusSrcAlpha});
    // Takes the number of points, not of floats. The alpha of 128 lets the bar show through, which
    // relies on the blend function set just before.
    renderer.drawLineStrip(lineBuffer_.data(), count, engine::Color4B{230, 230, 230, 128}, 2, true);
    renderer.setBlendFunc(previous);
}
