#pragma once

#include "data/LevelParam.h"
#include "engine/Types.h"

/// How the last attempt at a level ended; the numbers are those reports and replays hold.
enum class LevelOutcome : int {
    passed = 0,  ///< a level 1..49 passed
    failed = 1,
    lastLevelPassed = 2,
};

/// Why the last attempt failed; the numbers are those reports and replays hold.
enum class FailReason : int {
    otherFailure = 0,  ///< too few goods delivered, or the clock ran out
    truckWrecked = 1,
};

/// How an attempt at a level ended: what the result screen is built from.
struct LevelResult {
    int level = 0;  ///< 1..50
    LevelOutcome result = LevelOutcome::passed;
    int score = 0;  ///< the attempt's score, after a pass
    FailReason failReason = FailReason::otherFailure;
};

/// Fixed tuning tables, the session state screens hand to each other and the choice of
/// background tune. One instance lives for the whole process.
class GameManager {
  public:
    /// The single instance; the first call creates it, which preloads the sound
    /// effects silently.
    /// Never null; never destroyed while the game runs.
    static GameManager* sharedGameManager();
    /// Test-only: destroys the instance so the next `sharedGameManager` creates a fresh one
    /// (session fields 0, the effects preloaded again). The game never calls it.
    static void resetForTests();

    virtual ~GameManager() = default;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    /// Requirements of level 1..50; a level outside that range gets the nearest level's row.
    LevelParam getLevelParam(int level) const;
    /// Score of goods type 1..20; 0 for any other type. (Once `getVgtScores`, and
    /// `getGoodsCoins` once `getVgtCoins`.)
    int getGoodsScore(int type) const;
    /// Coins of goods type 1..20; 0 for any other type.
    int getGoodsCoins(int type) const;
    /// Price in coins of product 1..128; 0 for any other number.
    int getProductsPrice(int n) const;
    /// Stars (0..3) a level score earns; 65535 (unscored) and anything above 10000 earn none.
    int getStarsCount(int score) const;

    /// Colour of the HUD's coin-change and time-out texts.
    engine::Color3B getMenuFontColor() const;
    /// Caption size, in points.
    int getBigFontSize() const;
    /// Small text size, in points.
    int getSmallFontSize() const;

    /// Switches to the menu tune (`menu` true) or the in-game tune, both looping; asking for
    /// the tune already chosen does nothing, so it is never restarted.
    void playBgAudio(bool menu);

    /// Level being played, 1..50; set by level select and the result screen.
    int currentLevel = 0;
    /// Last level's outcome.
    LevelOutcome levelResult = LevelOutcome::passed;
    /// Score of the last passed level.
    int levelScore = 0;
    /// Why the last level failed.
    FailReason failReason = FailReason::otherFailure;
    /// True while the menu tune is the background music.
    bool menuMusicOn = false;

    /// The last attempt's outcome as the session holds it.
    LevelResult lastResult() const { return {currentLevel, levelResult, levelScore, failReason}; }

  private:
    GameManager();
};
