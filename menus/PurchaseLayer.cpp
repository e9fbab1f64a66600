/*
 * Runs a shop in which trucks or wheels slide past one at a time behind a shop front, while a
 * small physics world swings the coin sign. init builds the world, the pictures and the buttons,
 * then slides the first product in through actionNext. The current strip and a 1-based index into
 * it fix the product on show, and the price, lock and choose button are worked out from that. The
 * sliding flag links the arrows and category buttons: a slide sets it, afterMoving clears it, and
 * until then they do nothing. Purchases and choices go to GameState.
 */
#include "menus/PurchaseLayer.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstdio>
#include <span>

#include "data/Captions.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "data/WordPictures.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/PictureShape.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "menus/BodyFollowers.h"
#include "menus/MenuPlacement.h"
#include "menus/MenuWorld.h"
#include "menus/Navigation.h"
#include "menus/ScreenId.h"
#include "menus/ScreenScene.h"
#include "menus/ZoomButton.h"

namespace {

// Pairs a picture with its product number. GameState and GameManager are asked by that number, so
// entries can change places within a strip without changing what is bought.
struct ShopItem {
    const char* picture;
    int product;
};

constexpr ShopItem truckItems[] = {
    {"truck.png", 9},   {"truck2.png", 10}, {"truck3.png", 11}, {"truck4.png", 12},
    {"truck5.png", 13}, {"truck6.png", 14}, {"truck7.png", 15}, {"truck8.png", 16},
};
// The time cards come first: they are the shop's dearest offer.
constexpr ShopItem wheelItems[] = {
    {"vipcard.png", 32}, {"vipcard2.png", 33}, {"wheel.png", 1},
    {"wheel2.png", 2},   {"wheel3.png", 3},    {"wheel4.png", 4},
    {"wheel5.png", 5},   {"wheel6.png", 6},    {"wheel7.png", 7},
};
// Strip 0 holds the trucks and strip 1 the wheels. actionTruck and actionWheel pass these numbers,
// and the counts, sprites and shown index are kept per strip in the same order.
constexpr std::span<const ShopItem> strips[PurchaseLayer::stripCount] = {truckItems, wheelItems};

// Both ranges include their ends. The active wheel and truck are stored counting from 0, so
// product 3 is wheel 2 and product 12 is truck 3.
constexpr int firstWheel = 1, lastWheel = 7;
constexpr int firstTruck = 9, lastTruck = 16;
// Drawing order from back to front: wall 0, products 5, shop front 10, menus 20, price and lock
// 100.
constexpr int menusZ = 20;
constexpr int productsZ = 5;
constexpr float slideSeconds = 0.5f;
constexpr const char* shopFont = "Moire.ttf";

// The time cards, 32 and 33, lie outside this range and the trucks', and so does 0, which stands
// for no product.
bool isWheel(int product) {
    return product >= firstWheel && product <= lastWheel;
}

bool isTruck(int product) {
    return product >= firstTruck && product <= lastTruck;
}

/// A "board2.png" button with `caption` in a menu of its own, in the bottom-left corner or
/// (`right`) the bottom-right one, 1 % of the window width in from the side.
void addCornerButton(PurchaseLayer* shop, const char* caption, engine::MenuHandler handler,
                     bool right) {
    ZoomButton* button = ZoomButton::initFromNormalImage3(
        "board2.png", caption, GameManager::sharedGameManager()->getBigFontSize(), shop, handler);
    // The position depends on the button's own width, so it can only be worked out once the button
    // exists.
    if (!button)
        return;
    const float x = cornerButtonX(button->getContentSize().width, right);
    placeInOwnMenu(shop, button,
                   {x, engine::Director::sharedDirector()->getWinSize().height * 0.05f}, menusZ);
}

/// The shop front hides all of the wall but its window: the wall draws only what the window
/// shows (both pictures upright, as laid out here).
void showWallThroughWindow(engine::Sprite& wall, const engine::Sprite& front) {
    const engine::Texture2D* picture = front.getTexture();
    const engine::PictureShape* shape = picture ? picture->shape() : nullptr;
    // Without a shape for the front or a picture for the wall, the wall is left to be drawn whole.
    if (!shape || !wall.getTexture())
        return;
    const engine::PictureRegion& window = shape->seeThrough();
    // Picture rows count down and node coordinates count up, so the window's lower edge comes from
    // y1 and its upper edge from y0. In a front 320 high, rows 40 to 260 become heights 280 down
    // to 60.
    const float frontHigh = front.getContentSize().height;
    const float wallHigh = wall.getContentSize().height;
    // From the front's pixels (top-left origin) through the screen into the wall's.
    const engine::Point low = wall.convertToNodeSpace(
        front.convertToWorldSpace(engine::Point(window.x0, frontHigh - window.y1)));
    const engine::Point high = wall.convertToNodeSpace(
        front.convertToWorldSpace(engine::Point(window.x1, frontHigh - window.y0)));
    // Turns back to a top-left origin and rounds outwards, so no strip of wall is missing at the
    // window's rim: an extent from 10.4 to 99.2 becomes 10 to 100.
    const float x0 = std::floor(low.x);
    const float y0 = std::floor(wallHigh - high.y);
    wall.setVisiblePart(
        engine::Rect(x0, y0, std::ceil(high.x) - x0, std::ceil(wallHigh - low.y) - y0));
}

}  // namespace

PurchaseLayer* PurchaseLayer::create() {
    return engine::createAutoreleased<PurchaseLayer>();
}

engine::Scene* PurchaseLayer::scene() {
    return sceneHolding(create());
}

PurchaseLayer::PurchaseLayer() = default;

PurchaseLayer::~PurchaseLayer() {
    engine::log("PurchaseLayer dealloc");
    // Destroying the world also frees its bodies and joints, so groundBody must not be used after
    // this.
    world.reset();
}

bool PurchaseLayer::init() {
    if (!engine::Layer::init())
        return false;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playBgAudio(true);
    // Height of the products' centres as a fraction of the window's; initProducts, slideItem and
    // resetProducts all read it.
    productY = 0.38f;
    initBox2dWorld();

    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // The products stand between the wall and the shop front, showing through its window.
    engine::Sprite* wall = engine::Sprite::create("background_wall.png");
    if (wall) {
        wall->setPosition(win.width * 0.5f, win.height * 0.38f);
        addChild(wall, 0);
    }
    if (engine::Sprite* front = engine::Sprite::create(wordPicture("background_shop.png"))) {
        front->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(front, 10);
        // The products that wait beside the one on show lie under its opaque parts.
        front->setCoversBelow(true);
        // Has to follow both setPosition calls, because the mapping from front to wall goes
        // through their places on the screen.
        if (wall)
            showWallThroughWindow(*wall, *front);
    }

    coinsSign =
        ZoomButton::initFromNormalImage3("shop_current.png", "", manager->getBigFontSize(), this,
                                         engine::menuHandler(&PurchaseLayer::actionCoins));
    showBalance();
    placeInOwnMenu(this, coinsSign, {win.width * 0.5f, win.height * 0.92f}, menusZ);
    // Comes after the sign is placed, as the body takes its starting position and size from the
    // sign.
    addCurrentCoinsInBox2d(coinsSign);

    showGoback();
    showMenu();
    showArrow();
    showCategories();
    initProducts();
    showPrice();
    // Brings the first product in. It relies on the counts and sprites that initProducts has
    // filled.
    actionNext();

    schedule(&PurchaseLayer::tick, 0);
    setKeypad();
    hideADJNI();
    return true;
}

void PurchaseLayer::initBox2dWorld() {
    world = makeMenuWorld();
    groundBody = makeMenuGround(*world);
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    // Box2D works in metres, so the window's width in points is divided by ptmRatio. The same
    // ground body also holds the sign's hinge.
    addGroundEdge(*groundBody, b2Vec2(0, 0), b2Vec2(width / ptmRatio, 0));
}

void PurchaseLayer::addCurrentCoinsInBox2d(ZoomButton* sign) {
    if (!sign)
        return;
    const engine::Size size = sign->getContentSize();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(sign->getPosition());
    // Cast to Node before the pointer becomes an integer: tick goes through the bodies as
    // engine::Node, and the address of a base class can differ from that of the derived object.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<engine::Node*>(sign));
    b2Body* body = world->CreateBody(&def);

    b2PolygonShape box;
    // SetAsBox takes half the width and half the height, hence the factor 0.5.
    box.SetAsBox(size.width * 0.5f / ptmRatio, size.height * 0.5f / ptmRatio);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 0.01f;
    fixture.friction = 0.2f;
    fixture.restitution = 0.8f;
    body->CreateFixture(&fixture);

    b2RevoluteJointDef hinge;
    // The pivot lies half the sign's height above its centre: 30 points up for a sign 60 high.
    // Initialize works out the local anchors from where the bodies are now, so the body has to be
    // in place first.
    hinge.Initialize(groundBody, body,
                     toMetres(sign->getPosition() + engine::Point(0, size.height * 0.5f)));
    hinge.collideConnected = false;
    world->CreateJoint(&hinge);

    // 0.5 m/s sideways; from then on it swings from its top edge like a pendulum.
    body->ApplyLinearImpulse(b2Vec2(0.5f * body->GetMass(), 0), body->GetWorldCenter(), true);
}

void PurchaseLayer::showGoback() {
    addCornerButton(this, caption("返回"), engine::menuHandler(&PurchaseLayer::actionGoback), true);
}

void PurchaseLayer::showMenu() {
    addCornerButton(this, caption("菜单"), engine::menuHandler(&PurchaseLayer::actionMenu), false);
}

void PurchaseLayer::showArrow() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    engine::Menu* arrows = engine::Menu::create(
        {ZoomButton::initFromNormalImage3("shop_left.png", "", fontSize, this,
                                          engine::menuHandler(&PurchaseLayer::actionPrev)),
         ZoomButton::initFromNormalImage3("shop_right.png", "", fontSize, this,
                                          engine::menuHandler(&PurchaseLayer::actionNext))});
    // The wide gap keeps the arrows apart, with the product on show between them.
    arrows->alignItemsHorizontallyWithPadding(344);
    arrows->setPosition(win.width * 0.5f, win.height * 0.35f);
    addChild(arrows, menusZ);

    // The caption is only a start; setBuyBtnState replaces it as soon as a product is shown.
    chooseButton = ZoomButton::initFromNormalImage3(
        "board2.png", "Choose", fontSize, this, engine::menuHandler(&PurchaseLayer::actionChoose));
    placeInOwnMenu(this, chooseButton, {win.width * 0.5f, win.height * 0.12f}, menusZ);
}

void PurchaseLayer::showCategories() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const int fontSize = GameManager::sharedGameManager()->getBigFontSize();
    engine::Menu* categories = engine::Menu::create(
        {ZoomButton::initFromNormalImage3("shop_truck.png", "", fontSize, this,
                                          engine::menuHandler(&PurchaseLayer::actionTruck)),
         ZoomButton::initFromNormalImage3("shop_wheel.png", "", fontSize, this,
                                          engine::menuHandler(&PurchaseLayer::actionWheel))});
    categories->alignItemsHorizontallyWithPadding(20);
    categories->setPosition(win.width * 0.5f, win.height * 0.75f);
    addChild(categories, menusZ);
}

void PurchaseLayer::initProducts() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    for (int strip = 0; strip < stripCount; ++strip) {
        // The count doubles as the next free place while the strip is filled and ends as the
        // strip's length.
        productCounts[strip] = 0;
        for (const ShopItem& item : strips[strip]) {
            engine::Sprite* sprite = engine::Sprite::create(wordPicture(item.picture));
            if (sprite) {
                sprite->setPosition(win.width, win.height * productY);
                addChild(sprite, productsZ);
            }
            // Counted even when missing, so that index and product stay paired.
            productSprites[strip][productCounts[strip]++] = sprite;
        }
    }
}

void PurchaseLayer::showPrice() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const engine::Point at{win.width * 0.5f, win.height * 0.22f};
    priceLabel =
        engine::Label::create("", shopFont, GameManager::sharedGameManager()->getBigFontSize());
    if (priceLabel) {
        priceLabel->setPosition(at);
        priceLabel->setColor({255, 226, 4});
        addChild(priceLabel, 100);
    }
    lockSprite = engine::Sprite::create("lock.png");
    if (lockSprite) {
        const engine::Size lock = lockSprite->getContentSize();
        // The offset grows with the lock's own picture: one of 20 by 24 points sits 80 to the
        // right of the price and 78 above it.
        lockSprite->setPosition(at + engine::Point(4 * lock.width, 3.25f * lock.height));
        lockSprite->setScale(0.6f);
        addChild(lockSprite, 100);
    }
}

// The shown index counts from 1, and 0 means that nothing has been shown yet. Index 3 on the wheel
// strip reads entry 2, which is product 1; an index outside the strip gives 0.
int PurchaseLayer::currentProductId() const {
    const int index = shownIndex[currentCategory];
    if (index < 1 || index > productCounts[currentCategory])
        return 0;
    return strips[currentCategory][static_cast<size_t>(index - 1)].product;
}

bool PurchaseLayer::productIsActive() const {
    const int product = currentProductId();
    const GameState* state = GameState::sharedGameState();
    // Products are compared in the stored numbering, so wheel product 5 is active when activeWheel
    // is 4.
    if (isWheel(product))
        return state->activeWheel == product - firstWheel;
    if (isTruck(product))
        return state->activeTruck == product - firstTruck;
    // A time card works by being owned; it is never chosen.
    return product != 0;
}

void PurchaseLayer::setBuyBtnState() {
    // Hidden first, so that the lock of an unaffordable product does not linger over one that is
    // already owned.
    if (lockSprite)
        lockSprite->setVisible(false);
    const int product = currentProductId();
    const GameState* state = GameState::sharedGameState();
    if (chooseButton) {
        // An owned product can be chosen unless it is in use already. One not yet owned can be
        // bought only with enough coins, and a balance equal to the price is enough; otherwise the
        // button is off and the lock shows.
        if (state->havingProduct(product)) {
            const bool active = productIsActive();
            chooseButton->setCaption(active ? caption("选定") : "Choose");
            chooseButton->setIsEnabled(!active);
        } else {
            chooseButton->setCaption(caption("买"));
            const bool affordable =
                state->getCoins() >= GameManager::sharedGameManager()->getProductsPrice(product);
            if (lockSprite)
                lockSprite->setVisible(!affordable);
            chooseButton->setIsEnabled(affordable);
        }
    }
    updatePrice();
}

void PurchaseLayer::updatePrice() {
    if (!priceLabel)
        return;
    const int price = GameManager::sharedGameManager()->getProductsPrice(currentProductId());
    // Starts empty, so a product without a price clears the text of the one before it.
    char text[32] = "";
    if (price > 0)
        std::snprintf(text, sizeof text, caption("%d 金币"), price);
    priceLabel->setString(text);
}

// Moves one product of the current strip, with `index` counting from 1. `arrives` marks the one
// that ends in the middle, and its end frees the buttons for the next slide.
void PurchaseLayer::slideItem(int index, float fromX, float toX, bool arrives) {
    engine::Sprite* item = productSprites[currentCategory][index - 1];
    // With no picture there is no action to run, so the arrival is reported at once; otherwise
    // sliding would stay set and the arrows and categories would stop answering.
    if (!item) {
        if (arrives)
            afterMoving();
        return;
    }
    const float y = engine::Director::sharedDirector()->getWinSize().height * productY;
    item->setPosition(fromX, y);
    engine::FiniteTimeAction* move = engine::MoveTo::create(slideSeconds, {toX, y});
    // Only the arriving product carries the callback. The leaving one takes the same time, so one
    // report covers both.
    if (arrives)
        move =
            engine::Sequence::create({move, engine::CallFunc::create([this] { afterMoving(); })});
    item->runAction(move);
}

void PurchaseLayer::actionNext(engine::Ref*) {
    int& index = shownIndex[currentCategory];
    // Stops at the last product without wrapping round; a press during a slide is dropped, not
    // queued.
    if (index >= productCounts[currentCategory] || sliding)
        return;
    // Set before slideItem, which clears it again at once when the arriving product has no
    // picture.
    sliding = true;
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    // At index 0, as after showStrip, there is no product in the middle to move out.
    if (index >= 1)
        slideItem(index, width * 0.5f, 0, false);
    ++index;
    slideItem(index, width, width * 0.5f, true);
    // Price and button switch to the new product as the slide starts, not when it ends.
    setBuyBtnState();
}

void PurchaseLayer::actionPrev(engine::Ref*) {
    int& index = shownIndex[currentCategory];
    // Index 1 is the first product, so there is nothing before it to go back to.
    if (index <= 1 || sliding)
        return;
    sliding = true;
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    slideItem(index, width * 0.5f, width, false);
    --index;
    // The mirror of actionNext: the old product leaves to the right and the one before it enters
    // from the left edge.
    slideItem(index, 0, width * 0.5f, true);
    setBuyBtnState();
}

void PurchaseLayer::showStrip(int strip) {
    if (sliding)
        return;
    // Works on the strip still current, so it has to run before currentCategory changes; otherwise
    // the old strip's product would stay in the middle.
    resetProducts();
    currentCategory = strip;
    // Counts as nothing shown, so actionNext brings in product 1. Pressing the category already on
    // show therefore starts it again from its first product.
    shownIndex[strip] = 0;
    actionNext();
}

void PurchaseLayer::actionTruck(engine::Ref*) {
    showStrip(0);
}

void PurchaseLayer::actionWheel(engine::Ref*) {
    showStrip(1);
}

void PurchaseLayer::actionChoose(engine::Ref*) {
    const int product = currentProductId();
    GameState* state = GameState::sharedGameState();
    // One press does one thing: it buys a product not yet owned, or puts an owned wheel or truck
    // to use. A bought wheel therefore needs a second press to become active.
    if (!state->havingProduct(product)) {
        // The price is taken first; a balance too low for it buys nothing.
        if (state->decCoins(GameManager::sharedGameManager()->getProductsPrice(product)) >= 0)
            state->buyProduct(product);
    } else if (isWheel(product)) {
        state->activeWheel = product - firstWheel;
        state->save();
    } else if (isTruck(product)) {
        state->activeTruck = product - firstTruck;
        state->save();
    }
    // A purchase changes both ownership and balance, so the button and the coin sign are brought
    // up to date together.
    setBuyBtnState();
    showBalance();
}

void PurchaseLayer::showBalance() {
    if (!coinsSign)
        return;
    // Enough for the longest 32-bit number, 11 characters with its sign, and the terminator.
    char balance[16];
    std::snprintf(balance, sizeof balance, "%d", GameState::sharedGameState()->getCoins());
    coinsSign->setCaption(balance);
}

void PurchaseLayer::actionGoback(engine::Ref*) {
    replaceSceneWithFade(makeScreen(ScreenId::levelSelect));
}

void PurchaseLayer::actionMenu(engine::Ref*) {
    replaceSceneWithFade(makeScreen(ScreenId::mainMenu));
}

void PurchaseLayer::actionCoins(engine::Ref*) {}

void PurchaseLayer::afterMoving() {
    sliding = false;
}

void PurchaseLayer::resetProducts() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // Moves all products of the strip back to the right edge, where initProducts first put them,
    // including those that had left to the left.
    for (int i = 0; i < productCounts[currentCategory]; ++i) {
        if (engine::Sprite* item = productSprites[currentCategory][i])
            item->setPosition(win.width, win.height * productY);
    }
}

void PurchaseLayer::tick(float dt) {
    // Step by the frame's time with 8 velocity rounds and 1 position round, and only then copy the
    // bodies' new places to their nodes; the other way round the sign would lag a frame.
    world->Step(dt, 8, 1);
    moveNodesToBodies<engine::Node>(*world);
}

void PurchaseLayer::setKeypad() {
    setKeypadEnabled(true);
}

void PurchaseLayer::keyBackClicked() {
    // The back key takes the menu button's path; actionMenu does not use its sender, so null will
    // do.
    actionMenu(nullptr);
}
