/*
 * Finds the player's level files, sorting and cutting the paths first so that only the files shown
 * are parsed for their names.
 */
#include "levels/UserLevels.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/FileUtils.h"
#include "levels/LevelFile.h"

std::string userLevels::folder() {
    return engine::FileUtils::shared().writablePath() + "levels/";
}

std::vector<userLevels::Entry> userLevels::list() {
    std::vector<std::string> paths;
    std::error_code error;
    // With the error code a missing folder ends the loop instead of throwing.
    for (std::filesystem::directory_iterator it(folder(), error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".txt")
            paths.push_back(path.string());
    }
    // Directory order is unspecified; sorting first makes the cut repeatable.
    std::sort(paths.begin(), paths.end());
    if (paths.size() > static_cast<std::size_t>(shown))
        paths.resize(shown);
    std::vector<Entry> entries;
    for (const std::string& path : paths) {
        LevelFileRead read = readLevelFile(path);
        entries.push_back({path, read.level ? std::string(read.level->data().name) : ""});
    }
    return entries;
}
