#include "host/runner/KeyboardControls.h"

#include <algorithm>
#include <cmath>

#include "engine/GLView.h"
#include "host/runner/HostInput.h"

void KeyboardControls::set(DriveKey key, bool down) {
    bool& held = held_[static_cast<int>(key)];
    if (held == down)
        return;
    held = down;
    if (key != DriveKey::right && key != DriveKey::left)
        return;
    const int finger = key == DriveKey::right ? 0 : 1;
    const int id = key == DriveKey::right ? rightTouchId : leftTouchId;
    if (down) {
        fingers_[finger] = fingerPixels(key);
        hostInput::touchDown(id, fingers_[finger]);
    } else {
        // Lifted where it went down, even if the window changed size in between.
        hostInput::touchUp(id, fingers_[finger]);
    }
}

void KeyboardControls::releaseAll() {
    for (DriveKey key : {DriveKey::right, DriveKey::left, DriveKey::up, DriveKey::down})
        set(key, false);
}

void KeyboardControls::advance(double seconds) {
    // Up lifts the nose (the truck turns anticlockwise), as tilting a phone towards you does.
    const int direction = (held(DriveKey::down) ? 1 : 0) - (held(DriveKey::up) ? 1 : 0);
    const double magnitude = std::abs(tilt_);
    const bool sameWay = direction != 0 && (tilt_ == 0 || (tilt_ > 0) == (direction > 0));
    if (sameWay) {
        const double grown = tilt_ == 0 ? ramp_.start : magnitude + ramp_.rise * seconds;
        tilt_ = direction * std::min(grown, ramp_.limit);
    } else {
        // Let go, or the other key: back towards level first, as a hand would.
        const double left = std::max(magnitude - ramp_.fall * seconds, 0.0);
        tilt_ = tilt_ > 0 ? left : -left;
    }
    hostInput::tilt(tilt_);
}

engine::Point KeyboardControls::fingerPixels(DriveKey key) {
    const engine::Size frame = engine::GLView::sharedOpenGLView()->getFrameSize();
    const float xFraction = key == DriveKey::right ? 0.75f : 0.25f;
    return engine::Point(frame.width * xFraction, frame.height * 0.5f);
}
