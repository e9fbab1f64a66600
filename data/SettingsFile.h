#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One `key = value` line to put in the settings file, in `section` ("" above the first
/// header); an empty `value` with `remove` set takes the key's lines out instead.
struct SettingsChange {
    std::string_view section;
    std::string_view key;
    std::string value;
    bool remove = false;
};

/// `text` with `change` made: the key's last line in its section gets the new value (the
/// others stay as they were, since readers take the last), or a line is added at the end of
/// the section (above the first header for ""), the section's header too when there is none.
/// Removing takes out every line of the key in the section. Comments, unknown keys and lines
/// the game could not read stay as they are. Keys and sections match without regard to case.
std::string withSettingsChange(std::string_view text, const SettingsChange& change);

/// Makes `changes` in the settings file (`settingsFilePath`) and writes it back atomically
/// (temporary file, sync, rename), creating its folder when needed. A file that is there but
/// can not be read as settings (a folder, a device, too large) is left alone. False, logged,
/// when nothing could be written.
bool saveSettings(const std::vector<SettingsChange>& changes);
