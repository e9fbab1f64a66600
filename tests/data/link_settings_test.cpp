/*
 * Checks the way from settings text to the link the game opens: malformed lines are reported,
 * entries are split out, the last accepted URL is picked, and an environment override is preferred
 * to the file. The final answer is cached, so a changed file or variable counts only after
 * reloadLinkSettingsForTests. Many tests compare the whole log, which must therefore be cleared
 * before the step under test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "data/LinkSettings.h"
#include "engine/Log.h"

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<std::string> url;
    /// The log lines expected: the check's and the parse's.
    std::vector<std::string> log;
};

// A byte order mark, both comment signs, CRLF endings and padding are dropped, but a # inside a
// value stays, as #f shows. The key counts with or without a [links] header above it.
const ParseCase parseCases[] = {
    {"empty", "", std::nullopt, {}},
    {"plain", "link_base_url = https://links.example.com/\n", "https://links.example.com/", {}},
    {"comments, sections, CRLF and padding",
     "\xEF\xBB\xBF# links\r\n; other\r\n[links]\r\n   link_base_url=http://a.example:8080/m?x=1#f  "
     "\r\n",
     "http://a.example:8080/m?x=1#f",
     {}},
    {"other keys are ignored",
     "volume = 3\nlink_base_url = https://b.example/\n",
     "https://b.example/",
     {}},
    {"last valid value wins",
     "link_base_url = https://a.example/\nlink_base_url = https://b.example/",
     "https://b.example/",
     {}},
    {"scheme in capitals", "link_base_url = HTTPS://c.example/", "HTTPS://c.example/", {}},
    {"line without equals",
     "just garbage\nlink_base_url = https://d.example/\n",
     "https://d.example/",
     {"settings: t.ini line 1: expected key = value; line ignored"}},
    {"unclosed section",
     "[links\n",
     std::nullopt,
     {"settings: t.ini line 1: unclosed section header; line ignored"}},
    {"bad key",
     "link base url = https://e.example/\n",
     std::nullopt,
     {"settings: t.ini line 1: bad key; line ignored"}},
    {"every malformed line once, a bad value once",
     "a\nb\nlink_base_url = ftp://x/\nc\n",
     std::nullopt,
     {"settings: t.ini line 1: expected key = value; line ignored",
      "settings: t.ini line 2: expected key = value; line ignored",
      "settings: t.ini line 4: expected key = value; line ignored",
      "settings: t.ini line 3: link_base_url is not an http:// or https:// URL; ignored"}},
    {"over-long line",
     "# ok\nlink_base_url = https://f.example/" + std::string(2000, 'x'),
     std::nullopt,
     {"settings: t.ini line 2: line too long; line ignored"}},
};

const char* rejectedUrls[] = {
    "javascript:alert(1)",
    "file:///etc/passwd",
    "ftp://g.example/",
    "https://",
    "https:///path",
    "http://:80/",
    "https://h.example/a b",
    "https://h.example/\x01",
    "//h.example/",
    "h.example",
    "",
};

TEST(LinkSettings, ParsesKeyValueText) {
    engine::setLogEcho(false);
    for (const ParseCase& c : parseCases) {
        SCOPED_TRACE(c.name);
        engine::clearLog();
        // Malformed lines are logged by this check and not again by the parse; otherwise they
        // would appear twice in the comparison below.
        checkSettingsText(c.text, "t.ini");
        EXPECT_EQ(parseLinkBaseUrl(c.text, "t.ini"), c.url);
        EXPECT_EQ(engine::logLines(), c.log);
    }
}

TEST(LinkSettings, AFloodOfBadLinesIsLoggedAFewAtATime) {
    engine::setLogEcho(false);
    engine::clearLog();
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "garbage\n";
    // The returned count covers all 5000 lines, while the log gets 20 of them and one closing line
    // for the other 4980.
    EXPECT_EQ(checkSettingsText(text, "t.ini"), 5000);
    ASSERT_EQ(engine::logLines().size(), 21u);
    EXPECT_EQ(engine::logLines().back(), "settings: t.ini: 4980 more malformed lines; ignored");
}

TEST(LinkSettings, EntriesKnowTheSectionTheyStandIn) {
    engine::setLogEcho(false);
    std::vector<std::string> seen;
    forEachSetting("a = 1\n# b = 2\n[ keys ]\nright = D, Right\n\n[more]\nc=\n",
                   [&](const SettingsEntry& e) {
                       seen.push_back(std::string(e.section) + "/" + std::string(e.key) + "=" +
                                      std::string(e.value) + "@" + std::to_string(e.line));
                   });
    EXPECT_EQ(seen, (std::vector<std::string>{"/a=1@1", "keys/right=D, Right@4", "more/c=@7"}));
}

TEST(LinkSettings, OnlyWebUrlsAreAccepted) {
    engine::setLogEcho(false);
    for (const char* url : rejectedUrls) {
        SCOPED_TRACE(url);
        engine::clearLog();
        EXPECT_FALSE(isAcceptedLinkUrl(url));
        // An earlier valid value survives a rejected later one.
        std::string text =
            "link_base_url = https://ok.example/\nlink_base_url = " + std::string(url);
        EXPECT_EQ(parseLinkBaseUrl(text, "t.ini"), "https://ok.example/");
        EXPECT_EQ(engine::logLines(),
                  std::vector<std::string>{"settings: t.ini line 2: link_base_url is not an "
                                           "http:// or https:// URL; ignored"});
    }
}

/// A private config folder and no override, restored afterwards.
class LinkBaseUrlTest : public ::testing::Test {
  protected:
    // The old values are saved before the first assertion that can fail, because TearDown runs
    // even after a failed SetUp and must have them to restore.
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "MORVALEN_LINK_BASE_URL"}) {
            const char* value = std::getenv(name);
            // The value is copied since a later setenv may invalidate getenv's pointer. nullopt
            // marks a variable that was not set, which TearDown must unset rather than leave
            // empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        ASSERT_TRUE(folder_.made());
        root_ = folder_.path();
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        unsetenv("MORVALEN_LINK_BASE_URL");
        engine::setLogEcho(false);
        engine::clearLog();
        // Comes after the variables are changed, or a link cached by an earlier test would still
        // be the answer.
        reloadLinkSettingsForTests();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        // Drops the cached link once more, so that nothing read from this test's folder reaches
        // later tests.
        reloadLinkSettingsForTests();
    }
    // Built when called, because the path follows XDG_CONFIG_HOME, which SetUp changes.
    static std::string noLinkLine() {
        return "settings: no link base URL (MORVALEN_LINK_BASE_URL or link_base_url in " +
               settingsFilePath() + "); links open nothing";
    }
    // May be called again within a test: an existing folder is accepted and the old text is
    // replaced. A failed open ends only this function, not the test that called it.
    void writeSettings(const std::string& text) {
        std::filesystem::create_directories(root_ + "/morvalen");
        FILE* file = std::fopen(settingsFilePath().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    TempDir folder_{"morvalen-settings-test"};
    std::string root_;
    // The names are string literals, so the bare pointers stay valid until TearDown.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The game has no site of its own: without a setting no link opens, and the log says why.
TEST_F(LinkBaseUrlTest, NoneWithoutFileOrOverride) {
    EXPECT_EQ(settingsFilePath(), root_ + "/morvalen/settings.ini");
    EXPECT_EQ(linkBaseUrl(), "");
    // The second call answers from the cache, so the reason is logged once and not at every link.
    EXPECT_EQ(linkBaseUrl(), "");
    EXPECT_EQ(engine::logLines(), std::vector<std::string>{noLinkLine()});
}

TEST_F(LinkBaseUrlTest, FileThenEnvironmentOverride) {
    writeSettings("[links]\nlink_base_url = https://file.example/\n");
    EXPECT_EQ(linkBaseUrl(), "https://file.example/");

    // Cached: a changed file counts from the next start.
    writeSettings("link_base_url = https://changed.example/\n");
    EXPECT_EQ(linkBaseUrl(), "https://file.example/");

    // The override wins over the file, but only once the reload has dropped the cached answer.
    setenv("MORVALEN_LINK_BASE_URL", "https://env.example/", 1);
    reloadLinkSettingsForTests();
    EXPECT_EQ(linkBaseUrl(), "https://env.example/");

    // A refused override falls back to the file. The reload reads it anew, so the answer is
    // changed.example and not the file.example cached earlier.
    setenv("MORVALEN_LINK_BASE_URL", "javascript:alert(1)", 1);
    reloadLinkSettingsForTests();
    EXPECT_EQ(linkBaseUrl(), "https://changed.example/");
    EXPECT_TRUE(engine::logContains(
        "settings: MORVALEN_LINK_BASE_URL is not an http:// or https:// URL; ignored"));
}

TEST_F(LinkBaseUrlTest, DamagedFileGivesNoLinkWithItsNameLogged) {
    writeSettings("link_base_url\nlink_base_url = gopher://x/\n");
    EXPECT_EQ(linkBaseUrl(), "");
    std::string path = settingsFilePath();
    EXPECT_TRUE(
        engine::logContains("settings: " + path + " line 1: expected key = value; line ignored"));
    EXPECT_TRUE(engine::logContains(
        "settings: " + path + " line 2: link_base_url is not an http:// or https:// URL; ignored"));

    // At 70000 bytes the file is over the limit and is ignored whole, whatever it contains.
    writeSettings(std::string(70000, '#'));
    reloadLinkSettingsForTests();
    EXPECT_EQ(linkBaseUrl(), "");
    EXPECT_TRUE(engine::logContains("settings: " + path + " is larger than 65536 bytes; ignored"));
}

// Opening a FIFO for reading waits for a writer: the first link tap would hang the game.
TEST_F(LinkBaseUrlTest, SettingsPathThatIsNoRegularFileIsSkipped) {
    std::filesystem::create_directories(root_ + "/morvalen");
    const std::string path = settingsFilePath();
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        // Clears the FIFO of the round before, since a folder cannot be created in its place; a
        // missing path is no error.
        std::filesystem::remove_all(path);
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        engine::clearLog();
        reloadLinkSettingsForTests();
        EXPECT_EQ(linkBaseUrl(), "");
        // The reason for skipping the file comes first, then the usual line, because no other
        // source gives a link.
        EXPECT_EQ(engine::logLines(),
                  (std::vector<std::string>{"settings: " + path + " is not a regular file; ignored",
                                            noLinkLine()}));
    }
}

}  // namespace
