#include <gtest/gtest.h>

#include "host/runner/LogEcho.h"

namespace {

struct EchoCase {
    bool headless;
    bool verbose;
    bool quiet;
    const char* morvalenLog;  ///< null: unset
    bool echo;
};

// The desktop keeps quiet and headless echoes unless told; the flags beat the variable, and a
// variable that is neither "1" nor "0" is as good as unset.
const EchoCase echoCases[] = {
    {false, false, false, nullptr, false}, {true, false, false, nullptr, true},
    {false, true, false, nullptr, true},   {true, false, true, nullptr, false},
    {false, false, false, "1", true},      {true, false, false, "0", false},
    {false, false, true, "1", false},      {true, true, false, "0", true},
    {false, false, false, "yes", false},   {true, false, false, "", true},
};

TEST(LogEcho, FlagsThenVariableThenHost) {
    for (const EchoCase& c : echoCases) {
        RunOptions options;
        options.headless = c.headless;
        options.verbose = c.verbose;
        options.quiet = c.quiet;
        SCOPED_TRACE(testing::Message()
                     << "headless " << c.headless << " verbose " << c.verbose << " quiet "
                     << c.quiet << " MORVALEN_LOG " << (c.morvalenLog ? c.morvalenLog : "unset"));
        EXPECT_EQ(logEchoWanted(options, c.morvalenLog), c.echo);
    }
}

}  // namespace
