#pragma once

/// Whether the desktop shows the game's advertising (the more-games strip and buttons, the
/// rate and share links, the host's banner), as the settings file's `ads` key says (on/off,
/// true/false, yes/no, 1/0); off when the file or the key is missing. A bad value is logged
/// and skipped.
bool adsSetting();
