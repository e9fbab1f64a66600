#pragma once

#include <string>
#include <vector>

/// The player's own level files: the "*.txt" files of the data folder's "levels/" (on the
/// desktop `$XDG_DATA_HOME/morvalen/levels/`), which level select shows as a chapter of their
/// own.
namespace userLevels {
/// Boards on the chapter; files past these (by name) are not shown.
constexpr int shown = 10;

/// The data folder's "levels/".
std::string folder();

/// One file of the folder: its path and the level's name, or empty when it can not be read
/// (level select still shows it, and says why when it is chosen).
struct Entry {
    std::string path;
    std::string name;
};

/// The first `shown` level files of the folder by file name; empty when there is no folder.
std::vector<Entry> list();
}  // namespace userLevels
