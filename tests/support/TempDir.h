#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

/// A new, empty folder "/tmp/<prefix>-XXXXXX" for one test or run, removed with all it holds
/// when the object goes. When the system can not make it, the running test fails at once and
/// `made()` is false with an empty `path()`, so a caller that asserts on `made()` never writes
/// to a folder that is not there.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        std::error_code error;
        if (::mkdtemp(pattern.data()) && std::filesystem::is_directory(pattern, error)) {
            path_ = pattern;
        } else {
            ADD_FAILURE() << "can not make a folder " << pattern;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool made() const { return !path_.empty(); }
    /// The folder, without a trailing '/'.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
