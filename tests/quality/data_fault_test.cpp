// The player's data folder failing under the game: saves that cannot be made are logged, the
// game goes on, the previous file stays whole and the next save that can be made writes
// everything kept in memory meanwhile. A damaged profile at launch is taken without harm.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "WholeGameFixture.h"
#include "data/GameState.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

using DataFaultTest = WholeGameFixture;

TEST_F(DataFaultTest, UnwritableDataFolderKeepsChangesUntilItCanBeWritten) {
    // A regular file where the folder should be stops even root from creating it.
    const std::string blocker = dataDir() + "blocker";
    std::fclose(std::fopen(blocker.c_str(), "wb"));
    const std::string folder = blocker + "/morvalen/";
    engine::FileUtils::shared().setWritablePath(folder);

    boot();
    GameState::sharedGameState()->incCoins(40);
    walkEveryScreen();
    EXPECT_TRUE(logMentions("can not create folder " + folder));
    EXPECT_TRUE(logMentions("can not create file " + folder + "profiledata"));
    const int coins = GameState::sharedGameState()->getCoins();
    EXPECT_GE(coins, 100 + 40 - 10) << "at most one repair fee is charged by the walk";

    std::filesystem::remove(blocker);
    GameState::sharedGameState()->buyProduct(3);
    GameState::flushSaves();
    std::vector<unsigned char> saved;
    ASSERT_TRUE(engine::FileUtils::shared().readFile(folder + "profiledata", saved));
    EXPECT_EQ(saved, encodedProfile());
    GameState::resetForTests();
    EXPECT_EQ(GameState::sharedGameState()->getCoins(), coins);
    EXPECT_TRUE(GameState::sharedGameState()->havingProduct(3));
}

/// Files may grow to `bytes` at most while it lives, as on a disk with that much room left.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Past the limit a write fails with EFBIG; the signal would end the process instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class FullDiskTest : public WholeGameFixture, public ::testing::WithParamInterface<rlim_t> {};

TEST_P(FullDiskTest, ASaveThatDoesNotFitKeepsThePreviousProfile) {
    savePlayedProfile();
    const std::vector<unsigned char> before = profileBytes();
    ASSERT_EQ(before.size(), size_t{profile::fileBytes});
    {
        FileSizeLimit full(GetParam());
        walkEveryScreen();
        GameState::sharedGameState()->incCoins(7);
        EXPECT_TRUE(logMentions("can not create file " + profileFile()));
        EXPECT_EQ(profileBytes(), before) << "the previous profile must survive whole";
        for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
    EXPECT_TRUE(keepsPlayedProfile());
    engine::clearLog();
    GameState::sharedGameState()->incCoins(1);
    EXPECT_TRUE(logMentions("write data done"));
    EXPECT_EQ(profileBytes(), encodedProfile()) << "the next save writes what memory kept";
}

// No room at all, room for part of the file, room for all but its last byte.
INSTANTIATE_TEST_SUITE_P(BytesLeft, FullDiskTest, ::testing::Values(0, 100, 723));

struct DamagedProfile {
    const char* name;
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> littleEndian(const std::vector<int32_t>& ints) {
    std::vector<unsigned char> bytes;
    for (int32_t value : ints) {
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * b)));
    }
    return bytes;
}

std::vector<DamagedProfile> damagedProfiles() {
    std::vector<int32_t> edited(profile::fileIntCount, 0);
    for (int i = 0; i < profile::levelCount; ++i)
        edited[size_t(i)] = i % 2 ? 70000 : -3;
    for (int i = 0; i < profile::productCount; ++i)
        edited[size_t(profile::levelCount + i)] = i % 3 - 1;
    edited[profile::fileIntCount - 3] = 99;         // wheels
    edited[profile::fileIntCount - 2] = -7;         // truck
    edited[profile::fileIntCount - 1] = INT32_MIN;  // coins
    std::mt19937 random(20240611);
    std::vector<unsigned char> noise(2 * 1024 * 1024);
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>(random());
    return {
        {"Empty", {}},
        {"TenBytes", std::vector<unsigned char>(10, 0x41)},
        {"AllOnes", std::vector<unsigned char>(profile::fileBytes, 0xFF)},
        {"OneByteShort", std::vector<unsigned char>(profile::fileBytes - 1, 0x01)},
        {"EditedOutOfRange", littleEndian(edited)},
        {"TwoMegabytesOfNoise", noise},
    };
}

void PrintTo(const DamagedProfile& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedProfileTest : public WholeGameFixture,
                           public ::testing::WithParamInterface<DamagedProfile> {};

TEST_P(DamagedProfileTest, EveryScreenCopesAndTheNextSaveIsWhole) {
    const std::vector<unsigned char>& bytes = GetParam().bytes;
    FILE* file = std::fopen(profileFile().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    walkEveryScreen();
    GameState::sharedGameState()->incCoins(1);
    EXPECT_EQ(profileBytes(), encodedProfile());
}

INSTANTIATE_TEST_SUITE_P(Launch, DamagedProfileTest, ::testing::ValuesIn(damagedProfiles()),
                         [](const ::testing::TestParamInfo<DamagedProfile>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
