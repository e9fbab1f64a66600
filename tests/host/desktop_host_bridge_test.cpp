#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "UnderEmulation.h"
#include "engine/Log.h"
#include "host/desktop/DesktopHostBridge.h"

namespace {

/// A stand-in for xdg-open that writes each argument it gets on a line of "<itself>.args".
class DesktopHostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        dir_ = folder_.path();
        opener_ = dir_ + "/opener";
        std::ofstream(opener_)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
        // The bridge starts the script as a program, which needs the execute permission.
        ASSERT_EQ(chmod(opener_.c_str(), 0700), 0);
        engine::setLogEcho(false);
        // Later checks count log lines, so those of an earlier test must be gone.
        engine::clearLog();
    }

    /// What the opener was given, or "(not started)".
    std::string openerArguments() const {
        // A missing file means the script never ran; run without arguments, it would leave an
        // empty one.
        std::ifstream file(opener_ + ".args");
        if (!file)
            return "(not started)";
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempDir folder_{"morvalen-opener"};
    std::string dir_;
    std::string opener_;
};

TEST_F(DesktopHostBridgeTest, WebLinkIsTheOpenersOneArgumentVerbatim) {
    // Shell syntax in a link must reach the browser as text, never run.
    const std::string url = "https://links.example/a;b$(id)>x&c=`id`|d'e\"";
    DesktopHostBridge bridge(opener_);
    bridge.openURL(url.c_str());
    // The opener is a process of its own; read too early, its file could be missing or incomplete.
    bridge.waitForOpeners();
    // A link split into several arguments would show up as extra line breaks.
    EXPECT_EQ(openerArguments(), url + "\n") << testing::PrintToString(engine::logLines());
}

TEST_F(DesktopHostBridgeTest, OtherLinksAreRefusedWithALogLine) {
    DesktopHostBridge bridge(opener_);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "https://",
                            "http://a.example/with space"}) {
        SCOPED_TRACE(url);
        engine::clearLog();
        bridge.openURL(url);
        // Gives an opener started by mistake the time to leave its file, so that "(not started)"
        // means something.
        bridge.waitForOpeners();
        EXPECT_EQ(openerArguments(), "(not started)");
        ASSERT_EQ(engine::logLines().size(), 1u);
        EXPECT_NE(engine::logLines()[0].find("refused to open"), std::string::npos);
    }
}

TEST_F(DesktopHostBridgeTest, MissingOpenerIsLogged) {
    if (underEmulation())
        GTEST_SKIP() << "qemu-user's posix_spawn reports a child that fails to exec as started";
    DesktopHostBridge bridge(dir_ + "/no-such-opener");
    bridge.openURL("https://links.example/");
    ASSERT_EQ(engine::logLines().size(), 1u);
    EXPECT_NE(engine::logLines()[0].find("can not start"), std::string::npos);
}

// Without advertising the desktop has no banner to speak of; the game's calls are still
// recorded by the bridge in front of it.
TEST_F(DesktopHostBridgeTest, BannerCallsAreLoggedOnlyWhenItShowsOne) {
    for (const bool banner : {true, false}) {
        SCOPED_TRACE(banner);
        engine::clearLog();
        DesktopHostBridge bridge(opener_, banner);
        bridge.showAD();
        bridge.hideAD();
        EXPECT_EQ(engine::logLines().size(), banner ? 2u : 0u);
    }
}

}  // namespace
