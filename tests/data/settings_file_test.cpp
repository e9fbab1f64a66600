/*
 * Checks how a change is edited into settings text and how a save puts it on disk. The table test
 * passes plain strings to withSettingsChange and touches no file. The fixture tests call
 * saveSettings inside a temporary configuration folder, then look at what is on disk and at the
 * log, which is process-wide and so is cleared before each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempConfigHome.h"
#include "data/LinkSettings.h"
#include "data/SettingsFile.h"
#include "engine/Log.h"

namespace {

// The expected text is the whole result, compared byte for byte, so each case also pins blank
// lines, spacing and line ends.
struct ChangeCase {
    const char* name;
    std::string text;
    SettingsChange change;
    std::string expected;
};

// Section and key names match whatever their letter case: under [Keys] the line RIGHT = L becomes
// right = K, in the spelling of the change, while the header stays as written. A changed line is
// written anew as a whole, which is why its trailing spaces or carriage return go.
const ChangeCase changeCases[] = {
    {"a new file", "", {"", "music_volume", "80"}, "music_volume = 80\n"},
    {"the value changes in place, comments and unknown lines kept",
     "# mine\nvolume\nmusic_volume = 100   \nmystery = 3\n",
     {"", "music_volume", "70"},
     "# mine\nvolume\nmusic_volume = 70\nmystery = 3\n"},
    {"the last line of a key is the one read, so it is the one changed",
     "ghost = on\nghost = maybe\n",
     {"", "ghost", "off"},
     "ghost = on\nghost = off\n"},
    {"a top-level key goes above the first section",
     "language = en\n\n[keys]\nright = L\n",
     {"", "ghost", "off"},
     "language = en\nghost = off\n\n[keys]\nright = L\n"},
    {"a key of a section goes to its end, not to a later section",
     "[keys]\nright = L\n\n[other]\nx = 1\n",
     {"keys", "left", "J"},
     "[keys]\nright = L\nleft = J\n\n[other]\nx = 1\n"},
    {"a section that is missing is added at the end, after a last line without newline",
     "ghost = on",
     {"keys", "right", "K"},
     "ghost = on\n\n[keys]\nright = K\n"},
    {"the same key above the sections is another key",
     "right = 1\n[Keys]\nRIGHT = L\n",
     {"keys", "right", "K"},
     "right = 1\n[Keys]\nright = K\n"},
    {"removing takes every line of the key in its section",
     "[keys]\nright = L\n# keep\nright = K\nleft = J\n",
     {"keys", "right", "", true},
     "[keys]\n# keep\nleft = J\n"},
    {"windows line ends stay on the lines not changed",
     "# a\r\nghost = on\r\n",
     {"", "ghost", "off"},
     "# a\r\nghost = off\n"},
};

TEST(SettingsFile, ChangesOneLineAndKeepsTheRest) {
    for (const ChangeCase& c : changeCases)
        EXPECT_EQ(withSettingsChange(c.text, c.change), c.expected) << c.name;
}

// A file that can not be opened gives an empty string, so only a non-empty expected text proves
// that the file is there.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsFileSave : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.made());
        engine::setLogEcho(false);
        engine::clearLog();
    }
    void TearDown() override {
        engine::setLogEcho(true);
        reloadLinkSettingsForTests();
    }
    // As a member it outlives TearDown, so the reload there still runs with the temporary folder
    // in place.
    TempConfigHome config_;
};

TEST_F(SettingsFileSave, WritesTheFolderAndFileAndLeavesNoTemporary) {
    // The changes apply in order to an empty text: the first gives the ghost line, the second adds
    // a blank line and the [keys] section.
    ASSERT_TRUE(saveSettings({{"", "ghost", "off"}, {"keys", "right", "K"}}));
    const std::string folder = config_.path() + "/morvalen";
    EXPECT_EQ(readAll(settingsFilePath()), "ghost = off\n\n[keys]\nright = K\n");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    // One entry is the settings file itself; a temporary left behind would make it two.
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFileSave, AFileThatCanNotBeReadBackIsNotReplaced) {
    // A folder where the file should be: writing over it would lose whatever it is.
    ASSERT_TRUE(std::filesystem::create_directories(settingsFilePath()));
    EXPECT_FALSE(saveSettings({{"", "ghost", "off"}}));
    EXPECT_TRUE(std::filesystem::is_directory(settingsFilePath()));
    const std::vector<std::string>& lines = engine::logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "settings: " + settingsFilePath() + " can not be read back; not saved");
}

}  // namespace
