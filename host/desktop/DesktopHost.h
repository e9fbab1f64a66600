#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <string>

#include "engine/Types.h"
#include "host/desktop/DesktopControls.h"
#include "host/desktop/FocusFrame.h"
#include "host/desktop/FrameClock.h"
#include "host/desktop/GamepadInput.h"
#include "host/desktop/HelpCaption.h"
#include "host/desktop/KeyBindings.h"
#include "host/desktop/OverlayCaption.h"

namespace engine {
class Renderer;
}
class RunSession;
struct SDL_KeyboardEvent;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;
typedef void* SDL_GLContext;

/// Runs the game in a resizable SDL2 window with OpenGL and SDL_mixer sound, at the speed of
/// the real clock. It plays the phone's part: the mouse is a finger; keys (remappable in the
/// settings file's `[keys]`) and gamepads drive, tilt, move a focus over the menus' buttons,
/// press the back key, pause and watch an attempt again from its result screen; losing focus
/// or minimising sends the game to the background.
class DesktopHost {
  public:
    explicit DesktopHost(RunSession& session);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// The whole run; returns the exit code (1 when no window can be opened).
    int run();

  private:
    bool open();
    void close();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleWindow(const SDL_WindowEvent& window);
    /// The surface changed size: the view's frame follows, its logical size stays.
    void followDrawableSize();
    engine::Point mousePixels(int x, int y) const;
    void takeKeyScreenshot();
    /// Lets go of the host's own nodes while the renderer can still free their pictures.
    void dropOwnNodes();

    RunSession& session_;
    KeyBindings bindings_;
    DesktopControls controls_;
    GamepadInput gamepad_;
    // The host's own nodes; they go before the scenes and the renderer do.
    std::optional<OverlayCaption> pauseCaption_;
    std::optional<OverlayCaption> watchCaption_;
    /// Says for a few seconds after the start that the settings file had lines it skipped.
    std::optional<OverlayCaption> settingsNotice_;
    double settingsNoticeLeft_ = 0;  ///< seconds
    std::optional<FocusFrame> focusFrame_;
    std::optional<HelpCaption> helpCaption_;
    std::optional<OverlayCaption> folderCaption_;  ///< while another copy holds the folder
    std::bitset<512> keysDown_;                    ///< by SDL scancode
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    bool sdlStarted_ = false;
    bool vsync_ = false;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool screenshotAsked_ = false;
    int screenshotNumber_ = 0;
};
