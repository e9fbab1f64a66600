/*
 * Feeds script text to the parser and checks what comes out: on success a list of events with
 * their kind, time, values and source line, on failure a line number and a message with no events.
 * Bad input is kept in tables of text and expected message, so another rule needs just another
 * row. The last test covers the step from script seconds to frame numbers at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/runner/Script.h"

namespace {

using Kind = ScriptEvent::Kind;

TEST(Script, ReadsEveryEventWithCommentsAndBlankLines) {
    // Eleven lines give nine events, as the comment and the blank line give none. The text also
    // mixes CRLF endings, a tab, leading spaces, a trailing comment and a last line without a
    // newline. Two events share time 2, which is allowed; only going back is an error.
    const ScriptParseResult result = parseScript(
        "# a tour\r\n"
        "0 down 10 20\r\n"
        "0.5 move 30.5 -4   # drag\n"
        "\n"
        "  1\tup\n"
        "1.5 tap 284 160\n"
        "2 tilt -0.3\n"
        "2 back\n"
        "3 background\n"
        "4 foreground\n"
        "5 surface");
    ASSERT_TRUE(result.ok()) << result.errorLine << ": " << result.error;
    ASSERT_EQ(result.events.size(), 9u);
    const ScriptEvent& move = result.events[1];
    EXPECT_EQ(move.kind, Kind::move);
    EXPECT_DOUBLE_EQ(move.seconds, 0.5);
    EXPECT_FLOAT_EQ(move.x, 30.5f);
    EXPECT_FLOAT_EQ(move.y, -4);
    EXPECT_EQ(move.line, 3);
    EXPECT_EQ(result.events[2].kind, Kind::up);
    EXPECT_EQ(result.events[2].line, 5);
    EXPECT_EQ(result.events[4].kind, Kind::tilt);
    // A tilt has one value and keeps it in x.
    EXPECT_FLOAT_EQ(result.events[4].x, -0.3f);
    EXPECT_EQ(result.events[8].kind, Kind::surface);
}

struct BadLine {
    const char* text;
    int line;
    const char* error;  ///< a part of the expected message
};

// 1e400 is beyond the range of a double, and strtod would accept nan, inf and 0x10, so these rows
// fail if a converted number is taken without further checks.
const BadLine badLines[] = {
    {"1 jump", 1, "unknown event 'jump'"},
    {"# start\n\nsoon tap 1 2", 3, "'soon' is not a time"},
    {"1", 1, "a time needs an event"},
    {"1 tap 1", 1, "expected 'SECONDS tap X Y'"},
    {"1 up 5", 1, "expected 'SECONDS up'"},
    {"1 tap x 2", 1, "'x' is not a number"},
    {"1 tilt 1e400", 1, "'1e400' is not a number"},
    {"-1 back", 1, "'-1' is not a time"},
    {"nan back", 1, "is not a time"},
    {"inf back", 1, "is not a time"},
    {"0x10 back", 1, "is not a time"},
    {"2 back\n1 back", 2, "time goes back"},
};

TEST(Script, BadLineFailsTheWholeScriptWithItsNumber) {
    for (const BadLine& c : badLines) {
        SCOPED_TRACE(c.text);
        const ScriptParseResult result = parseScript(c.text);
        EXPECT_EQ(result.errorLine, c.line);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // The last row's first line is valid, yet its event must not be returned either.
        EXPECT_TRUE(result.events.empty());
    }
}

// The message goes to a terminal: escape sequences must not act on it, and a NUL must not cut
// it short.
TEST(Script, BadBytesInAnErrorAreQuoted) {
    using namespace std::string_literals;
    const struct {
        // Two of the texts contain NUL bytes; std::string and the s suffix keep their full length,
        // where a char pointer would end at the first NUL.
        std::string text;
        const char* error;
    } cases[] = {
        {"1 \x1b[2Jjump", "unknown event '\\x1b[2Jjump'"},
        {"1 tap 1\x07 2", "'1\\x07' is not a number"},
        {"1\0 back"s, "'1\\x00' is not a time"},
        {"1 go\0\0\xff"s, "unknown event 'go\\x00\\x00\\xff'"},
        {"1 it's\\", "unknown event 'it\\'s\\\\'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const ScriptParseResult result = parseScript(c.text);
        EXPECT_EQ(result.errorLine, 1);
        EXPECT_EQ(result.error.find(c.error), 0u) << result.error;
        // The byte 0xff fails this test whether char is signed or not, as it reads as -1 or as
        // 255.
        for (char byte : result.error)
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << result.error;
    }
}

// Times are rounded up: 0.01 s is 0.6 frames and gives 1, and 3.001 s is 180.06 and gives 181. One
// sixtieth has to stay at 1, whatever rounding the product picks up.
TEST(Script, TimesMapToTheFirstFrameStartingAtOrAfterThem) {
    EXPECT_EQ(frameForSeconds(0), 0);
    EXPECT_EQ(frameForSeconds(1.0 / 60), 1);
    EXPECT_EQ(frameForSeconds(0.01), 1);
    EXPECT_EQ(frameForSeconds(3.0), 180);
    EXPECT_EQ(frameForSeconds(2.999999), 180);
    EXPECT_EQ(frameForSeconds(3.001), 181);
}

}  // namespace
