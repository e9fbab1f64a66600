#pragma once

#include <memory>
#include <string>

#include "engine/Types.h"
#include "host/runner/KeyboardControls.h"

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
/// the real clock. It plays the phone's part: the mouse is a finger, the arrow keys (or A and
/// D) hold a finger on either half, Up and Down tilt the device along a ramp, Escape or Backspace
/// is the back key, and losing focus or minimising sends the game to the background.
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
    void setBackground(bool background);
    /// The surface changed size: the view's frame follows, its logical size stays.
    void followDrawableSize();
    engine::Point mousePixels(int x, int y) const;
    void takeKeyScreenshot();

    RunSession& session_;
    KeyboardControls keyboard_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    bool sdlStarted_ = false;
    bool vsync_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool rightKeys_[2] = {false, false};  ///< Right, D
    bool leftKeys_[2] = {false, false};   ///< Left, A
    bool screenshotAsked_ = false;
    int screenshotNumber_ = 0;
};
