/*
 * Renders short texts with Label and inspects the resulting texture, the box size and the count of
 * missing glyphs; a separate table checks the UTF-8 decoder. The label tests copy a system font
 * into a temporary asset folder and are skipped where that font is not installed. The caption test
 * looks in the engine's own asset folder instead and is skipped while its font is absent. Exact
 * glyph shapes are not compared with stored images, so the checks rely on relations between labels
 * and on loose bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TempAssetFolder.h"
#include "Utf8.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"

using engine::Label;

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// An asset folder holding a Latin font as "latin.ttf".
class LabelTest : public ::testing::Test {
  protected:
    // Skipping in SetUp also skips the test body, so a machine without the font reports skipped
    // tests, not failures.
    void SetUp() override {
        if (!assets_.copyIn(kSystemFont, "latin.ttf"))
            GTEST_SKIP() << "no " << kSystemFont;
    }
    TempAssetFolder assets_;
};

// Counts pixels with any coverage at all. A pixel takes four bytes with alpha last, so the loop
// reads bytes 3, 7, 11 and so on.
int coveredPixels(const engine::Texture2D& texture) {
    int covered = 0;
    const auto& pixels = texture.pixels();
    for (size_t i = 3; i < pixels.size(); i += 4)
        covered += pixels[i] > 0;
    return covered;
}

TEST_F(LabelTest, RendersOnlyWhenTheTextChanges) {
    Label* label = Label::create("Level 7", "latin.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->renderCount(), 1);
    // Taken by value before the text changes, because the texture may be updated in place and the
    // old number would be lost.
    const unsigned generation = label->getTexture()->generation();

    label->setString("Level 7");
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_EQ(label->getTexture()->generation(), generation);

    label->setString("Level 8");
    EXPECT_EQ(label->renderCount(), 2);
    EXPECT_EQ(label->getString(), "Level 8");
    EXPECT_NE(label->getTexture()->generation(), generation) << "the GL copy must be refreshed";
}

TEST_F(LabelTest, ReRenderedTextMatchesAFreshLabel) {
    // Pixel buffers and rendered glyphs are reused between renders; none of it may show
    // through, not even from another size.
    Label* reused = Label::create("Wide text", "latin.ttf", 14);
    // Rendering a second size first puts glyphs of size 28 in circulation, including the "H" and
    // "i" that the smaller label needs later.
    Label* large = Label::create("Hi", "latin.ttf", 28);
    ASSERT_TRUE(reused && large);
    // The order matters: a short text after a long one would show leftover pixels, the two-line
    // text makes the buffer grow, and the last one shrinks it again.
    for (const char* text : {"i", "Wide text\nsecond", "Hi"}) {
        SCOPED_TRACE(text);
        reused->setString(text);
        Label* fresh = Label::create(text, "latin.ttf", 14);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(reused->getTexture()->pixels(), fresh->getTexture()->pixels());
        EXPECT_EQ(reused->getContentSize().width, fresh->getContentSize().width);
        EXPECT_EQ(reused->getContentSize().height, fresh->getContentSize().height);
    }
    // The loop ends with "Hi" in the small label, so both now show the same text at sizes 14 and
    // 28. The ratio should be near 2, and 1.6 leaves room for rounding to whole pixels.
    EXPECT_GT(large->getContentSize().width, 1.6f * reused->getContentSize().width);
    EXPECT_GT(large->getContentSize().height, 1.6f * reused->getContentSize().height);
}

TEST_F(LabelTest, ContentSizeIsTheTextBox) {
    Label* one = Label::create("Wide text", "latin.ttf", 20);
    Label* two = Label::create("Wide text\nsecond", "latin.ttf", 20);
    Label* spaced = Label::create("      9", "latin.ttf", 20);
    Label* digit = Label::create("9", "latin.ttf", 20);
    ASSERT_TRUE(one && two && spaced && digit);

    const float lineHeight = one->getContentSize().height;
    EXPECT_GT(lineHeight, 20) << "line height comes from the face, above the em size";
    EXPECT_LT(lineHeight, 30);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * lineHeight);
    // The widest line sets the width, and "second" is narrower than "Wide text".
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);
    EXPECT_GT(spaced->getContentSize().width, digit->getContentSize().width + 20)
        << "leading spaces take room: the HUD relies on them to clear its icons";
    EXPECT_EQ(one->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

TEST_F(LabelTest, GlyphsAreWhiteWithCoverageAsAlpha) {
    Label* label = Label::create("Hi", "latin.ttf", 24);
    ASSERT_NE(label, nullptr);
    const engine::Texture2D& texture = *label->getTexture();
    // Without this check a fully transparent texture would pass the loop below.
    EXPECT_GT(coveredPixels(texture), 20);
    const auto& pixels = texture.pixels();
    // Colour is white even where alpha is 0, so the shape is carried by alpha alone.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(pixels[i], 255);
        ASSERT_EQ(pixels[i + 1], 255);
        ASSERT_EQ(pixels[i + 2], 255);
    }
}

TEST_F(LabelTest, CountsGlyphsTheFontLacksAndSurvivesBrokenText) {
    struct Case {
        const char* text;
        int missing;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xfeA"
    // would be read as one escape and not as a byte and the letter A.
    const Case cases[] = {
        {"abc", 0},
        {"a\xe4\xb8\xad", 1},  // a 中 (no CJK in this font)
        {"\xff\xfe"
         "A",
         0},              // invalid bytes become U+FFFD, which the font has
        {"\xe4\xb8", 0},  // a cut-off sequence, same
        {"", 0},
    };
    for (const Case& c : cases) {
        Label* label = Label::create(c.text, "latin.ttf", 14);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->missingGlyphCount(), c.missing) << c.text;
    }
    Label* empty = Label::create("", "latin.ttf", 14);
    // An empty text has no width but keeps the height of a line.
    EXPECT_EQ(empty->getContentSize().width, 0);
    EXPECT_GT(empty->getContentSize().height, 0);
}

TEST_F(LabelTest, MissingFontGivesNullAndIsLoggedOnce) {
    EXPECT_EQ(Label::create("x", "nosuchfont.ttf", 14), nullptr);
    EXPECT_EQ(Label::create("y", "nosuchfont.ttf", 20), nullptr);
    // The second attempt asks for another size, so the single report is per font name and not per
    // size. Comparing the whole log also shows that nothing else was written.
    EXPECT_EQ(engine::logLines(), std::vector<std::string>{"can not load font nosuchfont.ttf"});

    // Here the file is found but can not be parsed as a font, which ends in the same null and the
    // same message as a missing one.
    assets_.write("broken.ttf", "not a font");
    EXPECT_EQ(Label::create("x", "broken.ttf", 14), nullptr);
    EXPECT_TRUE(engine::logContains("can not load font broken.ttf"));
}

TEST(GameFontTest, ShowsTheChineseCaptions) {
    engine::FileUtils::shared().setAssetDirectory("");
    if (engine::FileUtils::shared().fullPathForFilename("Moire.ttf").empty()) {
        GTEST_SKIP() << "Moire.ttf is not in the asset folder yet";
    }
    for (const char* caption : {"关卡1", "时间到", "+5 金", "-10 金", "+1 COIN"}) {
        Label* label = Label::create(caption, "Moire.ttf", 20);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->missingGlyphCount(), 0) << caption;
        // A count of zero missing glyphs does not prove that anything was drawn, so some visible
        // pixels are required as well.
        EXPECT_GT(coveredPixels(*label->getTexture()), 10) << caption;
    }
    // This test has no fixture, so it empties the autorelease pool that holds its labels itself.
    engine::AutoreleasePool::shared().drain();
}

TEST(Utf8Test, DecodesValidTextAndReplacesBrokenSequences) {
    constexpr char32_t R = engine::kReplacementCharacter;
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // A truncated but so far valid sequence becomes one replacement: E4 B8 gives a single R. Bytes
    // that can not form a valid start are replaced one by one. After ED the byte A0 is not
    // allowed, so ED, A0 and 80 each give an R.
    const Case cases[] = {
        {"A\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80", U"A\u00e9\u4e2d\U0001F600"},
        {"\x80"
         "A",
         {R, U'A'}},                         // stray continuation byte
        {"\xc0\x80", {R, R}},                // overlong NUL
        {"\xed\xa0\x80", {R, R, R}},         // UTF-16 surrogate
        {"\xf4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"\xe4\xb8"
         "A",
         {R, U'A'}},        // cut short, next byte read again
        {"\xe4\xb8", {R}},  // cut short at the end
    };
    for (const Case& c : cases) {
        std::u32string out;
        engine::decodeUtf8(c.bytes, out);
        EXPECT_EQ(out, c.expected) << c.bytes;
    }
}

}  // namespace
