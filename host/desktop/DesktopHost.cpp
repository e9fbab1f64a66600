#include "host/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "app/SurfaceEntry.h"
#include "data/DesktopSettings.h"
#include "data/Edition.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "data/LinkSettings.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLRendererFactory.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#ifdef MORVALEN_SDL_AUDIO
#include "engine/SdlMixerAudio.h"
#endif
#include "host/desktop/DesktopHostBridge.h"
#include "host/desktop/WindowIcon.h"
#include "host/runner/HostInput.h"
#include "host/runner/RunSession.h"

namespace {

/// A frame never advances the game more than this, so a stall (a debugger, a dragged window)
/// does not make physics jump.
constexpr double maxFrameSeconds = 0.25;
/// How long the notice of skipped settings lines stays, seconds.
constexpr double settingsNoticeSeconds = 6;
/// How long the notice that another copy holds the data folder stays, seconds.
constexpr double folderNoticeSeconds = 6;

}  // namespace

DesktopHost::DesktopHost(RunSession& session)
    : session_(session),
      bindings_(KeyBindings::fromSettingsFile()),
      padBindings_(KeyBindings::fromSettingsFile(BindingDevice::pad)),
      options_(bindings_, padBindings_, [this] { followKeyBindings(); }),
      gamepad_(controls_, TiltRamp().limit, padBindings_) {}

// After a finished run this is a second close(): the null checks and sdlStarted_ make it pass over
// what is already gone.
DesktopHost::~DesktopHost() {
    close();
}

bool DesktopHost::open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        engine::logFailure("desktop: can not start SDL video (%s)", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Without pads the game plays on; it says so once.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log("desktop: no gamepads (%s)", SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const RunOptions& options = session_.options();
    const bool fullscreen = options.fullscreen.value_or(desktopSettings().fullscreen);
    window_ = SDL_CreateWindow("Morvalen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.widthPixels, options.heightPixels,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        engine::logFailure("desktop: can not open a window (%s)", SDL_GetError());
        return false;
    }
    options_.setWindow(window_);
    if (fullscreen)
        engine::log("desktop: the window opens fullscreen");
    setWindowIcon(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        engine::logFailure("desktop: can not create a GL context (%s)", SDL_GetError());
        return false;
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    renderer_ = engine::createGLRenderer();
#ifdef MORVALEN_SDL_AUDIO
    engine::AudioEngine::shared().setBackend(engine::createSdlMixerAudioBackend());
#endif
    setHostBridgeBackend(std::make_unique<DesktopHostBridge>("xdg-open", advertisingShown()));
    return true;
}

void DesktopHost::close() {
    gamepad_.closeAll();
    dropOwnNodes();
    engine::Director::sharedDirector()->setRenderer(nullptr);
    // The renderer deletes its GL objects, so it goes while the context lives; the audio back
    // end closes its device before SDL goes.
    renderer_.reset();
    engine::AudioEngine::shared().setBackend(nullptr);
    setHostBridgeBackend(nullptr);
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    options_.setWindow(nullptr);
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

int DesktopHost::run() {
    if (!open()) {
        close();
        return 1;
    }
    engine::Director* director = engine::Director::sharedDirector();
    director->setRenderer(renderer_.get());
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    surfaceInit(width, height);
    // The host's own captions, drawn over every screen.
    engine::Node* overlay = engine::Node::create();
    director->setOverlay(overlay);
    overlay_ = overlay;
    pauseCaption_.emplace(OverlayCaption::pause()).attach(overlay);
    watchCaption_.emplace(OverlayCaption::watching(bindings_)).attach(overlay);
    focusFrame_.emplace().attach(overlay);
    helpCaption_.emplace(HelpCaption::textFor(bindings_));
    // Read now, so a bad link line is counted with the others before the notice is made.
    linkBaseUrl();
    if (const SettingsLinesIgnored ignored = settingsLinesIgnored(); ignored.count > 0) {
        settingsNotice_.emplace(OverlayCaption::settingsNotice(ignored)).attach(overlay);
        settingsNotice_->setShown(true);
        settingsNoticeLeft_ = settingsNoticeSeconds;
    }
    session_.started();
    // A second copy on one folder saves nothing; the player should know before playing.
    if (!GameState::sharedGameState()->ownsDataFolder()) {
        folderCaption_.emplace(OverlayCaption::folderInUse()).attach(overlay);
        folderCaption_->setShown(true);
    }

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameClock frameClock;
    double time = 0;
    long long frame = 0;
    while (!quit_ && !session_.done(frame)) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        if (quit_)
            break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = frameClock.step(
            std::min(static_cast<double>(now - last) / ticksPerSecond, maxFrameSeconds));
        last = now;
        controls_.beforeFrame(dt);
        if (controls_.gamePaused() && !pauseCaption_->isShown())
            pauseCaption_->placeClearOf(director->getRunningScene());
        pauseCaption_->setShown(controls_.gamePaused());
        watchCaption_->setShown(controls_.watching());
        if (settingsNotice_ && settingsNoticeLeft_ > 0) {
            settingsNoticeLeft_ -= dt;
            settingsNotice_->setShown(settingsNoticeLeft_ > 0);
        }
        focusFrame_->follow(controls_.focus().focused());
        helpCaption_->update();
        if (folderCaption_ && time >= folderNoticeSeconds)
            folderCaption_->setShown(false);
        session_.beforeFrame(frame, time);
        director->mainLoop(controls_.frameTime().value_or(session_.frameTime(dt)));
        // Screenshots read the back buffer, so they come before the swap.
        session_.afterFrame(time, renderer_.get());
        if (screenshotAsked_)
            takeKeyScreenshot();
        SDL_GL_SwapWindow(window_);
        time += dt;
        ++frame;

        // Without vsync, or in the background where the swap may not wait, keep to the frame
        // rate.
        if (!vsync_ || controls_.gamePaused()) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            const double rest = director->getAnimationInterval() - spent;
            if (rest > 0)
                SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    dropOwnNodes();
    const int exitCode = session_.finish(frame);
    close();
    return exitCode;
}

void DesktopHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A watched attempt takes no input of the player's.
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_ && !controls_.watching()) {
                mouseDown_ = true;
                controls_.dropFocus();
                hostInput::touchDown(RunSession::scriptTouchId,
                                     mousePixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                hostInput::touchMove(RunSession::scriptTouchId,
                                     mousePixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                hostInput::touchUp(RunSession::scriptTouchId,
                                   mousePixels(event.button.x, event.button.y));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // The options wait for a key: a pad's button may be it.
            if (!options_.takePadButton(event.cbutton.button))
                gamepad_.handle(event);
            break;
        default:
            gamepad_.handle(event);
            break;
    }
}

void DesktopHost::handleKey(const SDL_KeyboardEvent& key, bool down) {
    const int scancode = key.keysym.scancode;
    if (scancode < 0 || scancode >= static_cast<int>(keysDown_.size()))
        return;
    const std::optional<DesktopControl> control = bindings_.controlFor(scancode);
    if (key.repeat) {
        if (control && down)
            controls_.repeat(*control);
        return;
    }
    keysDown_[scancode] = down;
    // The options wait for a key: it becomes the control's and does nothing else.
    if (down && options_.takeKey(scancode))
        return;
    if (!control)
        return;
    switch (*control) {
        case DesktopControl::fullscreen:
            if (down)
                options_.toggleFullscreen();
            break;
        case DesktopControl::screenshot:
            screenshotAsked_ = screenshotAsked_ || down;
            break;
        default: {
            // Held while any of its keys is, so letting go of D while Right is down drives on.
            bool held = false;
            for (int other : bindings_.keys(*control))
                held = held || keysDown_[other];
            controls_.hold(*control, ControlSource::keyboard, held);
            break;
        }
    }
}

// Minimising can bring both events of a pair. That does no harm, as setWindowBackground() takes a
// state and an unchanged one has no effect.
void DesktopHost::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            controls_.setWindowBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            controls_.setWindowBackground(false);
            break;
        // Comes for resizes by the user and by the program, so switching to fullscreen is covered
        // too.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            followDrawableSize();
            break;
        default:
            break;
    }
}

void DesktopHost::followDrawableSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // With no area there is nothing to scale to, so the view keeps its last frame size.
    if (width <= 0 || height <= 0)
        return;
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    // Screens were laid out in the logical size of the first surface; pin it, so a view that
    // had one point per pixel keeps its points and only the scaling changes.
    const engine::Size design = view->getDesignResolutionSize();
    view->setDesignResolutionSize(design.width, design.height);
    // A window can take any shape; the screens keep theirs, with bars beside them.
    view->setKeepAspect(true);
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// Scales each axis by drawable over window: in a window 800 units wide with 1600 pixels, x = 100
// becomes 200. The max() keeps a zero window size from dividing.
engine::Point DesktopHost::mousePixels(int x, int y) const {
    // Mouse positions are in window units, which may differ from the drawable's pixels.
    int windowWidth = 1, windowHeight = 1, width = 1, height = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return engine::Point(static_cast<float>(x) * width / std::max(windowWidth, 1),
                         static_cast<float>(y) * height / std::max(windowHeight, 1));
}

void DesktopHost::followKeyBindings() {
    helpCaption_.reset();
    helpCaption_.emplace(HelpCaption::textFor(bindings_));
    if (!overlay_)
        return;
    watchCaption_.reset();
    watchCaption_.emplace(OverlayCaption::watching(bindings_)).attach(overlay_);
}

void DesktopHost::dropOwnNodes() {
    controls_.dropFocus();
    engine::Director::sharedDirector()->setOverlay(nullptr);
    overlay_ = nullptr;
    pauseCaption_.reset();
    watchCaption_.reset();
    settingsNotice_.reset();
    focusFrame_.reset();
    helpCaption_.reset();
    folderCaption_.reset();
}

void DesktopHost::takeKeyScreenshot() {
    // Cleared before the attempt, so a failed write is not tried again on the next frame.
    screenshotAsked_ = false;
    std::string path;
    std::error_code error;
    // Numbered on from what the folder already holds, so earlier pictures stay.
    do {
        // With numbers 1 and 2 on disk, the first picture becomes 3, and the counter goes on from
        // there. If the check itself fails, exists() returns false and the loop ends with the
        // current name.
        path = "morvalen-screenshot-" + std::to_string(++screenshotNumber_) + ".png";
    } while (std::filesystem::exists(path, error));
    if (renderer_->saveScreenshot(path)) {
        engine::log("screenshot %s", path.c_str());
    } else {
        engine::log("can not write screenshot %s", path.c_str());
    }
}
