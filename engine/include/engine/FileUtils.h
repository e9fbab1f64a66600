#pragma once

#include <string>
#include <vector>

namespace engine {

/// Where assets and the player's private data live. Assets are found by bare file name.
class FileUtils {
  public:
    static FileUtils& shared();

    /// Folder searched for pictures, sounds, fonts and particle files; empty restores the
    /// build's default folder.
    void setAssetDirectory(const std::string& dir);
    const std::string& assetDirectory() const { return assetDir_; }
    /// Full path of an asset, or empty when no such file exists. `name` is a bare file name,
    /// maybe below a subfolder ("fonts/Moire.ttf"); a name that is absolute or has an empty,
    /// "." or ".." part could leave the asset folder and is refused with a log line.
    std::string fullPathForFilename(const std::string& name) const;
    /// Whole file contents; false when it cannot be read.
    bool readFile(const std::string& path, std::vector<unsigned char>& out) const;
    /// Replaces `path` with `size` bytes so that a reader (or a restart after a crash) sees
    /// either the old or the new contents, never a mix: writes `path`.tmp, syncs it and
    /// renames it over `path`. False, with `path` untouched, when any step fails.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size) const;

    /// The app's private data folder, created (mode 0700) when missing; a folder that cannot be
    /// created is logged and the path returned anyway, so the caller's open fails cleanly. Defaults
    /// to $XDG_DATA_HOME/morvalen/ (or ~/.local/share/morvalen/); always ends with '/'.
    std::string writablePath();
    /// Overrides the private data folder (the runner's --data-dir); empty restores the default.
    void setWritablePath(const std::string& dir);

  private:
    std::string assetDir_;
    std::string writableDir_;
};

}  // namespace engine
