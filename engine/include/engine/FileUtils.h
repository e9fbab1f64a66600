#pragma once

#include <string>
#include <vector>

namespace engine {

/// Where assets and the player's private data live. Assets are found by bare file name.
class FileUtils {
public:
    static FileUtils& shared();

    /// Folder searched for pictures, sounds, fonts and particle files.
    void setAssetDirectory(const std::string& dir);
    const std::string& assetDirectory() const { return assetDir_; }
    /// Full path of an asset, or empty when no such file exists.
    std::string fullPathForFilename(const std::string& name) const;
    /// Whole file contents; false when it cannot be read.
    bool readFile(const std::string& path, std::vector<unsigned char>& out) const;

    /// The app's private data folder, created when missing. Defaults to
    /// $XDG_DATA_HOME/morvalen/ (or ~/.local/share/morvalen/); always ends with '/'.
    std::string writablePath();
    /// Overrides the private data folder (the runner's --data-dir).
    void setWritablePath(const std::string& dir);

private:
    std::string assetDir_;
    std::string writableDir_;
};

}  // namespace engine
