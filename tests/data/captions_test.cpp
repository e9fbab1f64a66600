/*
 * Checks the table that pairs Chinese captions with English ones, and the lookup through it. The
 * chosen language is shared state that outlives a test, so the fixture puts Chinese back after
 * each one. Format strings are compared by their printf conversions, since the words around them
 * differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Captions.h"

namespace {

/// The printf conversions of a format in order ("%lld", "%d"), "%%" left out.
std::vector<std::string> conversions(const std::string& format) {
    // In "+%lld 金" the search from the % passes the length letters and stops at d, giving "%lld".
    // With no conversion letter left, the rest of the string is taken, so a broken format still
    // shows up in the comparison.
    std::vector<std::string> found;
    for (size_t i = format.find('%'); i != std::string::npos; i = format.find('%', i + 1)) {
        // Stepping over the second % keeps it from being read as the start of a conversion.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        const size_t end = format.find_first_of("diouxXeEfgGcsp", i + 1);
        found.push_back(format.substr(i, end == std::string::npos ? end : end - i + 1));
    }
    return found;
}

class CaptionsTest : public ::testing::Test {
  protected:
    void TearDown() override { setLanguage(Language::zh); }
};

// An English format that took other arguments than its Chinese key would print garbage or
// read past them, so every row must convert the same way.
TEST_F(CaptionsTest, EveryEnglishCaptionIsPrintableAndTakesItsKeysArguments) {
    for (const CaptionPair& pair : captionTable()) {
        SCOPED_TRACE(pair.zh);
        EXPECT_EQ(conversions(pair.en), conversions(pair.zh));
        for (const char* c = pair.en; *c; ++c)
            EXPECT_TRUE(*c >= 0x20 && *c < 0x7f) << "the font's Latin range: " << pair.en;
    }
}

TEST_F(CaptionsTest, ChineseIsTheDefaultAndComesBackUnchanged) {
    EXPECT_EQ(currentLanguage(), Language::zh);
    for (const CaptionPair& pair : captionTable())
        EXPECT_EQ(caption(pair.zh), pair.zh);
}

TEST_F(CaptionsTest, EnglishLooksUpEachCaptionAndPassesOthersThrough) {
    setLanguage(Language::en);
    struct Case {
        const char* chinese;
        // A std::string makes the comparison one of text, not of addresses.
        std::string english;
    };
    const Case cases[] = {
        {"继续", "Continue"},         {"选择关卡", "Levels"},  {"关卡%d", "Level %d"},
        {"+%lld 金", "+%lld coins"},  {"时间到", "Time's up"}, {"是", "Yes"},
        {"+%lld COIN", "+%lld COIN"}, {"Choose", "Choose"},    {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caption(c.chinese), c.english) << c.chinese;
    EXPECT_EQ(caption(nullptr), nullptr);
}

TEST_F(CaptionsTest, LanguageCodes) {
    EXPECT_EQ(parseLanguage("zh"), Language::zh);
    EXPECT_EQ(parseLanguage("en"), Language::en);
    for (const char* bad : {"", "EN", "en ", "fr", "zh-CN"})
        EXPECT_EQ(parseLanguage(bad), std::nullopt) << bad;
    EXPECT_STREQ(languageCode(Language::en), "en");
    EXPECT_STREQ(languageCode(Language::zh), "zh");
}

}  // namespace
