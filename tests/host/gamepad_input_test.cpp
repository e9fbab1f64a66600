/*
 * Drives GamepadInput with virtual SDL joysticks and checks what it tells its ControlSink. A test
 * sets a button or axis, pump() passes the resulting SDL events to the pads, and the Recorder
 * keeps the calls in order. Tests clear the recorder between steps, so that each comparison covers
 * one action.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "host/desktop/GamepadInput.h"

namespace {

using C = DesktopControl;

/// Keeps what the pads told, as "throttle down", "brake up", "tilt 0.3".
class Recorder final : public ControlSink {
  public:
    void hold(DesktopControl control, ControlSource source, bool down) override {
        EXPECT_EQ(source, ControlSource::gamepad);
        heard.push_back(std::string(KeyBindings::settingName(control)) + (down ? " down" : " up"));
    }
    void setStickTilt(double value) override {
        tilt = value;
        // The list gets only the word, and the value is kept in tilt. Stick moves can thus be
        // compared by order here and by amount with a tolerance.
        heard.push_back("tilt");
    }
    std::vector<std::string> heard;
    double tilt = 0;
};

// The tilt for a stick pushed all the way; the expected values below scale with it.
constexpr double fullTilt = 0.3;

/// SDL's game controller subsystem without a display or a device: the pads are virtual
/// joysticks that SDL maps as game controllers.
class GamepadInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        engine::clearLog();
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The pads are closed before the devices go and before SDL_Quit. The pads member is
        // destroyed only after TearDown, when SDL has already shut down.
        pads.closeAll();
        for (SDL_Joystick* joystick : joysticks) {
            // The id has to be read while the joystick is still open. Detaching wants a device
            // index, which can shift as devices leave, so the index is looked up by id.
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            SDL_JoystickClose(joystick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id)
                    SDL_JoystickDetachVirtual(i);
            }
        }
        SDL_Quit();
    }

    /// Plugs in a pad with every standard button and axis, triggers at rest.
    SDL_Joystick* plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each axis: with 6 axes, 1 shifted by 6 less 1 is 63, the six lowest bits.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        joysticks.push_back(joystick);
        // Lets the pads hear of the new device and open it before its axes move.
        pump();
        // An axis value of 0 is a trigger pulled halfway, so both triggers are put at rest first.
        // What that makes the pads report is then cleared, and a test starts with an empty list.
        setAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        setAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        recorder.heard.clear();
        return joystick;
    }
    void unplug(SDL_Joystick* joystick) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        // TearDown closes each joystick left in this list, so one that is already closed must
        // leave it.
        std::erase(joysticks, joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        }
        pump();
    }
    void pump() {
        // Updates the joysticks, which turns the values set on a virtual device into events for
        // the loop below.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pads.handle(event);
    }
    void setButton(SDL_Joystick* joystick, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
        pump();
    }
    /// Joystick axis values: the triggers run from -32768 (at rest) to 32767.
    void setAxis(SDL_Joystick* joystick, SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
        pump();
    }

    Recorder recorder;
    KeyBindings buttons{BindingDevice::pad};
    // Declared after the recorder and the buttons it is built with, so they exist before it and
    // outlive it.
    GamepadInput pads{recorder, fullTilt, buttons};
    std::vector<SDL_Joystick*> joysticks;
};

TEST_F(GamepadInputTest, PadsComeAndGoAndLetGoOfWhatTheyHeld) {
    SDL_Joystick* pad = plugIn();
    EXPECT_EQ(pads.openCount(), 1);
    // A search limited to position 0 finds the text only as a prefix.
    EXPECT_EQ(engine::logLines().back().rfind("gamepad: ", 0), 0u);
    setButton(pad, SDL_CONTROLLER_BUTTON_B, true);
    setAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_DOUBLE_EQ(recorder.tilt, fullTilt);
    recorder.heard.clear();

    unplug(pad);
    EXPECT_EQ(pads.openCount(), 0);
    // Sorted because the order in which a lost pad lets go of its button and its stick does not
    // matter.
    std::sort(recorder.heard.begin(), recorder.heard.end());
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"brake up", "tilt"}));
    EXPECT_EQ(recorder.tilt, 0);

    // Plugged in again, it works again.
    pad = plugIn();
    EXPECT_EQ(pads.openCount(), 1);
    setButton(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"pause down"});
}

TEST_F(GamepadInputTest, ButtonsAndTriggersGiveTheirControls) {
    SDL_Joystick* pad = plugIn();
    struct Case {
        const char* what;
        SDL_GameControllerButton button;
        std::vector<std::string> down;
    };
    const Case cases[] = {
        {"A drives and presses", SDL_CONTROLLER_BUTTON_A, {"throttle down", "press down"}},
        {"B brakes", SDL_CONTROLLER_BUTTON_B, {"brake down"}},
        {"Back is the back key", SDL_CONTROLLER_BUTTON_BACK, {"back down"}},
        {"Start pauses", SDL_CONTROLLER_BUTTON_START, {"pause down"}},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, {"up down"}},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"down down"}},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"left down"}},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"right down"}},
        {"X does nothing", SDL_CONTROLLER_BUTTON_X, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.heard.clear();
        setButton(pad, c.button, true);
        EXPECT_EQ(recorder.heard, c.down);
        setButton(pad, c.button, false);
        // Each control pressed must also be let go once: A gives two downs and two ups, four
        // entries, and X gives none.
        EXPECT_EQ(recorder.heard.size(), 2 * c.down.size());
    }

    // A trigger holds its half from 30% of its travel; A and the right trigger share one.
    recorder.heard.clear();
    // From -32768, -20000 is 12768 of 65535 steps, about 19% of the travel and below the 30%. The
    // 0 that follows is about 50%.
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000);
    EXPECT_TRUE(recorder.heard.empty());
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"throttle down", "brake down"}));
    // The trigger already holds the throttle, so A adds only its press. Letting the trigger go
    // reports nothing while A still holds, and the throttle lifts only with A.
    setButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    setButton(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"throttle down", "brake down", "press down",
                                                        "throttle up", "press up"}));
}

TEST_F(GamepadInputTest, TheStickTiltsPastItsDeadZone) {
    SDL_Joystick* pad = plugIn();
    // Beyond the dead zone the tilt starts from zero and grows to fullTilt at the end of the
    // travel, so there is no jump at the edge. 16384 is half the travel, and the expected value is
    // the part past the dead zone over the range left.
    const std::pair<int, double> cases[] = {
        {0, 0},
        {4000, 0},  // inside the dead zone
        {-4000, 0},
        {32767, fullTilt},
        {-32768, -fullTilt},
        {16384, (0.5 - GamepadInput::deadZone) / (1 - GamepadInput::deadZone) * fullTilt},
    };
    for (const auto& [axis, tilt] : cases) {
        SCOPED_TRACE(axis);
        setAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, axis);
        EXPECT_NEAR(recorder.tilt, tilt, 1e-4);
    }
    // Two pads: the stick pushed further decides.
    SDL_Joystick* second = plugIn();
    EXPECT_EQ(pads.openCount(), 2);
    // The first pad still stands at 16384 from the last case, about half way right. The second is
    // fully left and wins, with no adding or averaging of the two.
    setAxis(second, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_NEAR(recorder.tilt, -fullTilt, 1e-9);
}

TEST_F(GamepadInputTest, ButtonsFollowThePadSection) {
    // The pads were built with these bindings before the text is applied, so the change has to
    // reach them without building them again.
    buttons.apply("[pad]\npause = x\nwatch = a\n", "t.ini");
    SDL_Joystick* pad = plugIn();
    const std::pair<SDL_GameControllerButton, std::vector<std::string>> cases[] = {
        {SDL_CONTROLLER_BUTTON_X, {"pause down"}},
        {SDL_CONTROLLER_BUTTON_START, {}},
        // A left drive and press for watch; the right trigger still drives.
        {SDL_CONTROLLER_BUTTON_A, {"watch down"}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
    };
    // Pause moves to X, which leaves Start with nothing. Watch moves to A, which leaves Y with
    // nothing and takes A from both of its former controls.
    for (const auto& [button, down] : cases) {
        recorder.heard.clear();
        setButton(pad, button, true);
        EXPECT_EQ(recorder.heard, down) << button;
        setButton(pad, button, false);
    }
    recorder.heard.clear();
    setAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"throttle down"});
}

}  // namespace
