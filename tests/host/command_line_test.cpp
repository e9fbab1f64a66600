/*
 * Runs argument lists through parseCommandLine, whose result carries either filled RunOptions or
 * an error text, and checks that commandLineHelp lists the flags. Tests of accepted input assert
 * ok() before they read the options, so a refusal shows its message instead of a row of wrong
 * values. Refused input sits in one table that a single test walks, with the same checks for each
 * row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runner/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, DefaultsRunTheDesktopAtPhoneSize) {
    CommandLineResult result = parseCommandLine({});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FALSE(result.options.headless);
    EXPECT_EQ(result.options.widthPixels, 1136);
    EXPECT_EQ(result.options.heightPixels, 640);
    EXPECT_FALSE(result.options.frames.has_value());
    EXPECT_TRUE(result.options.features.empty());
}

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    // Mixes the two ways to give a value, as the next argument and after an equals sign. The size
    // has a capital X, and 181 frames leave room for the later picture: 2.5 s at 60 frames a
    // second is frame 150.
    CommandLineResult result = parseCommandLine(
        {"--headless", "--gl", "offscreen", "--size", "800X480", "--frames=181", "--script",
         "tour.txt", "--screenshot", "shots/a@2x.png@2.5", "--screenshot=b.png@0", "--report", "-",
         "--data-dir", "/tmp/d", "--assets=/tmp/a", "--lang", "en"});
    ASSERT_TRUE(result.ok()) << result.error;
    const RunOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.graphics, RunOptions::Graphics::offscreen);
    EXPECT_EQ(o.widthPixels, 800);
    EXPECT_EQ(o.heightPixels, 480);
    EXPECT_EQ(o.frames, 181);
    EXPECT_EQ(o.scriptFile, "tour.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].path, "shots/a@2x.png");
    EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 2.5);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_EQ(o.reportFile, "-");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.language, "en");
}

TEST(CommandLine, FeatureFlagsAreListedOnceInOrder) {
    // --level comes twice, as 7 and then as 8. The later value wins, but the flag keeps its first
    // place in the features list and gets no second entry.
    CommandLineResult result = parseCommandLine(
        {"--level=7", "--autopilot", "--screen", "garage", "--level", "8", "--dump-level", "50"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.level, 8);
    EXPECT_EQ(result.options.dumpLevel, 50);
    EXPECT_TRUE(result.options.autopilot);
    EXPECT_EQ(result.options.screen, "garage");
    EXPECT_EQ(result.options.features,
              (Args{"--level", "--autopilot", "--screen", "--dump-level"}));
}

TEST(CommandLine, AutopilotTakesKeysOnlyWhenGiven) {
    struct Case {
        Args args;
        bool keys;
    };
    // The value of --autopilot is optional, so what follows it decides. A flag such as --level is
    // left to be parsed by itself, and the end of the list counts as no value.
    const Case cases[] = {
        {{"--autopilot", "--level", "3"}, false},
        {{"--level", "3", "--autopilot"}, false},
        {{"--autopilot", "keys", "--level", "3"}, true},
        {{"--autopilot=keys"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        CommandLineResult result = parseCommandLine(c.args);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.options.autopilot);
        EXPECT_EQ(result.options.keyboardPilot, c.keys);
    }
}

TEST(CommandLine, SeedIsAnyUnsigned32BitNumber) {
    EXPECT_FALSE(parseCommandLine({}).options.seed.has_value());
    // Zero must come back as a set seed, distinct from the empty option when the flag is absent.
    // The next line takes the largest value, 2 to the power 32 less 1.
    EXPECT_EQ(parseCommandLine({"--seed", "0"}).options.seed, 0u);
    EXPECT_EQ(parseCommandLine({"--seed=4294967295"}).options.seed, 4294967295u);
}

struct BadCase {
    Args args;
    const char* error;  ///< a part of the expected message
};

// Some rows step just past a limit, such as levels 51 and 0 around 1..50, or seed 4294967296, one
// above the largest. Where a flag has several rows, a later one may give only the start of the
// message.
const BadCase badCases[] = {
    {{"--fast"}, "unknown flag '--fast' (see --help)"},
    {{"level"}, "unexpected argument 'level'"},
    {{"--size"}, "--size needs a value WxH"},
    {{"--size", "800"}, "--size expects WIDTHxHEIGHT"},
    {{"--size", "0x480"}, "--size expects"},
    {{"--size", "800x480x2"}, "--size expects"},
    {{"--size", "99999x480"}, "--size expects"},
    {{"--frames", "ten"}, "--frames expects a frame count"},
    {{"--frames", "-1"}, "--frames expects"},
    {{"--frames", "1.5"}, "--frames expects"},
    {{"--headless", "--gl", "vulkan"}, "--gl expects offscreen or none, got 'vulkan'"},
    {{"--gl", "offscreen"}, "--gl only applies with --headless"},
    {{"--headless", "--screenshot", "a.png@1"}, "--screenshot needs --gl offscreen"},
    {{"--screenshot", "a.png"}, "--screenshot expects FILE@SECONDS"},
    {{"--screenshot", "@1"}, "--screenshot expects FILE@SECONDS"},
    {{"--screenshot", "a.png@-1"}, "--screenshot expects"},
    {{"--screenshot", "a.png@nan"}, "--screenshot expects"},
    {{"--level", "51"}, "--level expects a level number 1..50"},
    {{"--dump-level", "0"}, "--dump-level expects"},
    {{"--headless=yes"}, "--headless takes no value"},
    {{"--report", ""}, "--report expects a non-empty value"},
    // Frame 100 is the first one that a run of 100 frames does not reach.
    {{"--frames", "100", "--screenshot", "x.png@50"},
     "--screenshot x.png@50 falls on frame 3000, after the 100 frames of --frames"},
    {{"--screenshot", "a@1.66", "--frames=100"}, "--screenshot a@1.66 falls on frame 100"},
    {{"--frames", "0", "--screenshot", "a@0"}, "falls on frame 0, after the 0 frames"},
    {{"--verbose", "--quiet"}, "--verbose and --quiet contradict each other"},
    {{"--lang", "fr"}, "--lang expects zh or en, got 'fr'"},
    {{"--lang", "EN"}, "--lang expects zh or en"},
    {{"--edition", "tablet"}, "--edition expects phone or desktop, got 'tablet'"},
    {{"--autopilot", "fast"}, "--autopilot expects nothing or keys, got 'fast'"},
    {{"--seed"}, "--seed needs a value N"},
    {{"--seed", "-1"}, "--seed expects a number 0..4294967295"},
    {{"--seed", "4294967296"}, "--seed expects"},
    {{"--seed", "3x"}, "--seed expects"},
};

TEST(CommandLine, BadFlagsGiveOneLine) {
    for (const BadCase& c : badCases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        CommandLineResult result = parseCommandLine(c.args);
        EXPECT_FALSE(result.ok());
        // Only a part has to match, so the rest of a message can be reworded without touching the
        // table.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, AScreenshotOnTheLastFrameIsAccepted) {
    // At 60 frames a second 1.65 s is frame 99, the last of 100 frames counted from 0. The table's
    // 1.66 s comes to 99.6, which counts as frame 100 and is refused.
    EXPECT_TRUE(parseCommandLine({"--frames", "100", "--screenshot", "a.png@1.65"}).ok());
    // Without --frames the run lasts until the picture (headless) or the window closes.
    EXPECT_TRUE(parseCommandLine({"--screenshot", "a.png@50"}).ok());
}

TEST(CommandLine, HelpHasALineForEveryFlag) {
    const std::string help = commandLineHelp();
    for (const char* flag :
         {"--headless", "--gl", "--size", "--frames", "--script", "--screenshot", "--report",
          "--data-dir", "--assets", "--lang", "--verbose", "--quiet", "--level", "--dump-level",
          "--autopilot", "--seed", "--screen", "--help", "--version"}) {
        // The line break and two spaces pin the flag to the start of a help line, and the space
        // after it ends the name. So --screenshot can't stand in for --screen, nor --dump-level
        // for --level.
        EXPECT_NE(help.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
    }
}

}  // namespace
