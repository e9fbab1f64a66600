#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TempDir.h"

/// A private copy of the game's asset folder that a test may damage: the engine loads from it
/// while the copy lives, and the build's own folder comes back when it goes.
class AssetCopy {
  public:
    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    const std::string& dir() const { return dir_; }
    /// Names of the copied files that end with `suffix` (".png"), sorted.
    std::vector<std::string> names(const std::string& suffix) const;

    void remove(const std::string& name) const;
    /// Replaces the file with `bytes`.
    void write(const std::string& name, const std::string& bytes) const;
    /// Keeps the first `size` bytes of the file.
    void truncate(const std::string& name, size_t size) const;

  private:
    TempDir folder_{"morvalen-assets"};
    std::string dir_;  ///< empty when the folder could not be made
};
