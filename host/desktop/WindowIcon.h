#pragma once

struct SDL_Window;

/// Name of the window's icon among the assets.
inline constexpr const char* windowIconAsset = "morvalen_icon.png";

/// Gives `window` the game's icon from the asset folder. A missing or unreadable picture is
/// logged and leaves the window without one.
void setWindowIcon(SDL_Window* window);
