/*
 * Finds the asset folder from the executable's own path, trying the installed layout first and
 * then a pointer file beside the executable. A missing folder, an unreadable pointer file or an
 * empty path gives an empty string, so callers test for that.
 */
#include "host/runner/AssetLocation.h"

#include <filesystem>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

std::string assetDirectoryBeside(const std::string& executablePath) {
    if (executablePath.empty())
        return {};
    const fs::path folder = fs::path(executablePath).parent_path();
    std::error_code error;
    const fs::path installed = folder / installedAssetsFromExecutable;
    // With an error code given, a failed lookup is false rather than an exception. The result is
    // tidied as text: P/games/../share/games/morvalen becomes P/share/games/morvalen.
    if (fs::is_directory(installed, error))
        return installed.lexically_normal().string();

    // Read with the engine's plain file read rather than a stream: a file stream's locale alone
    // would make the process several hundred kilobytes larger for one line.
    char bytes[4096];
    const engine::RegularFileRead read =
        engine::FileUtils::readRegularFile((folder / assetPointerFileName).string(),
                                           reinterpret_cast<unsigned char*>(bytes), sizeof bytes);
    if (!read.ok())
        return {};
    std::string line(bytes, read.size);
    // Without a newline, find gives npos and the whole text is kept.
    line = line.substr(0, line.find('\n'));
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
