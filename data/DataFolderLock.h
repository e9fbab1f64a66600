#pragma once

#include <string>

/// An advisory lock (flock) on the data folder, so that two copies of the game on one folder
/// do not overwrite each other's saves: the first copy holds it for as long as it lives, a
/// second finds it taken and saves nothing. A folder where no lock file can be made (read
/// only, missing) counts as free: its saves fail on their own and say so.
class DataFolderLock {
  public:
    /// Name of the lock file inside the folder.
    static constexpr const char* fileName = "lock";

    /// Tries once, without waiting, to lock `folder` (ending in '/').
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// True when another process holds the folder.
    bool takenByAnother() const { return takenByAnother_; }

  private:
    int fd_ = -1;
    bool takenByAnother_ = false;
};
