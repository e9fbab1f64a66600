#pragma once

#include <functional>

#include "host/desktop/KeyBindings.h"
#include "menus/WindowOptions.h"

struct SDL_Window;

/// The window's part of the options screen: fullscreen, the keys and the pad's buttons. Every
/// change is kept in the settings file at once (`fullscreen`, `[keys]`, `[pad]`); the game sees
/// it through `windowOptions` while this is registered.
class DesktopOptions final : public WindowOptions {
  public:
    /// `keys` and `pad` must outlive this; `keysChanged` runs after every change of them.
    DesktopOptions(KeyBindings& keys, KeyBindings& pad, std::function<void()> keysChanged);
    ~DesktopOptions() override;
    DesktopOptions(const DesktopOptions&) = delete;
    DesktopOptions& operator=(const DesktopOptions&) = delete;

    /// The window to switch (not owned); null before it opens, after it closes and headless,
    /// where fullscreen is only a setting.
    void setWindow(SDL_Window* window);
    /// F11: the other of windowed and fullscreen, kept for the next start.
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    /// While a key is being chosen: takes a key press (Escape calls the choice off) and
    /// returns true, so the key does nothing else; false otherwise.
    bool takeKey(int scancode);
    /// The same for a pad's button (SDL's controller button).
    bool takePadButton(int button);

    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    int controlCount() const override { return desktopControlCount; }
    const char* controlName(int control) const override;
    std::string keyNames(int control) const override;
    std::string padNames(int control) const override;
    void chooseKey(int control) override;
    bool choosingKey() const override { return choosing_ >= 0; }
    int takenFrom() const override { return takenFrom_; }
    std::string chosenName() const override { return chosenName_; }
    void restoreDefaultKeys() override;
    int changes() const override { return changes_; }

  private:
    /// Gives the control being chosen `code` of `bindings` and saves what changed.
    void take(KeyBindings& bindings, BindingDevice device, int code);

    KeyBindings& bindings_;
    KeyBindings& pad_;
    std::function<void()> keysChanged_;
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;  ///< without a window
    int choosing_ = -1;        ///< the control waiting for its key
    int takenFrom_ = -1;
    std::string chosenName_;
    int changes_ = 0;
};
