/*
 * Runs the engine's log, file lookup, file writing and audio requests against real files in a temp
 * folder. The log, the file utilities and the audio engine are shared by the whole process, so the
 * IoTest fixture resets them before a test and detaches the paths and the back end after it. Audio
 * tests follow a request from a sound name through the asset lookup to a fake back end, which
 * notes what arrives as text, and compare that with the engine's own list of calls. The held-line
 * test at the end runs without the fixture and clears the log itself.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/FrameCounter.h"
#include "engine/KeptRecords.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// The ASSERT returns from this helper only. A failed open marks the test as failed, but the caller
// carries on with its next line.
void writeText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

/// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // Keeps the name pointer without copying the text, so the name must outlive this object;
    // string literals do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may overwrite or free the text getenv
        // points to.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores with unsetenv. A
    // variable set to an empty text holds a value here and is set again.
    std::optional<std::string> old_;
};

std::string readText(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!engine::FileUtils::shared().readFile(path, bytes))
        return "<none>";
    return std::string(bytes.begin(), bytes.end());
}

/// A temp folder with "assets/" holding a sound and a subfolder, and a file beside it that
/// no asset name may reach.
class IoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // folder that was not made.
        ASSERT_TRUE(folder_.made());
        root_ = folder_.path();
        fs::create_directories(root_ + "/assets/sub");
        // One letter is enough for content: the tests look at names and paths, and nothing here
        // decodes a sound or a font.
        writeText(root_ + "/assets/beep.mp3", "b");
        writeText(root_ + "/assets/sub/font.ttf", "f");
        writeText(root_ + "/secret", "s");
        engine::FileUtils::shared().setAssetDirectory(root_ + "/assets");
        engine::setLogEcho(false);
        // Tests count log lines and recorded calls exactly, so both must start empty whatever an
        // earlier test left behind.
        engine::clearLog();
        engine::AudioEngine::shared().reset();
        engine::setFrameNumber(0);
    }
    void TearDown() override {
        // FakeBackend writes through a pointer to a vector local to the test body, and that vector
        // is already gone when TearDown runs. Detaching the back end comes before reset() for that
        // reason.
        engine::AudioEngine::shared().setBackend(nullptr);
        engine::AudioEngine::shared().reset();
        // These paths point into this test's own temp folder, so they must not stay in the shared
        // object for the next test.
        engine::FileUtils::shared().setAssetDirectory("");
        engine::FileUtils::shared().setWritablePath("");
    }
    TempDir folder_{"morvalen-io-test"};
    std::string root_;
};

TEST_F(IoTest, LogKeepsFormattedLines) {
    engine::log("can not open file %s", "/x/profiledata");
    engine::log("trailing newline %d\n", 7);
    // 2000 characters plus the "!" show that formatting does not cut a long line at a fixed buffer
    // size.
    std::string longText(2000, 'a');
    engine::log("%s!", longText.c_str());
    // A fatal check, because the indexes below would read past the end of a shorter list.
    ASSERT_EQ(engine::logLines().size(), 3u);
    EXPECT_TRUE(engine::logContains("can not open file /x/profiledata"));
    EXPECT_EQ(engine::logLines()[1], "trailing newline 7");
    EXPECT_EQ(engine::logLines()[2], longText + "!");
    // logContains compares whole lines: the first line begins with this text, yet the answer is
    // false.
    EXPECT_FALSE(engine::logContains("can not open file"));
    engine::clearLog();
    EXPECT_TRUE(engine::logLines().empty());
}

// A quiet run still says why it failed, and the report still has every line.
TEST_F(IoTest, FailuresReachStderrWhileEchoIsOff) {
    // Capturing starts before the calls, and GetCapturedStderr ends it, so the second half of the
    // test needs a capture of its own. SetUp has turned the echo off, so only the failure line may
    // show up here.
    testing::internal::CaptureStderr();
    engine::log("read data");
    engine::logFailure("can not write report %s", "/x/r.json");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "can not write report /x/r.json\n");
    EXPECT_EQ(engine::logLines(),
              (std::vector<std::string>{"read data", "can not write report /x/r.json"}));

    engine::setLogEcho(true);
    testing::internal::CaptureStderr();
    engine::log("read data");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "read data\n");
    engine::setLogEcho(false);
}

// Hours of play must not pile up records: the newest stay, in order, the oldest go.
TEST_F(IoTest, KeptRecordsAreBoundedKeepTheNewestAndCanBeTurnedOff) {
    engine::setLogEcho(false);
    const int logged = int(engine::keptRecordsLimit) * 3 + 5;
    for (int i = 0; i < logged; ++i) {
        engine::log("line %d", i);
        engine::AudioEngine::shared().playEffect("beep.mp3");
    }
    engine::setLogEcho(true);
    const auto& lines = engine::logLines();
    ASSERT_LE(lines.size(), engine::keptRecordsLimit);
    // Trimming may drop many lines at once, so the count can lie anywhere between half the limit
    // and the limit.
    ASSERT_GE(lines.size(), engine::keptRecordsLimit / 2);
    // Each sound is played after its line is logged, so this also shows that playing a sound that
    // exists adds no log line.
    EXPECT_EQ(lines.back(), "line " + std::to_string(logged - 1));
    EXPECT_EQ(lines.front(), "line " + std::to_string(logged - int(lines.size())));
    EXPECT_LE(engine::AudioEngine::shared().calls().size(), engine::keptRecordsLimit);
    EXPECT_EQ(engine::AudioEngine::shared().calls().back().file, "beep.mp3");

    // A host without a report keeps none at all.
    engine::clearLog();
    engine::AudioEngine::shared().clearCalls();
    // One switch governs both the log and the audio calls. It goes back on before the checks
    // because SetUp does not restore it for later tests.
    engine::setRecordsKept(false);
    engine::log("not kept");
    engine::AudioEngine::shared().playEffect("beep.mp3");
    engine::setRecordsKept(true);
    EXPECT_TRUE(engine::logLines().empty());
    EXPECT_TRUE(engine::AudioEngine::shared().calls().empty());
}

TEST_F(IoTest, AssetNamesStayInsideTheAssetFolder) {
    engine::FileUtils& files = engine::FileUtils::shared();
    EXPECT_EQ(files.fullPathForFilename("beep.mp3"), root_ + "/assets/beep.mp3");
    EXPECT_EQ(files.fullPathForFilename("sub/font.ttf"), root_ + "/assets/sub/font.ttf");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("sub"), "");  // a folder is not an asset
    // Names that are well formed but match no file are not reported by the lookup; only refused
    // names are, as the loop below checks.
    EXPECT_TRUE(engine::logLines().empty());

    // Spelling alone decides: "./beep.mp3" and "sub//font.ttf" would lead to real assets and are
    // refused too, so an asset has one accepted name.
    for (const char* name : {"", "../secret", "sub/../../secret", "..", "./beep.mp3",
                             "sub//font.ttf", "sub/", "/etc/passwd", "sub/./font.ttf"}) {
        // Cleared for each name, so a match can not come from an earlier round.
        engine::clearLog();
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_TRUE(engine::logContains(std::string("refusing asset name ") + name)) << name;
    }
}

TEST_F(IoTest, WritablePathFollowsXdgAndIsCreated) {
    engine::FileUtils& files = engine::FileUtils::shared();
    // Both variables point into the temp folder, which keeps the test out of the user's real data
    // folder. The setenv call further down is undone as well, since the ScopedEnv destructor puts
    // back the value from before this scope.
    ScopedEnv home("HOME", root_ + "/home");
    ScopedEnv xdg("XDG_DATA_HOME", root_ + "/xdg/data");
    EXPECT_EQ(files.writablePath(), root_ + "/xdg/data/morvalen/");
    EXPECT_TRUE(fs::is_directory(root_ + "/xdg/data/morvalen"));

    // XDG ignores relative values; the home folder's default applies.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    // The second call gives a new answer, so the path is worked out from the environment again and
    // not remembered from the first call.
    EXPECT_EQ(files.writablePath(), root_ + "/home/.local/share/morvalen/");
    EXPECT_TRUE(fs::is_directory(root_ + "/home/.local/share/morvalen"));

    // An explicit path wins over both variables, and it too is created and gets its closing slash.
    files.setWritablePath(root_ + "/chosen");
    EXPECT_EQ(files.writablePath(), root_ + "/chosen/");
    EXPECT_TRUE(fs::is_directory(root_ + "/chosen"));
}

TEST_F(IoTest, AtomicWriteReplacesWholeOrNothing) {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::string path = root_ + "/data.bin";
    ASSERT_TRUE(files.writeFileAtomically(path, "first", 5));
    ASSERT_TRUE(files.writeFileAtomically(path, "second", 6));
    EXPECT_EQ(readText(path), "second");

    // The rename can not replace a folder; the temporary file goes with the failure.
    fs::create_directories(root_ + "/folder/inside");
    // Cleared so that the EISDIR below must come from this call. It also has to outlast the
    // removal of the temporary file, which could set errno itself.
    errno = 0;
    EXPECT_FALSE(files.writeFileAtomically(root_ + "/folder", "third", 5));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(files.writeFileAtomically(root_ + "/no/such/folder/x", "x", 1));
    EXPECT_EQ(errno, ENOENT);
    // Listing the folder finds a temporary file left beside a target, whatever its name. The names
    // are sorted because directory_iterator gives no fixed order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"assets", "data.bin", "folder", "secret"}));
}

/// Records what reaches the back end.
class FakeBackend final : public engine::AudioBackend {
  public:
    // The log is borrowed, not owned: the vector must live as long as the engine may call this
    // back end.
    explicit FakeBackend(std::vector<std::string>* log, SoundAddress address = SoundAddress::path)
        : log_(log), address_(address) {}
    // Decides what the engine passes to the calls below: a full path, or the name below the asset
    // folder.
    SoundAddress soundAddress() const override { return address_; }
    void playMusic(const std::string& path, bool loop) override {
        log_->push_back("music " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { log_->push_back("stop"); }
    void pauseMusic() override { log_->push_back("pause"); }
    void resumeMusic() override { log_->push_back("resume"); }
    void playEffect(const std::string& path, bool) override { log_->push_back("effect " + path); }
    void preloadEffect(const std::string& path) override { log_->push_back("preload " + path); }
    // Volume calls leave no entry, so the expected lists hold just playback and loading.
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

  private:
    std::vector<std::string>* log_;
    SoundAddress address_;
};

TEST_F(IoTest, MissingSoundIsLoggedOnceAndNeverReachesTheBackend) {
    std::vector<std::string> played;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setBackend(std::make_unique<FakeBackend>(&played));

    engine::setFrameNumber(12);
    audio.playEffect("beep.mp3");
    audio.playEffect("gone.mp3");
    engine::setFrameNumber(13);
    audio.playEffect("gone.mp3");
    // Refused by the asset lookup, so it must not reach the back end even though the file exists.
    audio.playEffect("../secret");

    EXPECT_EQ(played, std::vector<std::string>{"effect " + root_ + "/assets/beep.mp3"});
    int reports = 0;
    // The comparison adds 1 for a matching line. "gone.mp3" was asked for in frames 12 and 13, and
    // the count must still be 1.
    for (const std::string& line : engine::logLines())
        reports += line == "can not open sound gone.mp3";
    EXPECT_EQ(reports, 1);

    // Every call is recorded, found or not, with the frame it was made in.
    const std::vector<engine::AudioCall>& calls = audio.calls();
    // The four calls are beep, gone, gone and the refused "../secret", so indexes 1 and 2 are the
    // same missing sound in frames 12 and 13.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].file, "gone.mp3");
    EXPECT_EQ(calls[1].frame, 12);
    EXPECT_EQ(calls[2].frame, 13);
}

TEST_F(IoTest, PreloadReachesTheBackendAsALoadNotAPlay) {
    std::vector<std::string> reached;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setBackend(std::make_unique<FakeBackend>(&reached));

    audio.preloadEffect("beep.mp3");
    audio.preloadEffect("gone.mp3");

    EXPECT_EQ(reached, std::vector<std::string>{"preload " + root_ + "/assets/beep.mp3"});
    EXPECT_TRUE(engine::logContains("can not open sound gone.mp3"));
    // The missing sound is recorded as a call as well, though only the first one reached the back
    // end.
    ASSERT_EQ(audio.calls().size(), 2u);
    EXPECT_EQ(audio.calls()[0].kind, engine::AudioCall::Kind::PreloadEffect);
    EXPECT_EQ(audio.calls()[0].file, "beep.mp3");
}

// A phone's players open the app's own assets by name; the engine still checks the file is
// there first, so a missing one reaches neither kind of back end.
TEST_F(IoTest, ByNameBackEndGetsNamesBelowTheAssetRoot) {
    std::vector<std::string> played;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setBackend(
        std::make_unique<FakeBackend>(&played, engine::AudioBackend::SoundAddress::name));
    // A font stands in for music here: the engine checks that the file exists, not what kind it
    // is.
    audio.playBackgroundMusic("sub/font.ttf", true);
    audio.preloadEffect("beep.mp3");
    audio.playEffect("beep.mp3");
    audio.playEffect("gone.mp3");
    audio.stopBackgroundMusic();
    EXPECT_EQ(played, (std::vector<std::string>{"music sub/font.ttf loop", "preload beep.mp3",
                                                "effect beep.mp3", "stop"}));
}

TEST_F(IoTest, MusicStateFollowsRequests) {
    std::vector<std::string> played;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setBackend(std::make_unique<FakeBackend>(&played));

    audio.resumeBackgroundMusic();  // nothing to resume
    audio.playBackgroundMusic("beep.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "beep.mp3");
    audio.pauseBackgroundMusic();
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // A missing tune silences the old one instead of letting it play on under the new name.
    audio.playBackgroundMusic("gone.mp3", true);
    EXPECT_EQ(audio.currentMusic(), "gone.mp3");
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    // Traced: the early resume leaves nothing, two pauses give one "pause", the missing tune gives
    // the first "stop", and the explicit stop gives the second.
    EXPECT_EQ(played, (std::vector<std::string>{"music " + root_ + "/assets/beep.mp3 loop", "pause",
                                                "resume", "stop", "stop"}));

    // Volumes are clamped to the range 0 to 1: 1.5 is read back as 1 and -1 as 0.
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.calls().back().kind, engine::AudioCall::Kind::EffectsVolume);
}

}  // namespace

// A line known only later (a save's result) stands where it was asked for; a place given up
// leaves no gap, and places held when the oldest lines go still find their lines.
TEST(HeldLogLines, StandWhereTheyWereHeld) {
    engine::setLogEcho(false);
    engine::clearLog();
    const engine::LogSlot first = engine::holdLogLine();
    engine::log("a");
    const engine::LogSlot second = engine::holdLogLine();
    engine::log("b");
    const engine::LogSlot third = engine::holdLogLine();
    // Dropping the first place and filling the third before the second shows that order follows
    // the holding, not the filling.
    engine::dropLogLine(first);
    engine::fillLogLine(third, "third");
    engine::fillLogLine(second, "second");
    EXPECT_EQ(engine::logLines(), (std::vector<std::string>{"a", "second", "b", "third"}));

    // Past the limit the oldest half goes: a place among them keeps its line last.
    engine::clearLog();
    const engine::LogSlot early = engine::holdLogLine();
    // Brings the log exactly to its limit: the early place, limit - 2 fillers and the late place.
    // With a limit of 10 that is 1 + 8 + 1, so the next line is the one that overflows.
    for (size_t i = 1; i < engine::keptRecordsLimit - 1; ++i)
        engine::log("filler");
    const engine::LogSlot late = engine::holdLogLine();
    engine::log("pushes the oldest half out");
    engine::log("last");
    engine::fillLogLine(late, "late");
    // The place itself was dropped with the oldest half, so the text is added at the end, after
    // "last".
    engine::fillLogLine(early, "early");
    const std::vector<std::string>& lines = engine::logLines();
    // Must be fatal: size() is unsigned, and size() - 4 on a shorter list would wrap to a huge
    // index.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "late");
    EXPECT_EQ(lines[lines.size() - 3], "pushes the oldest half out");
    EXPECT_EQ(lines[lines.size() - 2], "last");
    EXPECT_EQ(lines.back(), "early");
    engine::clearLog();
}
