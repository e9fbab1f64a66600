#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

/// A new, empty folder "/tmp/<prefix>-XXXXXX" for one test, benchmark or fuzzer, removed with
/// all it holds when the object goes. When the system can not make it, a line on stderr says
/// so and `made()` is false with an empty `path()`: callers check `made()` (tests assert on
/// it) before they write anything, so nothing lands in the working folder instead.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        std::error_code error;
        if (::mkdtemp(pattern.data()) && std::filesystem::is_directory(pattern, error)) {
            path_ = pattern;
        } else {
            std::fprintf(stderr, "can not make a folder %s\n", pattern.c_str());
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
