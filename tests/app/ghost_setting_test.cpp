/*
 * Runs `parseGhostSetting` over a table of settings texts and checks both the switch it returns
 * and what it logs. The log is shared between rows, so it is emptied before each parse.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GhostSetting.h"
#include "engine/Log.h"

namespace {

struct GhostCase {
    const char* name;
    const char* text;
    // nullopt says that no valid value was found, which differs from false, an explicit off.
    std::optional<bool> ghost;
    const char* logLine;  ///< the one line expected, or empty
};

const GhostCase ghostCases[] = {
    {"absent", "language = en\n", std::nullopt, ""},
    {"off", "ghost = off\n", false, ""},
    {"every spelling of off", "ghost=no\nghost = 0\nghost = false\n", false, ""},
    {"last valid value wins", "ghost = off\nghost = on\n", true, ""},
    {"a bad value is skipped", "ghost = off\nghost = maybe\n", false,
     "settings: t.ini line 2: ghost is neither on nor off; ignored"},
    {"capitals are not a switch", "ghost = OFF\n", std::nullopt,
     "settings: t.ini line 1: ghost is neither on nor off; ignored"},
    {"in a section too", "[game]\nghost = off\n", false, ""},
};

}  // namespace

TEST(GhostSetting, ParsesTheLastValidSwitch) {
    engine::setLogEcho(false);
    for (const GhostCase& c : ghostCases) {
        SCOPED_TRACE(c.name);
        engine::clearLog();
        EXPECT_EQ(parseGhostSetting(c.text, "t.ini"), c.ghost);
        // A row without a log line demands a silent parse, not merely the right value.
        if (c.logLine[0] != '\0') {
            EXPECT_TRUE(engine::logContains(c.logLine));
        } else {
            EXPECT_TRUE(engine::logLines().empty());
        }
    }
}
