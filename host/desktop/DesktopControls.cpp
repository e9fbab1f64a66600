#include "host/desktop/DesktopControls.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "host/runner/HostInput.h"
#include "host/runner/RunningScreen.h"
#include "menus/OptionsLayer.h"
#include "scene/LevelView.h"

namespace {

/// Touch id of the finger a swipe drags (the mouse and the drive keys have theirs).
constexpr int swipeTouchId = 3;
/// A swipe runs across this much of the window's width, enough to turn a page.
constexpr float swipeWidth = 0.6f;
/// Height of a swipe, as a fraction of the window's: below the pages' buttons and above the
/// corner buttons, where a finger scrolls the page instead of pressing a button.
constexpr float swipeHeight = 0.25f;

/// The scene that takes input now; null while the screen changes or after the end.
engine::Scene* inputScene() {
    engine::Director* director = engine::Director::sharedDirector();
    return director->hasEnded() || director->isChangingScreen() ? nullptr
                                                                : director->getRunningScene();
}

/// True for a level being played that stays on show (a watched one going leaves).
bool isLevelRunning(engine::Scene* scene) {
    engine::Layer* layer = mainLayerOf(scene);
    auto* level = dynamic_cast<const LevelView*>(layer);
    return level && layer->isRunning() && !level->snapshot().levelEnded &&
           engine::Director::sharedDirector()->getNextScene() == scene;
}

}  // namespace

void DesktopControls::hold(DesktopControl control, ControlSource source, bool down) {
    uint8_t& bits = held_[static_cast<int>(control)];
    const bool before = bits != 0;
    const uint8_t bit = static_cast<uint8_t>(1u << static_cast<int>(source));
    bits = down ? (bits | bit) : (bits & ~bit);
    const bool now = bits != 0;
    if (before == now)
        return;
    follow();
    if (control == DesktopControl::pause) {
        if (now) {
            pausedByPlayer_ = !pausedByPlayer_;
            updatePause();
        }
        return;
    }
    if (gamePaused_) {
        if (now && driving_ && !watch_.watching())
            focusPausedLevel(control);
        return;
    }
    if (watch_.watching()) {
        if (control == DesktopControl::back && now)
            watch_.stop();
        return;
    }
    switch (control) {
        case DesktopControl::right:
        case DesktopControl::left:
        case DesktopControl::up:
        case DesktopControl::down:
            if (driving_) {
                updateDriveKeys();
            } else if (now) {
                moveFocus(control);
            }
            break;
        case DesktopControl::throttle:
        case DesktopControl::brake:
            updateDriveKeys();
            break;
        case DesktopControl::press:
            if (now && !driving_) {
                if (engine::Scene* scene = inputScene()) {
                    focus_.press(scene);
                    // A question the press brought up takes the focus.
                    focus_.refresh(scene);
                }
            }
            break;
        case DesktopControl::back:
            if (now) {
                hostInput::backKey();
                if (engine::Scene* scene = inputScene(); scene && !driving_)
                    focus_.refresh(scene);
            }
            break;
        case DesktopControl::watch:
            if (now && watch_.start())
                focus_.clear();
            break;
        case DesktopControl::options:
            if (now && !driving_)
                OptionsLayer::open();
            break;
        default:
            break;
    }
}

void DesktopControls::repeat(DesktopControl control) {
    follow();
    const bool direction = control == DesktopControl::right || control == DesktopControl::left ||
                           control == DesktopControl::up || control == DesktopControl::down;
    if (direction && held(control) && !driving_ && !gamePaused_ && !watch_.watching())
        moveFocus(control);
}

void DesktopControls::setStickTilt(double tilt) {
    stickTilt_ = tilt;
}

void DesktopControls::beforeFrame(double seconds) {
    if (watch_.watching()) {
        watch_.beforeFrame();
        follow();
        return;
    }
    follow();
    keyboard_.advance(seconds);
    // The keys' tilt goes first; a stick sample of its own only when the keys send level.
    if (driving_ && keyboard_.tilt() == 0 && stickTilt_ != 0 && !gamePaused_)
        hostInput::tilt(stickTilt_);
}

void DesktopControls::follow() {
    engine::Scene* scene = inputScene();
    if (scene && scene != scene_) {
        focus_.clear();
        scene_ = scene;
    }
    // A watched attempt drives itself.
    const bool driving = isLevelRunning(scene) && !watch_.watching();
    if (driving != driving_) {
        driving_ = driving;
        if (driving)
            focus_.clear();
        updateDriveKeys();
        // Back from the options opened over the pause: paused as it was left.
        if (driving && pauseOnReturn_) {
            pauseOnReturn_ = false;
            pausedByPlayer_ = true;
            updatePause();
        }
    }
}

void DesktopControls::updateDriveKeys() {
    // Fingers lifted while the game can still hear it, so no touch outlives a pause or a level.
    const bool live = driving_ && !gamePaused_;
    keyboard_.set(DriveKey::right,
                  live && (held(DesktopControl::right) || held(DesktopControl::throttle)));
    keyboard_.set(DriveKey::left,
                  live && (held(DesktopControl::left) || held(DesktopControl::brake)));
    keyboard_.set(DriveKey::up, live && held(DesktopControl::up));
    keyboard_.set(DriveKey::down, live && held(DesktopControl::down));
}

void DesktopControls::moveFocus(DesktopControl control) {
    using Direction = engine::MenuFocus::Direction;
    const Direction directions[] = {Direction::right, Direction::left, Direction::up,
                                    Direction::down};
    const Direction direction = directions[static_cast<int>(control)];
    engine::Scene* scene = inputScene();
    if (!scene)
        return;
    const engine::MenuFocus::MoveResult result = focus_.move(scene, direction);
    if (result == engine::MenuFocus::MoveResult::beyondEdge &&
        (direction == Direction::left || direction == Direction::right)) {
        swipe(direction == Direction::right);
    }
}

void DesktopControls::focusPausedLevel(DesktopControl control) {
    switch (control) {
        case DesktopControl::right:
        case DesktopControl::left:
        case DesktopControl::up:
        case DesktopControl::down:
            moveFocus(control);
            break;
        case DesktopControl::press: {
            engine::Scene* scene = inputScene();
            auto* level = scene ? dynamic_cast<const LevelView*>(mainLayerOf(scene)) : nullptr;
            if (!level || !focus_.press(scene) || !level->snapshot().levelEnded)
                break;
            // Restart or exit was pressed: the fade it started must run.
            pausedByPlayer_ = false;
            updatePause();
            break;
        }
        case DesktopControl::options:
            openOptionsOverPause();
            break;
        default:
            break;
    }
}

void DesktopControls::openOptionsOverPause() {
    // Not while the window is away, nor over a pause the player did not ask for.
    if (!pausedByPlayer_ || windowBackground_ || !OptionsLayer::open())
        return;
    pauseOnReturn_ = true;
    pausedByPlayer_ = false;
    updatePause();
}

void DesktopControls::swipe(bool towardsRight) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    // To see what lies to the right, the finger pulls the page to the left.
    const float from = towardsRight ? 0.5f + swipeWidth / 2 : 0.5f - swipeWidth / 2;
    const float to = 1 - from;
    const float y = win.height * swipeHeight;
    hostInput::touchDown(swipeTouchId, view->pointsToPixels(engine::Point(win.width * from, y)));
    hostInput::touchMove(swipeTouchId, view->pointsToPixels(engine::Point(win.width * to, y)));
    hostInput::touchUp(swipeTouchId, view->pointsToPixels(engine::Point(win.width * to, y)));
}

void DesktopControls::dropFocus() {
    focus_.clear();
}

void DesktopControls::setWindowBackground(bool background) {
    windowBackground_ = background;
    updatePause();
}

void DesktopControls::updatePause() {
    const bool paused = pausedByPlayer_ || windowBackground_;
    if (paused == gamePaused_)
        return;
    engine::Application* application = engine::Application::sharedApplication();
    if (paused) {
        gamePaused_ = true;
        updateDriveKeys();
        if (application)
            application->applicationDidEnterBackground();
    } else {
        if (application)
            application->applicationWillEnterForeground();
        gamePaused_ = false;
        // The drive keys drive again; a HUD button focused while paused lets go.
        if (driving_)
            focus_.clear();
        updateDriveKeys();
    }
}
