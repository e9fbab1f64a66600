/*
 * Both lookups answer failure with an empty string, and file system errors go into an error_code
 * instead of being thrown.
 */
#include "host/runner/AssetLocation.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string assetDirectoryBeside(const std::string& executablePath) {
    // An empty path has an empty parent, so the lookups below would search the working directory.
    if (executablePath.empty())
        return {};
    const fs::path folder = fs::path(executablePath).parent_path();
    std::error_code error;
    const fs::path installed = folder / installedAssetsFromExecutable;
    if (fs::is_directory(installed, error))
        return installed.lexically_normal().string();

    std::ifstream pointer(folder / assetPointerFileName);
    std::string line;
    if (!pointer || !std::getline(pointer, line))
        return {};
    // A pointer file with CRLF endings leaves '\r' on the line, which would become part of the
    // folder name.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    if (line.empty())
        return {};
    const fs::path named = fs::path(line).is_absolute() ? fs::path(line) : folder / line;
    return fs::is_directory(named, error) ? named.lexically_normal().string() : std::string();
}

std::string runningExecutablePath() {
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
