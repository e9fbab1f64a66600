#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "host/runner/AssetLocation.h"

namespace {

namespace fs = std::filesystem;

class AssetLocation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        root_ = folder_.path();
        fs::create_directories(root_ + "/games");
        fs::create_directories(root_ + "/src/assets");
    }
    void writePointer(const std::string& text) {
        // The unnamed stream truncates the file and closes it within this statement, so the next
        // lookup reads this text alone.
        std::ofstream(root_ + "/games/" + assetPointerFileName) << text;
    }
    // Only a path: no file is created there.
    std::string executable() const { return root_ + "/games/morvalen"; }
    TempDir folder_{"morvalen-asset-location"};
    std::string root_;
};

TEST_F(AssetLocation, InstalledTreeComesFirst) {
    fs::create_directories(root_ + "/share/games/morvalen");
    // The pointer is valid too, so the result proves which of the two wins.
    writePointer("../src/assets\n");
    EXPECT_EQ(assetDirectoryBeside(executable()), root_ + "/share/games/morvalen");
}

// The build tree's pointer: relative to the executable's folder or absolute, with the line
// ending an editor may add; a pointer to nothing or an empty one is no answer.
TEST_F(AssetLocation, PointerBesideABuiltExecutable) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"../src/assets\n", root_ + "/src/assets"},
        {"../src/assets\r\n", root_ + "/src/assets"},
        {root_ + "/src/assets", root_ + "/src/assets"},
        {"../src/missing\n", ""},
        {"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writePointer(c.text);
        EXPECT_EQ(assetDirectoryBeside(executable()), c.expected);
    }
}

TEST_F(AssetLocation, NothingBesideIsNoAnswer) {
    EXPECT_EQ(assetDirectoryBeside(executable()), "");
    EXPECT_EQ(assetDirectoryBeside(""), "");
    // A FIFO in the pointer's place is no answer either, and the start does not wait on it.
    const std::string pointer = root_ + "/games/" + assetPointerFileName;
    ASSERT_EQ(mkfifo(pointer.c_str(), 0600), 0);
    EXPECT_EQ(assetDirectoryBeside(executable()), "");
}

TEST(RunningExecutable, IsThisTestProgram) {
    // Tied to the test program's file name; renaming that program fails this test.
    EXPECT_EQ(fs::path(runningExecutablePath()).filename(), "host_tests");
}

}  // namespace
