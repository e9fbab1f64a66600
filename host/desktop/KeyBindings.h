#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a desktop key or gamepad button can do. The four drive controls drive in the game
/// scene and move the menu focus elsewhere; throttle and brake hold a finger on the right or
/// left half in the game scene only; watch plays the attempt just ended again on its result
/// screen.
enum class DesktopControl {
    right,
    left,
    up,
    down,
    throttle,
    brake,
    press,
    back,
    pause,
    watch,
    fullscreen,
    screenshot,
    options,
};
inline constexpr int desktopControlCount = 13;

/// What a binding's codes are: keys (SDL scancodes) or gamepad buttons (SDL's controller
/// buttons).
enum class BindingDevice { keyboard, pad };

/// Which keys (SDL scancodes), or gamepad buttons, give which control. It starts with the
/// defaults; the `[keys]` (or `[pad]`) section of the settings file gives a control others,
/// by SDL's names:
///     [keys]
///     right = Right, L
///     pause = Pause
///     [pad]
///     pause = start, guide
/// Giving a key to a control takes it from any other. Only the pad's defaults share a button
/// (A drives in a level and presses in menus).
class KeyBindings {
  public:
    explicit KeyBindings(BindingDevice device = BindingDevice::keyboard);

    /// Applies the `[keys]` (or `[pad]`) section of settings text. An unknown control or key name
    /// is logged with `sourceName` and its line and ignored; a line of unknown names only keeps the
    /// keys the control had, an empty value leaves it without keys.
    void apply(std::string_view settingsText, const std::string& sourceName);
    /// The defaults, then the settings file's section, when there is a file.
    static KeyBindings fromSettingsFile(BindingDevice device = BindingDevice::keyboard);

    /// Makes `scancode` the only key of `control`; returns the (first) control it was taken
    /// from, if another had it.
    std::optional<DesktopControl> assign(DesktopControl control, int scancode);
    /// The settings value that gives a control its keys now ("Right, D").
    std::string settingValue(DesktopControl control) const;

    /// The control `scancode` gives, if any.
    /// With a pad's shared button, the first control that has it.
    std::optional<DesktopControl> controlFor(int scancode) const;
    /// The scancodes of `control`, in the order they were given.
    const std::vector<int>& keys(DesktopControl control) const {
        return keys_[static_cast<int>(control)];
    }
    /// SDL's names of the keys of `control` joined by " / " ("Right / D"); empty without keys.
    std::string keyNames(DesktopControl control) const;
    /// The control's name in the settings file ("right").
    static const char* settingName(DesktopControl control);
    /// "keys" or "pad": the settings file's section of a device.
    static const char* settingsSection(BindingDevice device);
    /// "key" or "button", for log lines.
    static const char* codeWord(BindingDevice device);

  private:
    void bind(DesktopControl control, std::vector<int> scancodes);

    BindingDevice device_;
    std::array<std::vector<int>, desktopControlCount> keys_;
};
