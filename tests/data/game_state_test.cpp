/*
 * Tests how GameState keeps the player's profile in memory and on disk: loading, saving, limits on
 * values, and failures of file or folder. Where a reload matters, relaunch() drops the singleton
 * and reads the file again. A save may still be pending when a setter returns, so the file is
 * checked after a flush, which fileBytes(), fileInts() and logStartsWith() do themselves. Loading
 * also decides whether saving is allowed: a missing profile allows it, one that exists but cannot
 * be read forbids it.
 */
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "GameDataFixture.h"

namespace fs = std::filesystem;

namespace {

// File order is 50 scores, 128 owned flags, then wheel, truck and coins, so level n is at n - 1
// and product n at 50 + n - 1. A new profile owns products 1 and 9, has 100 coins, and marks level
// 1 with 65535, which is not counted as points.
std::vector<int32_t> defaultInts() {
    std::vector<int32_t> ints(profile::fileIntCount, 0);
    ints[0] = 65535;
    ints[50 + 0] = 1;
    ints[50 + 8] = 1;
    ints[180] = 100;
    return ints;
}

// Distinct values over the whole int32 range, including the markers the game treats specially.
std::vector<int32_t> distinctInts() {
    std::vector<int32_t> ints(profile::fileIntCount);
    for (int i = 0; i < profile::fileIntCount; ++i) {
        // Multiplying by an odd number modulo 2^32 and the XOR are both one-to-one, so no two
        // indexes give the same value here and swapped fields would show. The work is unsigned
        // because signed overflow is undefined.
        ints[i] = static_cast<int32_t>((static_cast<uint32_t>(i) * 2654435761u) ^ 0x5a5a5a5au);
    }
    ints[0] = 65535;
    ints[1] = INT32_MIN;
    ints[2] = INT32_MAX;
    ints[3] = -1;
    return ints;
}

}  // namespace

TEST_F(GameDataTest, FirstStartWithoutFileUsesDefaults) {
    GameState* state = GameState::sharedGameState();
    EXPECT_TRUE(engine::logContains("can not open file " + profileFile()));
    EXPECT_EQ(profileInts(*state), defaultInts());
    EXPECT_EQ(state->getScore(1), 65535);
    EXPECT_EQ(state->getScore(2), 0);
    EXPECT_EQ(state->getScore(51), 0);
    EXPECT_EQ(state->getScore(0), 0);
    // Zero although level 1 reads 65535: the total skips that marker.
    EXPECT_EQ(state->getTotalScores(), 0);
    EXPECT_TRUE(state->havingProduct(1));
    EXPECT_TRUE(state->havingProduct(9));
    EXPECT_FALSE(state->havingProduct(2));
    EXPECT_FALSE(state->havingProduct(0));
    EXPECT_FALSE(state->havingProduct(129));
    // Reading alone creates nothing; the first change does.
    EXPECT_FALSE(std::filesystem::exists(profileFile()));
    state->setCoins(120);
    EXPECT_EQ(fileBytes().size(), 724u);
}

TEST_F(GameDataTest, SaveWritesAll181IntegersLittleEndianAndReadsThemBack) {
    GameState* state = GameState::sharedGameState();
    std::vector<int32_t> ints = distinctInts();
    // The fields are set directly, past the setters, so the explicit save() below is what writes
    // them.
    std::copy(ints.begin(), ints.begin() + 50, state->scores);
    std::copy(ints.begin() + 50, ints.begin() + 178, state->ownedProducts);
    state->activeWheel = ints[178];
    state->activeTruck = ints[179];
    state->coins = ints[180];
    state->save();
    EXPECT_TRUE(logStartsWith("write data done"));

    std::vector<unsigned char> bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 724u);
    // 65535 at offset 0, then INT32_MIN: byte order is fixed, not the machine's.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8),
              (std::vector<unsigned char>{0xff, 0xff, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(fileInts(), ints);

    engine::clearLog();
    EXPECT_EQ(profileInts(*relaunch()), ints);
    EXPECT_TRUE(engine::logContains("read data"));
    // Owner-only by default; a mode the player chose survives the next save.
    EXPECT_EQ(std::filesystem::status(profileFile()).permissions(), fs::perms(0600));
    chmod(profileFile().c_str(), 0644);
    GameState::sharedGameState()->setCoins(5);
    // fileInts() flushes the pending save, so the mode is then read from the newly written file.
    EXPECT_EQ(fileInts().at(180), 5);
    EXPECT_EQ(std::filesystem::status(profileFile()).permissions(), fs::perms(0644));
}

TEST_F(GameDataTest, FieldsSitAtTheirOffsets) {
    std::vector<int32_t> ints = defaultInts();
    ints[4] = 321;      // level 5
    ints[50 + 31] = 1;  // product 32, the first time card
    ints[178] = 3;
    ints[179] = 7;
    ints[180] = 4242;
    // The fixture writes these bytes without GameState, so the reader is tested apart from the
    // writer.
    writeProfile(ints);
    GameState* state = relaunch();
    EXPECT_EQ(state->getScore(5), 321);
    EXPECT_TRUE(state->havingProduct(32));
    EXPECT_EQ(state->activeWheel, 3);
    EXPECT_EQ(state->activeTruck, 7);
    EXPECT_EQ(state->getCoins(), 4242);
}

TEST_F(GameDataTest, ShortFileLeavesTheRestAtDefaults) {
    // Whole integers only: a cut-off integer keeps its default too.
    const std::vector<int32_t> full = distinctInts();
    // 201 bytes hold all 50 scores and one byte of the first product, which is dropped: 201 / 4 is
    // 50. At 719 the wheel is read but the truck is not, and at 723 the coins stay at 100.
    for (size_t byteCount : {0, 3, 4, 201, 712, 719, 723}) {
        SCOPED_TRACE(byteCount);
        writeProfile(full, byteCount);
        std::vector<int32_t> expected = defaultInts();
        std::copy(full.begin(), full.begin() + static_cast<long>(byteCount / 4), expected.begin());
        EXPECT_EQ(profileInts(*relaunch()), expected);
    }
}

TEST_F(GameDataTest, EditedValuesAreTakenAsTheyAreWithoutHarm) {
    std::vector<int32_t> ints = defaultInts();
    std::fill(ints.begin(), ints.begin() + 50, INT32_MAX);
    ints[50 + 1] = 2;  // "owned" means exactly 1
    ints[178] = -9;
    ints[179] = 99;
    ints[180] = INT32_MAX;
    writeProfile(ints);
    GameState* state = relaunch();
    EXPECT_EQ(state->activeWheel, -9);
    EXPECT_EQ(state->activeTruck, 99);
    EXPECT_FALSE(state->havingProduct(2));
    // Fifty scores of INT32_MAX must stop at the limit, not wrap round, and so must coins raised
    // from it.
    EXPECT_EQ(state->getTotalScores(), INT32_MAX);
    EXPECT_EQ(state->incCoins(10), INT32_MAX);

    // Levels and products out of range are ignored rather than written past the arrays.
    std::vector<int32_t> before = profileInts(*state);
    for (int level : {0, -1, 51, INT_MIN, INT_MAX}) {
        state->setScore(level, 7);
        EXPECT_EQ(state->getScore(level), 0);
    }
    for (int product : {0, -1, 129, INT_MIN, INT_MAX}) {
        state->buyProduct(product);
        EXPECT_FALSE(state->havingProduct(product));
    }
    // A getter's 0 would not show a write that landed on another field, so the whole profile is
    // compared.
    EXPECT_EQ(profileInts(*state), before);
}

TEST_F(GameDataTest, DecCoinsRefusesMoreThanTheBalanceWithoutSaving) {
    GameState* state = GameState::sharedGameState();
    EXPECT_EQ(state->decCoins(150), -1);
    EXPECT_EQ(state->getCoins(), 100);
    EXPECT_FALSE(std::filesystem::exists(profileFile()));
    // Spending the whole balance succeeds and gives 0; a refusal gives -1.
    EXPECT_EQ(state->decCoins(100), 0);
    EXPECT_EQ(fileInts().at(180), 0);
    EXPECT_EQ(state->decCoins(1), -1);
    EXPECT_EQ(state->incCoins(25), 25);
    EXPECT_EQ(fileInts().at(180), 25);
}

TEST_F(GameDataTest, EveryChangeIsSaved) {
    GameState* state = GameState::sharedGameState();
    state->setScore(3, 250);
    state->buyProduct(33);
    state->setCoins(77);
    // No flush comes first: relaunch() itself has to find all three changes.
    GameState* reread = relaunch();
    EXPECT_EQ(reread->getScore(3), 250);
    EXPECT_TRUE(reread->havingProduct(33));
    EXPECT_EQ(reread->getCoins(), 77);
}

TEST_F(GameDataTest, TotalScoresSkipsUnscoredMarkers) {
    GameState* state = GameState::sharedGameState();
    state->scores[0] = 65535;
    state->scores[1] = 120;
    EXPECT_EQ(state->getTotalScores(), 120);
    state->scores[2] = 65535;
    state->scores[49] = 400;
    EXPECT_EQ(state->getTotalScores(), 520);
}

TEST_F(GameDataTest, FailedSaveKeepsMemoryAndOldFileAndRetries) {
    GameState* state = GameState::sharedGameState();
    state->setCoins(300);
    // The 300 must reach the disk before syncing is made to fail, or there would be no old file to
    // keep.
    GameState::flushSaves();
    // Storage that fails to sync, as a dying card does, even for root.
    engine::FileUtils::setSyncFunction([](int) {
        // The log line ends with the text for errno, so it is set here as a failing fsync would.
        errno = EIO;
        return -1;
    });
    engine::clearLog();
    state->setCoins(500);
    EXPECT_TRUE(logStartsWith("can not create file " + profileFile() + ": Input/output error"));
    EXPECT_FALSE(engine::logContains("write data done"));
    EXPECT_EQ(state->getCoins(), 500);
    EXPECT_EQ(fileInts().at(180), 300);
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});

    engine::FileUtils::setSyncFunction(nullptr);
    // A save writes the whole profile, so this purchase also carries out the 500 coins that failed
    // before.
    state->buyProduct(2);
    EXPECT_TRUE(logStartsWith("write data done"));
    GameState* reread = relaunch();
    EXPECT_EQ(reread->getCoins(), 500);
    EXPECT_TRUE(reread->havingProduct(2));
}

TEST_F(GameDataTest, DataFolderThatCannotBeCreated) {
    // A regular file where the folder should be: no one can create the folder below it.
    std::string blocker = dataDir() + "blocker";
    std::fclose(std::fopen(blocker.c_str(), "wb"));
    engine::FileUtils::shared().setWritablePath(blocker + "/data");
    // A lookup below a regular file fails with ENOTDIR on POSIX systems, not ENOENT. Saving still
    // has to stay allowed, as the attempt logged below shows.
    GameState* state = relaunch();
    state->setCoins(42);
    std::string path = blocker + "/data/profiledata";
    EXPECT_TRUE(logStartsWith("can not create file " + path + ": "));
    EXPECT_EQ(state->getCoins(), 42);

    std::filesystem::remove(blocker);
    // The same state object tries again at the next change; no restart is needed once the path is
    // free.
    state->setCoins(43);
    GameState::flushSaves();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(relaunch()->getCoins(), 43);
}

// Only a missing file is a first start. Anything else there may hold the player's progress:
// the game plays on from the defaults and never saves over it.
TEST_F(GameDataTest, ProfileThatExistsButCanNotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        const char* reason;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"folder", "not a regular file",
         [](const std::string& path) { fs::create_directory(path); }},
        // Opening a FIFO for reading would wait for a writer forever.
        {"fifo", "not a regular file",
         [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"no permission", "Permission denied",
         [](const std::string& path) {
             fs::remove(path);
             std::fclose(std::fopen(path.c_str(), "wb"));
             // Replacing a file by rename needs rights on the folder, not on the file, so mode 0
             // alone would not keep it from being replaced.
             chmod(path.c_str(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission" && geteuid() == 0)
            continue;  // root reads it anyway
        fs::remove_all(profileFile());
        c.make(profileFile());
        // Looks at the entry without opening it, so a FIFO does not block.
        const fs::file_status before = fs::symlink_status(profileFile());
        engine::clearLog();
        GameState* state = relaunch();
        EXPECT_EQ(profileInts(*state), defaultInts());
        EXPECT_FALSE(state->savesAllowed());
        EXPECT_FALSE(engine::logContains("read data"));
        EXPECT_TRUE(engine::logContains("can not open file " + profileFile() + ": " + c.reason +
                                        "; playing on defaults and saving nothing, so the file "
                                        "is kept as it is"));

        state->incCoins(50);
        EXPECT_EQ(state->getCoins(), 150);
        // Flushing first gives any save queued in spite of the ban its chance to show in the log
        // and the folder.
        GameState::flushSaves();
        EXPECT_FALSE(engine::logContains("write data done"));
        EXPECT_EQ(fs::symlink_status(profileFile()).type(), before.type());
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
    }
}
