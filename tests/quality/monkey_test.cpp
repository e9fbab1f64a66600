// A short seeded monkey run over the whole game; the long one is the morvalen_monkey tool.
#include <gtest/gtest.h>

#include <string>

#include "Monkey.h"
#include "WholeGameFixture.h"

namespace {

using MonkeyTest = WholeGameFixture;

TEST_F(MonkeyTest, FiveThousandRandomEventsLeaveEveryScreenWorkingAndTheProfileSane) {
    Monkey monkey(20240611);
    const MonkeyStats stats = monkey.run(5000);
    for (const std::string& problem : stats.profileProblems)
        ADD_FAILURE() << problem;
    for (const char* screen : {"splash", "menu", "levels", "game", "garage"}) {
        EXPECT_GT(stats.framesOn.count(screen) ? stats.framesOn.at(screen) : 0, 0)
            << "the run never reached " << screen;
    }
    // Whatever the run changed last is in the file, whole.
    if (!profileBytes().empty()) {
        EXPECT_EQ(profileBytes(), encodedProfile());
    }
}

}  // namespace
