/*
 * Walks DesktopOptions through rebinding a key and a pad button, calling a choice off and
 * restoring the defaults. Each choice opens with chooseKey and is settled by the next takeKey or
 * takePadButton; the test then compares the names shown with the settings file on disk.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TempConfigHome.h"
#include "data/LinkSettings.h"
#include "host/desktop/DesktopOptions.h"

namespace {

using C = DesktopControl;

class DesktopOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(config_.made()); }
    void TearDown() override { reloadLinkSettingsForTests(); }
    static std::string saved() {
        std::ifstream in(settingsFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void choose(C control) { options.chooseKey(static_cast<int>(control)); }

    TempConfigHome config_;
    KeyBindings keys;
    KeyBindings pad{BindingDevice::pad};
    // Counts the calls of the callback below. It is declared before options, so it is initialized
    // before the callback could run.
    int followed = 0;
    DesktopOptions options{keys, pad, [this] { ++followed; }};
};

TEST_F(DesktopOptionsTest, AChosenKeyOrButtonIsTakenFromItsControlAndSaved) {
    EXPECT_EQ(windowOptions(), &options);
    // No choice asked: keys do what they always do.
    EXPECT_FALSE(options.takeKey(SDL_SCANCODE_K));

    choose(C::right);
    EXPECT_TRUE(options.choosingKey());
    EXPECT_TRUE(options.takeKey(SDL_SCANCODE_A));
    EXPECT_FALSE(options.choosingKey());
    // A belonged to left, so left keeps only its Left key, and right now has A alone in place of
    // Right / D.
    EXPECT_EQ(options.takenFrom(), static_cast<int>(C::left));
    EXPECT_EQ(options.chosenName(), "A");
    EXPECT_EQ(options.keyNames(static_cast<int>(C::left)), "Left");

    choose(C::pause);
    EXPECT_TRUE(options.takePadButton(SDL_CONTROLLER_BUTTON_Y));
    EXPECT_EQ(options.takenFrom(), static_cast<int>(C::watch));
    EXPECT_EQ(options.padNames(static_cast<int>(C::pause)), "y");
    EXPECT_EQ(followed, 2);
    // Only the controls that changed are written. Watch lost its one button and is saved with an
    // empty value.
    EXPECT_EQ(saved(), "[keys]\nright = A\nleft = Left\n\n[pad]\npause = y\nwatch = \n");

    // Escape calls the choice off and changes nothing.
    choose(C::up);
    // Escape is still reported as taken, though it binds nothing.
    EXPECT_TRUE(options.takeKey(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(options.choosingKey());
    EXPECT_EQ(options.keyNames(static_cast<int>(C::up)), "Up / W");

    options.restoreDefaultKeys();
    EXPECT_EQ(options.keyNames(static_cast<int>(C::right)), "Right / D");
    EXPECT_EQ(options.padNames(static_cast<int>(C::watch)), "y");
    // Defaults are not written out, so only the section headings remain.
    EXPECT_EQ(saved(), "[keys]\n\n[pad]\n");
}

}  // namespace
