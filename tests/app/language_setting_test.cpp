/*
 * Checks the three places a language can come from: the text of a settings file, the locale
 * variables, and the settings file found on disk, with Chinese when there is none. The first two
 * are tables of cases run through `parseLanguageSetting` and `localeLanguage`, which take their
 * input as arguments. The last test changes the process environment and the cached settings, so
 * its steps must stay in order.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "app/LanguageSetting.h"
#include "data/Settings.h"
#include "engine/Log.h"

namespace {

// One row of the parser table; `name` appears in the failure trace, and no language means that the
// text gave no valid one.
struct LanguageCase {
    const char* name;
    const char* text;
    std::optional<Language> language;
    const char* logLine;  ///< the one line expected, or empty
};

const LanguageCase languageCases[] = {
    {"absent", "link_base_url = https://a.example/\n", std::nullopt, ""},
    {"english", "language = en\n", Language::en, ""},
    {"chinese among other keys", "[game]\r\nvolume = 3\r\nlanguage=zh\r\n", Language::zh, ""},
    {"last valid value wins", "language = en\nlanguage = zh\n", Language::zh, ""},
    {"a bad value is skipped", "language = en\nlanguage = fr\n", Language::en,
     "settings: t.ini line 2: language is neither zh nor en; ignored"},
    {"capitals are not a code", "language = EN\n", std::nullopt,
     "settings: t.ini line 1: language is neither zh nor en; ignored"},
    {"a malformed line is skipped (the file's check names it)", "garbage\nlanguage = en\n",
     Language::en, ""},
    {"in a section too", "[keys]\nleft = A\n[game]\nlanguage = en\n", Language::en, ""},
};

TEST(LanguageSetting, ParsesTheLastValidLanguage) {
    // Keeps the expected warnings from being echoed; the loop uses EXPECT, so a failed case still
    // reaches the line that turns the echo back on.
    engine::setLogEcho(false);
    for (const LanguageCase& c : languageCases) {
        SCOPED_TRACE(c.name);
        // The log is shared, so lines left by the previous case would otherwise count against this
        // one.
        engine::clearLog();
        EXPECT_EQ(parseLanguageSetting(c.text, "t.ini"), c.language);
        if (c.logLine[0] == '\0') {
            EXPECT_TRUE(engine::logLines().empty());
        } else {
            // Compares the whole log, so an extra line fails as surely as a wrong one.
            EXPECT_EQ(engine::logLines(), std::vector<std::string>{c.logLine});
        }
    }
    engine::setLogEcho(true);
}

// The order is `lcAll`, `lcMessages`, `lang`, and an empty value counts as unset. The first one
// set decides even when it names no language: "C" before "en_US.UTF-8" gives none. Codes other
// than zh, such as de_DE, fall to English.
TEST(LanguageSetting, TheFirstLocaleVariableSetDecides) {
    struct LocaleCase {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::optional<Language> language;
    };
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, std::nullopt},
        {"", "", "", std::nullopt},
        {nullptr, nullptr, "en_US.UTF-8", Language::en},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::zh},
        {nullptr, nullptr, "zh_TW", Language::zh},
        {nullptr, nullptr, "de_DE@euro", Language::en},
        {nullptr, nullptr, "C", std::nullopt},
        {nullptr, nullptr, "C.UTF-8", std::nullopt},
        {nullptr, nullptr, "POSIX", std::nullopt},
        {"", "zh_CN.UTF-8", "en_US.UTF-8", Language::zh},
        {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::en},
        {"C", nullptr, "en_US.UTF-8", std::nullopt},
    };
    for (const LocaleCase& c : cases) {
        // Null pointers must not be streamed as text, so "-" is shown for them; an empty value
        // prints as nothing and can be told apart.
        SCOPED_TRACE(testing::Message()
                     << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-")
                     << " " << (c.lang ? c.lang : "-"));
        EXPECT_EQ(localeLanguage(c.lcAll, c.lcMessages, c.lang), c.language);
    }
}

TEST(LanguageSetting, ReadsTheSettingsFileAndDefaultsToChinese) {
    const TempDir folder("morvalen-language");
    ASSERT_TRUE(folder.made());
    const std::string root = folder.path();
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string at once, because the pointer from `getenv` may no longer be valid after
    // `setenv`.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);

    EXPECT_EQ(languageSetting(), Language::zh) << "no file";
    std::filesystem::create_directories(root + "/morvalen");
    FILE* file = std::fopen((root + "/morvalen/settings.ini").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("language = en\n", file);
    // Closing flushes the text to disk, so the reread below finds it.
    std::fclose(file);
    // The file is read once; one written since counts once it is read again.
    EXPECT_EQ(languageSetting(), Language::zh) << "read before the file was there";
    Settings::reread();
    EXPECT_EQ(languageSetting(), Language::en);

    // A variable that was not set is removed again and not left empty, as the two are different
    // states for later tests.
    if (saved) {
        setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
