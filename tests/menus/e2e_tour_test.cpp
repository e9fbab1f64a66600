// Runs the game executable headless through e2e_tour.script and reads the trail the tour left
// in the report and in the profile.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "data/GameState.h"
#include "engine/FileUtils.h"

namespace {

/// The report's member `name` at the top level: from its key to the line that closes it.
std::string topMember(const std::string& report, const std::string& name) {
    const size_t start = report.find("\n  \"" + name + "\": ");
    if (start == std::string::npos)
        return {};
    const size_t end = report.find("\n  ]", start);
    return report.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// The text of every string in `text` (the report's strings carry no escapes), in order.
std::vector<std::string> strings(const std::string& text) {
    std::vector<std::string> found;
    for (size_t open = text.find('"'); open != std::string::npos;) {
        const size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        found.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    return found;
}

/// The string value of every member `key` in `text`, in order.
std::vector<std::string> valuesOf(const std::string& text, const std::string& key) {
    const std::vector<std::string> all = strings(text);
    std::vector<std::string> found;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i] == key)
            found.push_back(all[++i]);
    }
    return found;
}

/// The strings of `text` that hold `part`.
std::vector<std::string> containing(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& s : strings(text)) {
        if (s.find(part) != std::string::npos)
            found.push_back(s);
    }
    return found;
}

/// Starts the game with `args` (the executable first) and waits for it; in a cross build through
/// the processor's emulator (MORVALEN_LAUNCHER, its words separated by '|').
int run(const std::vector<std::string>& args) {
    std::vector<std::string> command;
    const std::string launcher = MORVALEN_LAUNCHER;
    for (size_t from = 0; from < launcher.size();) {
        const size_t bar = std::min(launcher.find('|', from), launcher.size());
        command.push_back(launcher.substr(from, bar - from));
        from = bar + 1;
    }
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        dir_ = folder_.path() + "/";
        engine::FileUtils::shared().setWritablePath(dir_);
        GameState::resetForTests();
    }

    void TearDown() override {
        GameState::resetForTests();
        engine::FileUtils::shared().setWritablePath("");
    }

    /// Runs the game headless with `args` and this test's data folder; the report's text, or
    /// empty when the run failed.
    std::string runGame(std::vector<std::string> args) {
        const std::string report = dir_ + "report.json";
        args.insert(args.begin(), {MORVALEN_EXECUTABLE, "--headless", "--data-dir", dir_});
        args.insert(args.end(), {"--report", report});
        EXPECT_EQ(run(args), 0);
        std::vector<unsigned char> bytes;
        engine::FileUtils::shared().readFile(report, bytes);
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir folder_{"morvalen-tour"};
    std::string dir_;
};

/// The report's object that holds the string `value`: from the brace before it to the next.
std::string objectHolding(const std::string& report, const std::string& value) {
    const size_t at = report.find("\"" + value + "\"");
    if (at == std::string::npos)
        return {};
    const size_t open = report.rfind('{', at);
    return report.substr(open, report.find('}', at) - open);
}

TEST_F(TourTest, EveryScreenLeadsToTheNext) {
    // A player who has saved up for new wheels.
    GameState::sharedGameState()->setCoins(1000);
    GameState::resetForTests();

    const std::string text = runGame({"--script", TOUR_SCRIPT, "--autopilot", "--frames", "7200"});
    ASSERT_FALSE(text.empty());

    // The banner calls mark each screen as it was built: menu, level select, level 1, the
    // result overlay, level 1 again, menu, garage, level select.
    EXPECT_EQ(valuesOf(topMember(text, "hostBridge"), "call"),
              (std::vector<std::string>{"hideAD", "showAD", "hideAD", "showAD", "hideAD", "hideAD",
                                        "hideAD", "showAD"}));
    // And each screen said goodbye as the next took over.
    EXPECT_EQ(containing(topMember(text, "log"), " dealloc"),
              (std::vector<std::string>{"mainMenuLayer dealloc", "levelLayer dealloc.",
                                        "mainSceneLayer dealloc", "mainSceneLayer dealloc",
                                        "mainMenuLayer dealloc", "PurchaseLayer dealloc"}));
    // A click at start-up, then play, level 1's board and the garage button.
    const std::vector<std::string> effects = valuesOf(topMember(text, "audio"), "file");
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "click.mp3"), 4);
    EXPECT_NE(text.find("\"screen\": \"levelLayer\""), std::string::npos);
    EXPECT_NE(text.find("\"currentLevel\": 1,"), std::string::npos);

    const GameState& profile = *GameState::sharedGameState();
    EXPECT_TRUE(profile.havingProduct(2));
    EXPECT_EQ(profile.activeWheel, 1);
    // 500 for the wheels; what the pass earned and the second attempt picked up stays.
    EXPECT_GT(profile.getCoins(), 500);
    EXPECT_LT(profile.getCoins(), 1000);
    EXPECT_GT(profile.getScore(1), 0) << "the autopilot passed level 1";
    EXPECT_NE(profile.getScore(1), 65535) << "the autopilot passed level 1";
    EXPECT_EQ(profile.getScore(2), 65535) << "level 2 open, never played";
}

TEST_F(TourTest, TheGarageCanBeTheFirstScreenAndTheReportShowsWhatToTap) {
    const std::string text = runGame({"--screen", "garage", "--frames", "240"});
    EXPECT_NE(text.find("\"screen\": \"PurchaseLayer\""), std::string::npos);
    // The truck in use, its button greyed, the coin sign with a fresh balance.
    const std::string choose = objectHolding(text, "选定");
    EXPECT_NE(choose.find("\"picture\": \"board2.png\""), std::string::npos) << choose;
    EXPECT_NE(choose.find("\"x\": 284,"), std::string::npos) << choose;
    EXPECT_NE(choose.find("\"enabled\": false"), std::string::npos) << choose;
    EXPECT_NE(objectHolding(text, "返回").find("\"enabled\": true"), std::string::npos);
    EXPECT_NE(objectHolding(text, "100").find("shop_current.png"), std::string::npos);
    const std::string shop = text.substr(text.find("\"shop\": {"));
    EXPECT_NE(shop.find("\"product\": 9,"), std::string::npos) << shop;
    EXPECT_NE(shop.find("\"picture\": \"truck.png\""), std::string::npos) << shop;
    EXPECT_NE(shop.find("\"price\": \"\""), std::string::npos) << shop;
}

TEST_F(TourTest, LevelSelectCanBeTheFirstScreenAndAnUnknownNameIsRefused) {
    const std::string text = runGame({"--screen", "levels", "--frames", "240"});
    EXPECT_NE(text.find("\"screen\": \"levelLayer\""), std::string::npos);
    // The first level board is level 1, open and on screen.
    const std::string first = objectHolding(text, "levelboard1.png");
    EXPECT_NE(first.find("\"caption\": \"1\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"enabled\": true"), std::string::npos) << first;
    EXPECT_NE(first.find("\"onScreen\": true"), std::string::npos) << first;
    EXPECT_EQ(run({MORVALEN_EXECUTABLE, "--headless", "--screen", "shop"}), 2);
}

}  // namespace
