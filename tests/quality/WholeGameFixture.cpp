/*
 * Runs the game headless, from the surface entry through its screens, and compares the profile in
 * memory with the one in the file. SetUp resets the shared state and makes the asset copy, so
 * damage to assets or a saved profile belongs between SetUp and boot. From there the walk swaps
 * scenes by hand and steps frames. The checks at the end flush pending saves before they look at
 * the file or the log.
 */
#include "WholeGameFixture.h"

#include "app/GameScene.h"
#include "app/SurfaceEntry.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "menus/PurchaseLayer.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "scene/mainSceneLayer.h"

namespace {

constexpr int framesPerSecond = 60;

}  // namespace

WholeGameFixture::WholeGameFixture() : EngineFixture({568, 320}, {1136, 640}) {}

void WholeGameFixture::SetUp() {
    EngineFixture::SetUp();
    GameState::resetForTests();
    GameManager::resetForTests();
    // Without a view the surface entry starts the game as on a fresh launch.
    engine::Director::sharedDirector()->setOpenGLView(nullptr);
    engine::AudioEngine::shared().setBackend(nullptr);
    setHostBridgeBackend(nullptr);
    clearHostBridgeCalls();
    assets_ = std::make_unique<AssetCopy>();
}

// The asset copy goes last, after the engine fixture and the singletons are done, so the folder
// the game loads from outlives them.
void WholeGameFixture::TearDown() {
    EngineFixture::TearDown();
    GameState::resetForTests();
    GameManager::resetForTests();
    clearHostBridgeCalls();
    assets_.reset();
}

int WholeGameFixture::bootCount = 0;

void WholeGameFixture::boot() {
    ++bootCount;
    surfaceInit(1136, 640);
}

void WholeGameFixture::show(engine::Scene* scene) {
    // A null scene leaves the running one in place and the frames still run, so a following
    // shownLayer check is what reports the failure.
    if (scene)
        engine::Director::sharedDirector()->replaceScene(scene);
    stepFrames(2);
}

void WholeGameFixture::walkEveryScreen(int level) {
    boot();
    // 182 frames: three seconds of splash at 60 frames a second, then two for the menu to take
    // over.
    stepFrames(3 * framesPerSecond + 2);
    EXPECT_NE(shownLayer<mainMenuLayer>(), nullptr) << "the splash hands over to the menu";
    stepFrames(2 * framesPerSecond);
    show(levelLayer::scene());
    EXPECT_NE(shownLayer<levelLayer>(), nullptr);
    stepFrames(framesPerSecond);

    show(createScene(level));
    EXPECT_NE(shownLayer<mainSceneLayer>(), nullptr);
    // Once the truck stands on the hill a start from rest throws up the dirt spray.
    stepFrames(3 * framesPerSecond);
    const engine::Size win = winSize();
    // On a surface 568 points wide this is x = 426, inside the right half. The finger stays down
    // for 600 frames and is lifted at the same point.
    touchDown({win.width * 0.75f, win.height * 0.5f});
    stepFrames(10 * framesPerSecond);
    touchUp({win.width * 0.75f, win.height * 0.5f});
    stepFrames(framesPerSecond);

    show(PurchaseLayer::scene());
    EXPECT_NE(shownLayer<PurchaseLayer>(), nullptr);
    stepFrames(2 * framesPerSecond);
    show(mainMenuLayer::scene());
    stepFrames(framesPerSecond);
}

namespace {

constexpr int playedLevels = 12;
constexpr int playedProducts[] = {1, 2, 9, 11, 32};

}  // namespace

// Levels 1 to 12 get 170 to 390 points, and level 13 is open but unscored. Plain field writes
// start no save, so they have to come before the setCoins call and the reset.
void WholeGameFixture::savePlayedProfile() {
    GameState* state = GameState::sharedGameState();
    for (int level = 1; level <= playedLevels; ++level)
        state->scores[level - 1] = 150 + 20 * level;
    state->scores[playedLevels] = profile::unscored;
    for (int product : playedProducts)
        state->ownedProducts[product - 1] = 1;
    state->activeWheel = 1;
    state->activeTruck = 2;
    state->setCoins(500);
    GameState::resetForTests();
}

bool WholeGameFixture::keepsPlayedProfile() {
    const GameState* state = GameState::sharedGameState();
    for (int level = 1; level <= playedLevels; ++level) {
        // A better score also passes, since the drive in between may raise one. Coins, wheel and
        // truck are not compared.
        if (state->getScore(level) < 150 + 20 * level)
            return false;
    }
    for (int product : playedProducts) {
        if (!state->havingProduct(product))
            return false;
    }
    return state->getScore(playedLevels + 1) != 0;
}

// The order is the file's layout: scores, products, wheel, truck, coins. Each value goes out
// lowest byte first, so 500 coins (0x1F4) become F4 01 00 00, and 181 values make 724 bytes. The
// cast to unsigned keeps the shift well defined for negative values.
std::vector<unsigned char> WholeGameFixture::encodedProfile() {
    const GameState* state = GameState::sharedGameState();
    std::vector<int32_t> ints(std::begin(state->scores), std::end(state->scores));
    ints.insert(ints.end(), std::begin(state->ownedProducts), std::end(state->ownedProducts));
    ints.push_back(state->activeWheel);
    ints.push_back(state->activeTruck);
    ints.push_back(state->coins);
    std::vector<unsigned char> bytes;
    for (int32_t value : ints) {
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * b)));
    }
    return bytes;
}

std::vector<unsigned char> WholeGameFixture::profileBytes() const {
    // Without the flush a save still on its way would leave an older profile to be read.
    GameState::flushSaves();
    std::vector<unsigned char> bytes;
    engine::FileUtils::shared().readFile(profileFile(), bytes);
    return bytes;
}

bool WholeGameFixture::logMentions(const std::string& part) {
    // Save results are logged once the writer has finished them.
    GameState::flushSaves();
    for (const std::string& line : engine::logLines()) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}
