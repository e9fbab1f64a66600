/*
 * Turns SDL controller events into held controls and a single tilt for the sink. Events merely
 * update the stored state of a Pad slot; report() then works out the total over the open slots and
 * sends what differs from held_ and tilt_. Closing a pad therefore needs no release code of its
 * own: its slot is reset, and the next report() finds nothing held there.
 */
#include "host/desktop/GamepadInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/Log.h"

namespace {

constexpr double axisRange = 32767.0;

}  // namespace

GamepadInput::GamepadInput(ControlSink& sink, double fullStickTilt, const KeyBindings& buttons)
    : sink_(sink), buttons_(buttons), fullStickTilt_(fullStickTilt) {}

GamepadInput::~GamepadInput() {
    closeAll();
}

// Past the dead zone the rest of the travel is stretched to the full range. An axis of 16384 is
// about 0.5, which is 0.35 beyond the zone, and 0.35 / 0.85 gives about 0.41 of the full tilt;
// 32767 gives all of it.
double GamepadInput::stickTilt(int axis) const {
    // The axis reaches -32768, which would come out slightly below -1 and exceed the full tilt.
    const double x = std::fmax(-1.0, axis / axisRange);
    const double beyond = std::fabs(x) - deadZone;
    if (beyond <= 0)
        return 0;
    // From the dead zone's edge, so the tilt starts at 0 instead of jumping.
    return std::copysign(beyond / (1 - deadZone), x) * fullStickTilt_;
}

void GamepadInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; for the others handled here it is the
            // instance id that padById() looks for.
            add(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = padById(event.caxis.which)) {
                switch (event.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        pad->stickX = event.caxis.value;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        pad->leftTrigger = event.caxis.value;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        pad->rightTrigger = event.caxis.value;
                        break;
                    default:
                        // Leaves the function, since an axis that is not followed changes nothing
                        // to report.
                        return;
                }
                report();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = padById(event.cbutton.which)) {
                // Buttons beyond the array are dropped, as writing them would run past its end.
                if (event.cbutton.button < pad->buttons.size()) {
                    pad->buttons[event.cbutton.button] = event.cbutton.state == SDL_PRESSED;
                    report();
                }
            }
            break;
        default:
            break;
    }
}

GamepadInput::Pad* GamepadInput::padById(int32_t id) {
    for (Pad& pad : pads_) {
        if (pad.controller && pad.id == id)
            return &pad;
    }
    return nullptr;
}

void GamepadInput::add(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL may announce a pad twice (attached at start-up and seen again).
    if (padById(id))
        return;
    for (Pad& pad : pads_) {
        if (pad.controller)
            continue;
        // Starts from a blank state, so nothing is held and no report is needed. If opening fails,
        // the controller stays null and the slot remains free.
        pad = Pad();
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (!pad.controller) {
            engine::log("gamepad: can not open %d (%s)", deviceIndex, SDL_GetError());
            return;
        }
        pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
        engine::log("gamepad: %s connected", SDL_GameControllerName(pad.controller));
        return;
    }
    engine::log("gamepad: more than %d pads; %d left alone", maxPads, deviceIndex);
}

void GamepadInput::remove(int32_t id) {
    Pad* pad = padById(id);
    if (!pad)
        return;
    engine::log("gamepad: %s disconnected", SDL_GameControllerName(pad->controller));
    SDL_GameControllerClose(pad->controller);
    *pad = Pad();
    // The slot is blank by now, so controls that only this pad held are let go, and its tilt no
    // longer counts.
    report();
}

void GamepadInput::closeAll() {
    for (Pad& pad : pads_) {
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        pad = Pad();
    }
    // Also runs from the destructor, which is why the sink must still be alive then.
    report();
}

int GamepadInput::openCount() const {
    int count = 0;
    for (const Pad& pad : pads_)
        count += pad.controller ? 1 : 0;
    return count;
}

void GamepadInput::report() {
    // Starts with nothing held on each call, so a control stays held only while some open pad
    // still holds it.
    std::array<bool, desktopControlCount> now{};
    auto hold = [&now](DesktopControl control, bool down) {
        now[static_cast<int>(control)] = now[static_cast<int>(control)] || down;
    };
    // 0.3 of 32767 is cut to 9830, the lowest trigger value that counts as held.
    const auto pressed = static_cast<int16_t>(triggerPressed * axisRange);
    double tilt = 0;
    for (const Pad& pad : pads_) {
        if (!pad.controller)
            continue;
        hold(DesktopControl::throttle, pad.rightTrigger >= pressed);
        hold(DesktopControl::brake, pad.leftTrigger >= pressed);
        for (int i = 0; i < desktopControlCount; ++i) {
            const auto control = static_cast<DesktopControl>(i);
            for (int button : buttons_.keys(control)) {
                // The codes come from the bindings, so one outside the button array is skipped
                // instead of read.
                if (button >= 0 && button < static_cast<int>(pad.buttons.size()))
                    hold(control, pad.buttons[button]);
            }
        }
        // The stick pushed furthest decides.
        const double padTilt = stickTilt(pad.stickX);
        // On equal strength the earlier slot wins, because the comparison is strict.
        if (std::fabs(padTilt) > std::fabs(tilt))
            tilt = padTilt;
    }
    for (int i = 0; i < desktopControlCount; ++i) {
        // Sends changes alone, so a stream of axis events does not repeat a hold the sink already
        // has.
        if (now[i] != held_[i]) {
            held_[i] = now[i];
            sink_.hold(static_cast<DesktopControl>(i), ControlSource::gamepad, now[i]);
        }
    }
    if (tilt != tilt_) {
        tilt_ = tilt;
        sink_.setStickTilt(tilt);
    }
}
