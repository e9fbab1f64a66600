#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

#include "TempDir.h"

/// Points $XDG_CONFIG_HOME at a new empty folder for one test, so the settings file it reads
/// and writes is its own, and puts the old value back when it goes.
class TempConfigHome {
  public:
    TempConfigHome() {
        if (const char* before = std::getenv("XDG_CONFIG_HOME"))
            before_ = before;
        if (folder_.made())
            setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    }
    ~TempConfigHome() {
        if (before_) {
            setenv("XDG_CONFIG_HOME", before_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;

    bool made() const { return folder_.made(); }
    const std::string& path() const { return folder_.path(); }

  private:
    TempDir folder_{"morvalen-config"};
    std::optional<std::string> before_;
};
