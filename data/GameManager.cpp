/*
 * Answers lookups in constant tables of level requirements, goods values and prices, grades scores
 * into stars, and switches the background tune. Callers' numbers count from 1, so the table
 * getters check or clamp them before indexing. The one instance is created on first request and
 * also carries the flag that tells which tune was chosen last.
 */
#include "data/GameManager.h"

#include <algorithm>
#include <array>

#include "data/GameState.h"
#include "engine/AudioEngine.h"

namespace {

GameManager* instance = nullptr;

constexpr int goodsTypeCount = 20;

// Goods needed at the destination by tens of levels; every clock is 90 seconds.
constexpr std::array<int, 5> requiredGoodsPerTenLevels = {2, 3, 4, 5, 6};
constexpr int levelTimeLimit = 90;

struct GoodsValue {
    int score;
    int coins;
};

// Indexed by goods type minus 1, so type 11 opens the second row with score 80 and 10 coins. Too
// few rows would still compile, leaving the last types at zero.
constexpr std::array<GoodsValue, goodsTypeCount> goodsValues = {{
    {50, 10}, {30, 4},  {20, 4}, {20, 4}, {30, 6},  {50, 8},  {50, 6}, {50, 6},  {40, 6},  {30, 6},
    {80, 10}, {80, 10}, {20, 4}, {50, 8}, {60, 12}, {80, 12}, {20, 6}, {30, 10}, {50, 12}, {80, 12},
}};

// Prices by product number in runs: {last product of the run, price}. Numbers without a shop
// item keep their prices.
struct PriceRun {
    int lastProduct;
    int price;
};

constexpr PriceRun priceRuns[] = {
    {1, 0},
    {5, 500},
    {8, 1000},
    {9, 0},
    {10, 2000},
    {11, 2500},
    {12, 2000},
    {13, 2500},
    {16, 3000},
    {23, 2000},
    {26, 1000},
    {28, 2000},
    {31, 1000},
    {32, 2000},
    {35, 3000},
    {36, 1000},
    {profile::productCount, 0},
};

// `product` carries on from run to run, so the runs must stay in ascending order: after {1, 0},
// the run {5, 500} prices products 2 to 5. It is evaluated at compile time, where a run past the
// array's end fails to build.
constexpr std::array<int, profile::productCount> expandPrices() {
    std::array<int, profile::productCount> prices{};
    int product = 1;
    for (const PriceRun& run : priceRuns) {
        for (; product <= run.lastProduct; ++product)
            prices[product - 1] = run.price;
    }
    return prices;
}

constexpr std::array<int, profile::productCount> productPrices = expandPrices();

// Loaded at start-up, in this order, so no first play waits on a file; they are all the
// effects the game uses. Playing them to warm up was heard as a clipped burst.
constexpr const char* soundEffects[] = {"accel.mp3", "beep.mp3",   "brake.mp3",  "click.mp3",
                                        "drop.mp3",  "engine.mp3", "expose.mp3", "star.mp3"};

constexpr engine::Color3B menuFontColor{198, 41, 0};
constexpr int bigFontSize = 14;
constexpr int smallFontSize = 8;

}  // namespace

GameManager* GameManager::sharedGameManager() {
    if (!instance)
        instance = new GameManager();
    return instance;
}

// Pointers handed out earlier dangle after this. Calling it before any instance exists is
// harmless.
void GameManager::resetForTests() {
    delete instance;
    instance = nullptr;
}

GameManager::GameManager() {
    for (const char* effect : soundEffects)
        engine::AudioEngine::shared().preloadEffect(effect);
}

LevelParam GameManager::getLevelParam(int level) const {
    // Level 10 becomes row 9 and needs 2 goods; level 11 becomes row 10 and needs 3.
    int row = std::clamp(level, 1, profile::levelCount) - 1;
    return LevelParam{requiredGoodsPerTenLevels[static_cast<size_t>(row / 10)], levelTimeLimit};
}

int GameManager::getGoodsScore(int type) const {
    if (type < 1 || type > goodsTypeCount)
        return 0;
    return goodsValues[static_cast<size_t>(type - 1)].score;
}

int GameManager::getGoodsCoins(int type) const {
    if (type < 1 || type > goodsTypeCount)
        return 0;
    return goodsValues[static_cast<size_t>(type - 1)].coins;
}

int GameManager::getProductsPrice(int n) const {
    if (n < 1 || n > profile::productCount)
        return 0;
    return productPrices[static_cast<size_t>(n - 1)];
}

int GameManager::getStarsCount(int score) const {
    // Must come before the thresholds, or 65535 would earn three stars. The bounds are exclusive:
    // 400 earns two stars, 401 three.
    if (score > 10000)
        return 0;
    if (score > 400)
        return 3;
    if (score > 300)
        return 2;
    if (score > 150)
        return 1;
    return 0;
}

engine::Color3B GameManager::getMenuFontColor() const {
    return menuFontColor;
}

int GameManager::getBigFontSize() const {
    return bigFontSize;
}

int GameManager::getSmallFontSize() const {
    return smallFontSize;
}

void GameManager::playBgAudio(bool menu) {
    // The flag starts false, so asking for the in-game tune has no effect until the menu tune has
    // been chosen once.
    if (menu && !menuMusicOn) {
        engine::AudioEngine::shared().playBackgroundMusic("menubgaudio.mp3", true);
        menuMusicOn = true;
    } else if (!menu && menuMusicOn) {
        engine::AudioEngine::shared().playBackgroundMusic("bgaudio.mp3", true);
        menuMusicOn = false;
    }
}
