#pragma once

/// The picture to load for `name` when it may carry words ("help.png", the result notices,
/// the menu's title and buttons, the splash, the signs, the garage's front and time cards):
/// on the phone `name` itself; on the desktop its variant in
/// the caption language ("help_zh.png" in Chinese), so no screen mixes two languages. A name
/// without variants comes back as it is. The result lives as long as the process.
const char* wordPicture(const char* name);
