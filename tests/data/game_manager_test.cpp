/*
 * Checks what the shared GameManager preloads, its score, price, level and goods tables, and when
 * it starts a background tune. Sound is judged by the calls the shared AudioEngine records, not by
 * playback. The exact counts need each audio test to begin with an empty record and a manager not
 * yet created.
 */
#include "GameDataFixture.h"

using engine::AudioCall;

namespace {

// The pointers lead into the engine's own record, and a further audio call may move its elements.
// Take the list again after more sound is requested, as the tune test does.
std::vector<const AudioCall*> callsOf(AudioCall::Kind kind) {
    std::vector<const AudioCall*> found;
    for (const AudioCall& call : engine::AudioEngine::shared().calls()) {
        if (call.kind == kind)
            found.push_back(&call);
    }
    return found;
}

}  // namespace

// Playing all eight at once was a clipped burst of noise under the first menu.
TEST_F(GameDataTest, CreatingTheManagerPreloadsTheEightEffectsSilentlyInOrder) {
    // The first request creates the manager, and creation alone must fill the record with the
    // preloads.
    GameManager* manager = GameManager::sharedGameManager();
    const std::vector<AudioCall>& calls = engine::AudioEngine::shared().calls();
    std::vector<std::string> loaded;
    for (const AudioCall& call : calls) {
        EXPECT_EQ(call.kind, AudioCall::Kind::PreloadEffect);
        loaded.push_back(call.file);
    }
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"accel.mp3", "beep.mp3", "brake.mp3", "click.mp3",
                                        "drop.mp3", "engine.mp3", "expose.mp3", "star.mp3"}));
    // A second request must hand back the same manager without preloading again, so the record
    // still holds eight calls.
    EXPECT_EQ(GameManager::sharedGameManager(), manager);
    EXPECT_EQ(calls.size(), 8u);

    EXPECT_EQ(manager->currentLevel, 0);
    EXPECT_EQ(manager->levelResult, LevelOutcome::passed);
    EXPECT_EQ(manager->levelScore, 0);
    EXPECT_EQ(manager->failReason, FailReason::otherFailure);
    EXPECT_FALSE(manager->menuMusicOn);
}

TEST_F(GameDataTest, StarsForScores) {
    struct Case {
        int score;
        int stars;
    };
    // Scores stand on both sides of each border: 150 earns nothing and 151 one star, 300 one and
    // 301 two, 400 two and 401 three. Past 10000 the count drops back to 0, as it does for
    // negative scores.
    const Case cases[] = {{0, 0},   {150, 0},   {151, 1},   {300, 1},   {301, 2}, {400, 2},
                          {401, 3}, {10000, 3}, {10001, 0}, {65535, 0}, {-5, 0},  {INT32_MAX, 0}};
    GameManager* manager = GameManager::sharedGameManager();
    for (const Case& c : cases)
        EXPECT_EQ(manager->getStarsCount(c.score), c.stars) << c.score;
}

TEST_F(GameDataTest, ProductPrices) {
    struct Case {
        int product;
        int price;
    };
    // Both ends of a price run are listed so that a shifted border shows: 6 and 8 cost 1000, while
    // 9 costs nothing. Numbers outside the table, such as 129 or INT32_MIN, must give 0.
    const Case cases[] = {{1, 0},     {2, 500},   {5, 500},   {6, 1000},  {8, 1000},
                          {9, 0},     {10, 2000}, {11, 2500}, {12, 2000}, {13, 2500},
                          {14, 3000}, {16, 3000}, {17, 2000}, {23, 2000}, {24, 1000},
                          {26, 1000}, {27, 2000}, {28, 2000}, {29, 1000}, {31, 1000},
                          {32, 2000}, {33, 3000}, {35, 3000}, {36, 1000}, {37, 0},
                          {128, 0},   {0, 0},     {129, 0},   {-1, 0},    {INT32_MIN, 0}};
    GameManager* manager = GameManager::sharedGameManager();
    for (const Case& c : cases)
        EXPECT_EQ(manager->getProductsPrice(c.product), c.price) << c.product;
}

TEST_F(GameDataTest, LevelAndGoodsTables) {
    GameManager* manager = GameManager::sharedGameManager();
    struct Case {
        int level;
        int requiredGoods;
    };
    // Outside 1..50 the nearest level's row keeps a damaged session value harmless.
    const Case cases[] = {{1, 2},  {10, 2}, {11, 3}, {20, 3},        {21, 4}, {31, 5},
                          {41, 6}, {50, 6}, {0, 2},  {INT32_MIN, 2}, {51, 6}};
    // Level 0 and INT32_MIN answer as level 1 with 2 goods, and 51 answers as level 50 with 6.
    for (const Case& c : cases) {
        LevelParam param = manager->getLevelParam(c.level);
        EXPECT_EQ(param.requiredGoods, c.requiredGoods) << c.level;
        EXPECT_EQ(param.timeLimit, 90) << c.level;
    }

    EXPECT_EQ(manager->getGoodsScore(1), 50);
    EXPECT_EQ(manager->getGoodsCoins(1), 10);
    EXPECT_EQ(manager->getGoodsScore(18), 30);
    EXPECT_EQ(manager->getGoodsCoins(18), 10);
    EXPECT_EQ(manager->getGoodsScore(20), 80);
    EXPECT_EQ(manager->getGoodsCoins(20), 12);
    // Unlike levels, goods outside 1..20 are not moved to the nearest row; they score and pay
    // nothing.
    for (int outside : {0, 21, -1}) {
        EXPECT_EQ(manager->getGoodsScore(outside), 0);
        EXPECT_EQ(manager->getGoodsCoins(outside), 0);
    }

    EXPECT_EQ(manager->getMenuFontColor(), (engine::Color3B{198, 41, 0}));
    EXPECT_EQ(manager->getBigFontSize(), 14);
    EXPECT_EQ(manager->getSmallFontSize(), 8);
}

TEST_F(GameDataTest, BackgroundTuneIsNeverRestarted) {
    GameManager* manager = GameManager::sharedGameManager();
    // menuMusicOn starts false, so this request is no change and plays nothing, even though no
    // tune is running yet.
    manager->playBgAudio(false);
    EXPECT_TRUE(callsOf(AudioCall::Kind::PlayMusic).empty());

    manager->playBgAudio(true);
    manager->playBgAudio(true);
    auto music = callsOf(AudioCall::Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->file, "menubgaudio.mp3");
    EXPECT_TRUE(music[0]->loop);
    EXPECT_TRUE(manager->menuMusicOn);

    // Now false is a change and starts the other tune; the repeat adds nothing, which leaves two
    // PlayMusic calls in all.
    manager->playBgAudio(false);
    manager->playBgAudio(false);
    music = callsOf(AudioCall::Kind::PlayMusic);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1]->file, "bgaudio.mp3");
    EXPECT_TRUE(music[1]->loop);
    EXPECT_FALSE(manager->menuMusicOn);
    EXPECT_EQ(engine::AudioEngine::shared().currentMusic(), "bgaudio.mp3");
}
