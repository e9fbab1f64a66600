/*
 * Checks how a level's text file becomes level data, and how a faulty one is refused. One small
 * valid text serves twice: it is read as it stands, and then with one part swapped at a time,
 * where the error must start with the file's name, the line and the reason. Other tests hold the
 * files of levels 1 to 50 against the built-in data and try paths that can not be read. A read
 * gives either a level or an error, so the level is checked before its data is used.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/LevelData.h"
#include "levels/LevelFile.h"

namespace {

const char* const kSmall =
    "morvalen-level 1\n"
    "  # a comment of more words than any statement has\n"
    "name hills\n"
    "level 3\n"
    "scale 0.5\n"
    "cargo 4\n"
    "piece 2000.0 500.0\n"
    "-31.0 0.0\n"
    "31.0 2.5\n"
    "end\n"
    "module 1000.0 500.0 0.0 0.0 2\n"
    "-2.0 1.0\n"
    "2.0 1.0\n"
    "2.0 -1.0\n"
    "-2.0 -1.0\n"
    "end\n";

// Swaps the first match only. A `from` that is not in the text fails the test, so a case can not
// quietly run on the unchanged text. EXPECT is used because ASSERT works only in functions that
// return void.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LevelFileTest, ASmallFileReadsIntoLevelData) {
    LevelFileRead read = parseLevelFile(kSmall, "small.txt");
    ASSERT_TRUE(read.level) << read.error;
    const LevelData& data = read.level->data();
    EXPECT_STREQ(data.name, "hills");
    EXPECT_EQ(data.number, 3);
    // Exact comparison is right here: 0.5, 2.5 and 2000 have exact float values.
    EXPECT_EQ(data.scale, 0.5f);
    EXPECT_EQ(data.cargo, 4);
    ASSERT_EQ(data.pieceCount, 1);
    EXPECT_EQ(data.pieces[0].count, 2);
    EXPECT_EQ(data.pieces[0].vertices[1].y, 2.5f);
    EXPECT_EQ(data.pieces[0].frameWidth, 2000.0f);
    ASSERT_EQ(data.moduleCount, 1);
    EXPECT_EQ(data.modules[0].count, 4);
    EXPECT_EQ(data.modules[0].type, 2);
}

TEST(LevelFileTest, EveryBuiltInLevelsFileHoldsItsData) {
    for (int level = 1; level <= 50; ++level) {
        // Room for a source folder of up to 70 characters: 95 before the closing null, less the 25
        // of "/levels/files/level01.txt". A longer path would be cut short by snprintf and not
        // overrun the array.
        char path[96];
        std::snprintf(path, sizeof path, "%s/levels/files/level%02d.txt", MORVALEN_SOURCE_DIR,
                      level);
        LevelFileRead read = readLevelFile(path);
        ASSERT_TRUE(read.level) << read.error;
        const LevelData& file = read.level->data();
        const LevelData& built = *levelData(level);
        EXPECT_EQ(file.number, built.number);
        EXPECT_STREQ(file.name, built.name);
        EXPECT_EQ(file.scale, built.scale);
        EXPECT_EQ(file.cargo, built.cargo);
        // Counts are asserted, not just expected, because the loops below index both sides by the
        // built-in counts.
        ASSERT_EQ(file.pieceCount, built.pieceCount) << level;
        ASSERT_EQ(file.moduleCount, built.moduleCount) << level;
        for (int p = 0; p < built.pieceCount; ++p) {
            ASSERT_EQ(file.pieces[p].count, built.pieces[p].count);
            for (int v = 0; v < built.pieces[p].count; ++v) {
                // No tolerance: the decimal text must give back the very same float.
                EXPECT_EQ(file.pieces[p].vertices[v].x, built.pieces[p].vertices[v].x);
                EXPECT_EQ(file.pieces[p].vertices[v].y, built.pieces[p].vertices[v].y);
            }
        }
    }
}

TEST(LevelFileTest, AFaultyFileIsRefusedWithItsLine) {
    // The text is a std::string so that it can hold a null character, as one case does.
    struct Case {
        std::string text;
        const char* expected;  ///< the start of the message after the file's name
    };
    std::string manyVertices =
        "morvalen-level 1\nname a\nlevel 1\nscale 1\ncargo 1\npiece 4000 400\n";
    for (int i = 0; i < 65; ++i)
        manyVertices += std::to_string(i) + " 0\n";
    manyVertices += "end\n";
    // Four pieces 8000 points wide, bridged every 30 points on the narrow screen.
    std::string longGround = "morvalen-level 1\nname a\nlevel 1\nscale 2\ncargo 1\n";
    for (int i = 0; i < 4; ++i)
        longGround += "piece 4000 400\n-62.5 0\n62.5 0\nend\n";
    const Case cases[] = {
        {"", "f.txt:0: empty"},
        {"hello\n", "f.txt:1: not a level file"},
        {replaced(kSmall, "morvalen-level 1", "morvalen-level 2"), "f.txt:1: version 2"},
        {replaced(kSmall, "level 3", "level 51"), "f.txt:4: level must be"},
        {replaced(kSmall, "cargo 4", "cargo 17"), "f.txt:6: cargo must be"},
        {replaced(kSmall, "scale 0.5", "scale nan"), "f.txt:5: scale must be"},
        {replaced(kSmall, "31.0 2.5", "31.0 1e39"), "f.txt:9: a vertex is two numbers"},
        {replaced(kSmall, "31.0 2.5", "-31.5 2.5"), "f.txt:9: the ground runs back"},
        {replaced(kSmall, "piece 2000.0 500.0", "piece 0 500"), "f.txt:7: a frame is"},
        {replaced(kSmall, "31.0 2.5", "90.0 2.5"), "f.txt:9: the vertex lies outside"},
        {replaced(kSmall, "0.0 0.0 2", "0.0 0.0 7"), "f.txt:11: a module's type"},
        // Crossed over itself: no area inside.
        {replaced(kSmall, "2.0 -1.0\n-2.0 -1.0", "-2.0 -1.0\n2.0 -1.0"),
         "f.txt:16: the module's outline does not close"},
        {std::string(kSmall).substr(0, std::string(kSmall).rfind("end")),
         "f.txt:11: module is not closed by end"},
        {replaced(kSmall, "name hills", "name ../x"), "f.txt:3: a name is"},
        {replaced(kSmall, "cargo 4", "cargo 4\ncargo 5"), "f.txt:7: a second cargo"},
        {replaced(kSmall, "cargo 4", "colour 4"), "f.txt:6: unknown statement"},
        {replaced(kSmall, "name hills\n", ""), "f.txt:15: no name"},
        {std::string(kSmall) + std::string(1, '\0') + "\n", "f.txt:17: holds a control"},
        {manyVertices, "f.txt:71: more than 64 vertices"},
        {std::string(levelFileLimits::fileBytes + 1, '#'), "f.txt:0: larger than"},
        {replaced(kSmall, "piece 2000.0 500.0\n-31.0 0.0\n31.0 2.5",
                  "piece 100 500\n-1.0 0.0\n1.0 2.5"),
         "f.txt:7: the destination lies before the start"},
        {longGround, "f.txt:18: the ground needs 1074 hill points"},
    };
    for (const Case& c : cases) {
        LevelFileRead read = parseLevelFile(c.text, "f.txt");
        EXPECT_FALSE(read.level) << c.expected;
        EXPECT_EQ(read.error.rfind(c.expected, 0), 0u) << read.error;
        // The whole message must fit one line, whatever the file holds.
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    }
}

TEST(LevelFileTest, AFileThatCanNotBeReadSaysSoInOneLine) {
    LevelFileRead read = readLevelFile("/nonexistent/level.txt");
    EXPECT_FALSE(read.level);
    EXPECT_EQ(read.error, "/nonexistent/level.txt:0: can not be read");
    // Opening /dev/null would work, so it needs a refusal of its own.
    EXPECT_EQ(readLevelFile("/dev/null").error, "/dev/null:0: not a regular file");
    // A line break in the path is shown as a question mark, which keeps the message on one line.
    EXPECT_EQ(readLevelFile("/nonexistent/a\nb.txt").error,
              "/nonexistent/a?b.txt:0: can not be read");
}

}  // namespace
