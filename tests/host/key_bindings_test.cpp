/*
 * Checks how text in the settings file's syntax becomes a table from SDL scancodes to controls,
 * and how that table reads back as key names, settings text, command-line help and caption
 * wording. Most cases start from a default table, lay text over it with apply or move a key with
 * assign, and then ask which control a key has. The file-based case instead writes a real
 * settings.ini and points the environment at it before calling the readers. Log lines, log echo,
 * the environment and the language are shared by the whole process, so a case that depends on one
 * of them sets it first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "TempDir.h"
#include "app/GhostSetting.h"
#include "app/LanguageSetting.h"
#include "data/Captions.h"
#include "data/LinkSettings.h"
#include "engine/Log.h"
#include "host/desktop/HelpCaption.h"
#include "host/desktop/KeyBindings.h"
#include "host/runner/CommandLine.h"

namespace {

using C = DesktopControl;

// SDL ignores case here but gives SDL_SCANCODE_UNKNOWN for a name it does not have, so the names
// in the case tables must be spelled as SDL spells them.
std::optional<C> controlOf(const KeyBindings& bindings, const char* keyName) {
    return bindings.controlFor(SDL_GetScancodeFromName(keyName));
}

TEST(KeyBindings, DefaultsCoverTheDriveKeysAndTheHostKeys) {
    const KeyBindings bindings;
    // Return and Keypad Enter are separate scancodes, so each needs its own row. Q and Space are
    // listed to show that a key without a default yields nullopt.
    const std::pair<const char*, std::optional<C>> cases[] = {
        {"Right", C::right},     {"D", C::right},
        {"Left", C::left},       {"A", C::left},
        {"Up", C::up},           {"W", C::up},
        {"Down", C::down},       {"S", C::down},
        {"Return", C::press},    {"Keypad Enter", C::press},
        {"Escape", C::back},     {"Backspace", C::back},
        {"P", C::pause},         {"F11", C::fullscreen},
        {"F12", C::screenshot},  {"Q", std::nullopt},
        {"Space", std::nullopt},
    };
    for (const auto& [key, control] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(controlOf(bindings, key), control);
    }
    // The names come in the order of the control's key list, joined by " / ". Throttle has no
    // default key, so its text is empty.
    EXPECT_EQ(bindings.keyNames(C::right), "Right / D");
    EXPECT_EQ(bindings.keyNames(C::throttle), "");
}

TEST(KeyBindings, TheKeysSectionRemapsAndBadNamesAreLoggedAndIgnored) {
    // Only the echo goes off. The lines are still recorded, and the comparison with logLines below
    // depends on that.
    engine::setLogEcho(false);
    // `keys` lists just the keys worth asking about after the text is applied, while `log` is the
    // complete expected log, so an empty list means that nothing may be logged.
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::pair<const char*, std::optional<C>>> keys;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"a control's own list replaces its defaults",
         "[keys]\nright = L, Right\n",
         {{"L", C::right}, {"Right", C::right}, {"D", std::nullopt}},
         {}},
        {"a key given to another control leaves the first",
         "[keys]\npause = D\n",
         {{"D", C::pause}, {"Right", C::right}, {"P", std::nullopt}},
         {}},
        {"names and sections in any case, SDL's names with spaces",
         "[Keys]\nTHROTTLE = space\nright = keypad enter\n",
         {{"Space", C::throttle}, {"Keypad Enter", C::right}, {"Return", C::press}},
         {}},
        {"an empty value leaves the control without keys, and says so",
         "[keys]\npause =\n",
         {{"P", std::nullopt}},
         {"settings: t.ini: [keys] leaves pause without a key"}},
        {"a control whose keys all went to another is named",
         "[keys]\nright = Return, Keypad Enter\n",
         {{"Return", C::right}, {"Right", std::nullopt}},
         {"settings: t.ini: [keys] leaves press without a key"}},
        {"two unknown names on one line, one log line",
         "[keys]\nright = Rihgt, Lfet, L\n",
         {{"L", C::right}},
         {"settings: t.ini line 2: unknown key names \"Rihgt\", \"Lfet\" for right; ignored"}},
        {"outside [keys] nothing is remapped",
         "right = L\n[other]\nleft = K\n",
         {{"L", std::nullopt}, {"K", std::nullopt}, {"Right", C::right}},
         {}},
        {"an unknown key name is skipped, the rest applies",
         "[keys]\nright = Rihgt, L\n",
         {{"L", C::right}, {"Right", std::nullopt}},
         {"settings: t.ini line 2: unknown key name \"Rihgt\" for right; ignored"}},
        {"only unknown names: the control keeps its keys",
         "[keys]\n\nup = Upp\n",
         {{"Up", C::up}, {"W", C::up}},
         {"settings: t.ini line 3: unknown key name \"Upp\" for up; ignored"}},
        {"an unknown control is skipped",
         "[keys]\njump = Space\n",
         {{"Space", std::nullopt}},
         {"settings: t.ini line 2: no control \"jump\" in [keys]; ignored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared between cases, so without this the lines of an earlier case would fail
        // the comparison of the whole log.
        engine::clearLog();
        KeyBindings bindings;
        // The second argument is the name that the expected log lines quote as their source.
        bindings.apply(c.text, "t.ini");
        for (const auto& [key, control] : c.keys) {
            SCOPED_TRACE(key);
            EXPECT_EQ(controlOf(bindings, key), control);
        }
        EXPECT_EQ(engine::logLines(), c.log);
    }
}

// The game, the language, the links and the keys each read the one file; each bad line is
// logged once, by whichever reader owns it, and counted for the window's notice.
TEST(KeyBindings, TheReadersOfTheSettingsFileLogEachBadLineOnce) {
    TempDir root("morvalen-settings");
    ASSERT_TRUE(root.made());
    std::filesystem::create_directories(root.path() + "/morvalen");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before a reader opens it. Six of its seven lines are bad; the fifth, the [keys]
    // header, is good and must come before the "back" line for that to be read as a key binding.
    std::ofstream(root.path() + "/morvalen/settings.ini") << "garbage\n"
                                                             "ghost = maybe\n"
                                                             "language = fr\n"
                                                             "link_base_url = ftp://x/\n"
                                                             "[keys]\n"
                                                             "back = Escpae\n"
                                                             "[unclosed\n";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because the pointer from getenv may not survive the setenv below. An
    // empty optional records that the variable was unset, which differs from being set to an empty
    // string.
    const std::optional<std::string> before =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_CONFIG_HOME", root.path().c_str(), 1);
    unsetenv("MORVALEN_LINK_BASE_URL");
    // The reload follows the environment changes, here and again at the end, so that the link
    // settings match the folder then in force.
    reloadLinkSettingsForTests();
    engine::setLogEcho(false);
    engine::clearLog();

    // A rejected value does not stop the reader: "maybe" still gives true for the ghost, and "fr"
    // gives Chinese.
    EXPECT_TRUE(ghostSetting());
    EXPECT_EQ(languageSetting(), Language::zh);
    linkBaseUrl();
    KeyBindings::fromSettingsFile();
    // A second window's worth of readers, as the window and the game both read the keys.
    KeyBindings::fromSettingsFile();
    ghostSetting();

    const std::string path = settingsFilePath();
    for (const std::string& what :
         {std::string("line 1: expected key = value; line ignored"),
          std::string("line 2: ghost is neither on nor off; ignored"),
          std::string("line 3: language is neither zh nor en; ignored"),
          std::string("line 4: link_base_url is not an http:// or https:// URL; ignored"),
          std::string("line 6: unknown key name \"Escpae\" for back; ignored"),
          std::string("line 7: unclosed section header; line ignored")}) {
        const std::vector<std::string>& lines = engine::logLines();
        // The whole line is compared, path included. A count of 0 would mean that no reader
        // reported the line, and 2 that a repeated read reported it again.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "settings: " + path + " " + what), 1)
            << what;
    }
    // Seven lines less the good header make six. The total spans all the readers, and their second
    // round leaves it unchanged.
    EXPECT_EQ(settingsLinesIgnored().count, 6);

    engine::setLogEcho(true);
    if (before) {
        setenv("XDG_CONFIG_HOME", before->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    reloadLinkSettingsForTests();
}

TEST(KeyBindings, AChosenKeyIsTakenFromTheControlThatHadItAndReadsBack) {
    KeyBindings bindings;
    // assign returns the control that lost the key. A belonged to left, so left is returned and
    // keeps only its arrow key, while right's former list of Right and D is replaced by A, not
    // extended.
    EXPECT_EQ(bindings.assign(C::right, SDL_SCANCODE_A), C::left);
    EXPECT_EQ(bindings.keys(C::right), std::vector<int>{SDL_SCANCODE_A});
    EXPECT_EQ(bindings.keys(C::left), std::vector<int>{SDL_SCANCODE_LEFT});
    // Giving a control the key it already has takes it from nobody, hence nullopt.
    EXPECT_EQ(bindings.assign(C::right, SDL_SCANCODE_A), std::nullopt);
    EXPECT_EQ(bindings.assign(C::options, SDL_SCANCODE_KP_ENTER), C::press);

    // What the options screen saves gives the same keys at the next start.
    KeyBindings restarted;
    std::string text = "[keys]\n";
    // These are the four controls whose keys the assignments changed: right and options gained a
    // key, left and press lost one. The loop after apply compares every control, so those not
    // written here must still match through their defaults.
    for (C control : {C::right, C::left, C::press, C::options})
        text += std::string(KeyBindings::settingName(control)) + " = " +
                bindings.settingValue(control) + "\n";
    restarted.apply(text, "t.ini");
    for (int i = 0; i < desktopControlCount; ++i)
        EXPECT_EQ(restarted.keys(static_cast<C>(i)), bindings.keys(static_cast<C>(i))) << i;
}

TEST(KeyBindings, HelpNamesEveryControlAndDefaultKey) {
    const KeyBindings bindings;
    const std::string help = commandLineHelp();
    for (int i = 0; i < desktopControlCount; ++i) {
        EXPECT_NE(help.find(KeyBindings::settingName(static_cast<C>(i))), std::string::npos) << i;
        // A control without default keys, such as throttle, skips this loop, so only its setting
        // name is looked for in the help.
        for (int scancode : bindings.keys(static_cast<C>(i))) {
            const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
            EXPECT_NE(help.find(name), std::string::npos) << name;
        }
    }
}

TEST(KeyBindings, TheHelpCaptionNamesTheKeysInUse) {
    setLanguage(Language::en);
    // The caption names one key for each control, in capitals, although up and right have two by
    // default. The slash stands between up and down, not between two keys of one control.
    EXPECT_EQ(HelpCaption::textFor(KeyBindings()),
              "KEYS: UP / DOWN TILT, RIGHT DRIVES, LEFT BRAKES\n"
              "FIRST CLIMB: LET GO OF RIGHT AS THE NOSE LIFTS");
    KeyBindings remapped;
    // With left emptied, the whole braking phrase disappears instead of showing a blank name. L,
    // now the key for right, has to appear in both lines of the caption.
    remapped.apply("[keys]\nup = I\ndown = K\nright = L\nleft =\n", "t.ini");
    EXPECT_EQ(HelpCaption::textFor(remapped),
              "KEYS: I / K TILT, L DRIVES\nFIRST CLIMB: LET GO OF L AS THE NOSE LIFTS");
    // A Chinese screen gets Chinese words around the key names.
    setLanguage(Language::zh);
    EXPECT_EQ(HelpCaption::textFor(remapped),
              "按键：I / K 倾斜，L 前进\n第一个坡：车头抬起时松开 L");
}

}  // namespace
