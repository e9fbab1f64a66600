/*
 * Checks how settings text is turned into typed values and how long the parsed file is kept. The
 * first test builds Settings straight from a string, with a name used only in log lines. The
 * second goes through the shared Settings::file(), which holds what it read until a save or a
 * reload, so the fixture reloads it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TempConfigHome.h"
#include "data/Settings.h"
#include "data/SettingsFile.h"
#include "engine/Log.h"

namespace {

using Where = Settings::Where;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.made());
        engine::setLogEcho(false);
        engine::clearLog();
        // Without this, a test could be answered from settings read before its own folder was set
        // up.
        reloadSettingsForTests();
    }
    void TearDown() override {
        engine::setLogEcho(true);
        reloadSettingsForTests();
    }
    // The folder comes first because a stream does not create one. The temporary stream closes at
    // the end of its statement, so the text is in the file on return.
    void writeFile(const std::string& text) {
        std::filesystem::create_directories(config_.path() + "/morvalen");
        std::ofstream(settingsFilePath()) << text;
    }
    static int logCount(const std::string& line) {
        const std::vector<std::string>& lines = engine::logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    TempConfigHome config_;
};

// Each getter takes the last value it can read and logs, by line, each one it can not.
TEST_F(SettingsTest, GettersTakeTheLastValidValueAndLogTheRest) {
    const Settings settings(
        "ghost = off\nghost = maybe\nvolume = 40\nvolume = 140\n"
        "site = https://a.example/\nsite = ftp://b/\n[window]\nghost = on\nvolume = 70\n",
        "t.ini");
    EXPECT_EQ(settings.switchValue("ghost"), true);
    EXPECT_EQ(settings.switchValue("ghost", Where::top), false);
    EXPECT_EQ(settings.percentValue("volume"), 70);
    EXPECT_EQ(settings.percentValue("volume", Where::top), 40);
    EXPECT_EQ(settings.urlValue("site"), "https://a.example/");
    EXPECT_EQ(settings.switchValue("missing"), std::nullopt);
    EXPECT_EQ(Settings().switchValue("ghost"), std::nullopt);
    for (const char* line : {"settings: t.ini line 2: ghost is neither on nor off; ignored",
                             "settings: t.ini line 4: volume is not 0..100; ignored",
                             "settings: t.ini line 6: site is not an http:// or https:// URL; "
                             "ignored"}) {
        // At least one, not exactly one: ghost and volume are each asked for twice above, and this
        // test leaves open whether the line repeats.
        EXPECT_GE(logCount(line), 1) << line;
    }
}

// The file is read once and each bad line of it logged once, however many readers ask; what
// the game saves is what it reads next.
TEST_F(SettingsTest, TheFileIsReadOnceAndWhatTheGameSavesIsReadNext) {
    writeFile("ghost = maybe\nmusic_volume\n");
    EXPECT_EQ(Settings::file().switchValue("ghost"), std::nullopt);
    EXPECT_EQ(Settings::file().switchValue("ghost"), std::nullopt);
    const std::string path = settingsFilePath();
    EXPECT_EQ(logCount("settings: " + path + " line 1: ghost is neither on nor off; ignored"), 1);
    EXPECT_EQ(logCount("settings: " + path + " line 2: expected key = value; line ignored"), 1);

    // Written behind the game's back: not read again.
    writeFile("ghost = on\n");
    EXPECT_EQ(Settings::file().switchValue("ghost"), std::nullopt);

    ASSERT_TRUE(saveSettings({{"", "ghost", "off"}}));
    // Three outcomes can be told apart here: no value would mean the old reading was still held,
    // true that the file was read without the change, and false that the saved change was read.
    EXPECT_EQ(Settings::file().switchValue("ghost"), false);
}

}  // namespace
