/*
 * Parses settings text and checks the values read, the lines logged for bad ones and the defaults
 * for empty text. The log is cleared first, so its two lines come from this parse alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DesktopSettings.h"
#include "engine/Log.h"

namespace {

TEST(DesktopSettings, ReadsTheTopLevelKeysAndSkipsBadValues) {
    engine::setLogEcho(false);
    engine::clearLog();
    const DesktopSettings read = parseDesktopSettings(
        "music_volume = 40\nmusic = off\neffects_volume = 101\neffects_volume = 70\n"
        "effects = maybe\nfullscreen = on\n[keys]\nmusic_volume = 10\n",
        "t.ini");
    EXPECT_EQ(read.sound.musicVolume, 40);
    EXPECT_FALSE(read.sound.musicOn);
    EXPECT_EQ(read.sound.effectsVolume, 70);
    EXPECT_TRUE(read.sound.effectsOn);
    EXPECT_TRUE(read.fullscreen);
    // The volume stays 40, yet the level is 0 because music is off.
    EXPECT_FLOAT_EQ(read.sound.musicLevel(), 0);
    EXPECT_FLOAT_EQ(read.sound.effectsLevel(), 0.7f);
    const std::vector<std::string>& lines = engine::logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "settings: t.ini line 3: effects_volume is not 0..100; ignored");
    EXPECT_EQ(lines[1], "settings: t.ini line 5: effects is neither on nor off; ignored");
    engine::setLogEcho(true);

    const DesktopSettings defaults = parseDesktopSettings("", "t.ini");
    EXPECT_EQ(defaults.sound.musicVolume, 100);
    EXPECT_FALSE(defaults.fullscreen);
}

}  // namespace
