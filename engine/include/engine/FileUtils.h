#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// What `FileUtils::readRegularFile` found.
struct RegularFileRead {
    size_t size = 0;          ///< bytes read into the buffer
    int error = 0;            ///< errno that stopped the read (ENOENT: no such file); 0 if none
    bool notRegular = false;  ///< the path names a folder, FIFO, device or socket
    bool shortRead = false;   ///< fewer bytes arrived than the file holds (up to the capacity)
    bool ok() const { return error == 0 && !notRegular && !shortRead; }
};

/// Where assets and the player's private data live. Assets are found by bare file name.
class FileUtils {
  public:
    static FileUtils& shared();

    /// Folder searched for pictures, sounds, fonts and particle files; empty restores the
    /// default folder.
    void setAssetDirectory(const std::string& dir);
    /// The folder used until `setAssetDirectory` names another: the working folder (".")
    /// unless a host or a build-tree program sets it. Also makes it the current folder.
    void setDefaultAssetDirectory(const std::string& dir);
    const std::string& assetDirectory() const { return assetDir_; }
    /// Full path of an asset, or empty when no such file exists. `name` is a bare file name,
    /// maybe below a subfolder ("fonts/Moire.ttf"); a name that is absolute or has an empty,
    /// "." or ".." part could leave the asset folder and is refused with a log line.
    std::string fullPathForFilename(const std::string& name) const;
    /// Whole file contents; false when it cannot be read.
    bool readFile(const std::string& path, std::vector<unsigned char>& out) const;
    /// Reads up to `capacity` bytes of `path`, but only from a regular file: a FIFO or device
    /// is never read, so outside files can not make the caller wait. Safe on any thread.
    static RegularFileRead readRegularFile(const std::string& path, unsigned char* buffer,
                                           size_t capacity);
    /// The same into `out`, which gets as many bytes as the file holds, at most `limit`: memory
    /// for the file, not for the largest file allowed.
    static RegularFileRead readRegularFile(const std::string& path, std::vector<unsigned char>& out,
                                           size_t limit);
    /// Replaces `path` with `size` bytes so that a reader (or a restart after a crash) sees
    /// either the old or the new contents, never a mix: writes a new uniquely named temporary
    /// file beside it (owner-only, or the old file's mode), syncs it, renames it over `path`
    /// and syncs the folder. False, with `path` untouched and errno set, when a step fails.
    /// Safe on any thread.
    static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
    /// Removes temporary files that an interrupted `writeFileAtomically` of `path` left and
    /// that are older than a minute (younger ones may belong to a write still going on).
    static void removeStaleTemporaries(const std::string& path);
    /// The same for every file of `folder` (ending in '/'): removes the temporary files of
    /// any name that `writeFileAtomically` left there, once older than a minute.
    static void removeStaleTemporariesIn(const std::string& folder);
    /// Test seam for slow storage: the sync `writeFileAtomically` calls for the file and the
    /// folder. Null restores fsync.
    using SyncFunction = int (*)(int fd);
    static void setSyncFunction(SyncFunction sync);
    /// mkdir -p (mode 0700); true when the folder exists afterwards. Safe on any thread.
    static bool createFolders(const std::string& dir);

    /// The app's private data folder, created (mode 0700) when missing; a folder that cannot be
    /// created is logged and the path returned anyway, so the caller's open fails cleanly. Defaults
    /// to $XDG_DATA_HOME/morvalen/ (or ~/.local/share/morvalen/); always ends with '/'.
    std::string writablePath();
    /// Overrides the private data folder (the runner's --data-dir); empty restores the default.
    void setWritablePath(const std::string& dir);

  private:
    std::string defaultAssetDir_ = ".";
    std::string assetDir_ = ".";
    std::string writableDir_;
};

}  // namespace engine
