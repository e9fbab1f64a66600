/*
 * Checks that writeOutputFile puts the text where the path leads without changing what kind of
 * thing the path is: regular file, symbolic link, FIFO or device. The tests work in a temporary
 * folder, compare contents or error text, and most then list the folder, since a replacement made
 * through a temporary file could leave that behind. Those that need a device skip themselves where
 * it can not be had.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "host/runner/OutputFile.h"

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        root_ = folder_.path();
    }

    // Gives "" for a missing file as well as for an empty one.
    static std::string readText(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    /// What the folder holds besides `expected`: a temporary file left behind shows here.
    std::string strayFiles(std::initializer_list<const char*> expected) const {
        std::string stray;
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename();
            if (std::find(expected.begin(), expected.end(), name) == expected.end())
                stray += name + " ";
        }
        return stray;
    }

    TempDir folder_{"morvalen-output-test"};
    std::string root_;
};

TEST_F(OutputFileTest, ARegularFileOrNoneIsReplacedWhole) {
    const std::string path = root_ + "/report.json";
    std::string error;
    ASSERT_TRUE(writeOutputFile(path, "first", error)) << error;
    ASSERT_TRUE(writeOutputFile(path, "second", error)) << error;
    EXPECT_EQ(readText(path), "second");
    EXPECT_EQ(strayFiles({"report.json"}), "");

    // Folders are not created on the way; the error is the system's text for ENOENT.
    EXPECT_FALSE(writeOutputFile(root_ + "/no-folder/report.json", "x", error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST_F(OutputFileTest, ALinkIsWrittenThroughAndStaysALink) {
    const std::string target = root_ + "/target.json";
    const std::string link = root_ + "/link.json";
    // The stream is a temporary, closed and flushed at the end of this statement. The old text is
    // the longer one, so that writing without truncating would leave its tail.
    std::ofstream(target) << "old contents, longer than the new";
    fs::create_symlink(target, link);
    std::string error;
    ASSERT_TRUE(writeOutputFile(link, "new", error)) << error;
    // A rename onto the link's own path would have put a regular file here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(target), "new");

    // A link to nowhere yet makes its target.
    const std::string dangling = root_ + "/dangling.json";
    fs::create_symlink(root_ + "/made.json", dangling);
    ASSERT_TRUE(writeOutputFile(dangling, "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(readText(root_ + "/made.json"), "made");
    EXPECT_EQ(strayFiles({"target.json", "link.json", "dangling.json", "made.json"}), "");
}

TEST_F(OutputFileTest, AFifoGetsTheTextAndStaysAFifo) {
    const std::string fifo = root_ + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader first, so that opening for writing does not wait; the text fits the pipe.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    const bool written = writeOutputFile(fifo, "through the pipe", error);
    char got[64] = {};
    // The 16 bytes wait in the pipe after the writer closes. Had nothing been written, the read
    // would give 0 or -1, hence the n > 0 below.
    const ssize_t n = ::read(reader, got, sizeof got - 1);
    ::close(reader);
    // Asserted only now, so that a failure does not leave the reader open.
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(strayFiles({"pipe"}), "");
}

TEST_F(OutputFileTest, ACharacterDeviceStaysOne) {
    // A node of our own, like /dev/null, so that a fault replaces nothing of the machine's.
    const std::string device = root_ + "/null";
    // 1, 3 is the device number of /dev/null on Linux; making a node usually needs root.
    if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "can not make a device node here";
    std::string error;
    ASSERT_TRUE(writeOutputFile(device, "gone", error)) << error;
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(strayFiles({"null"}), "");
}

TEST_F(OutputFileTest, AFullDiskIsAFailure) {
    if (!fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // Writes to /dev/full fail with ENOSPC. Going through a link of the test's own, a replacing
    // rename would hit the link and not the machine's device.
    const std::string link = root_ + "/full";
    fs::create_symlink("/dev/full", link);
    std::string error;
    // Buffered text meets the error only at the flush or close, so a write call that succeeds
    // proves nothing yet.
    EXPECT_FALSE(writeOutputFile(link, "no room", error));
    EXPECT_EQ(error, "No space left on device");
    EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
