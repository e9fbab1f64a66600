#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "data/HostBridge.h"

/// The desktop's banner and browser: there is no banner, so showing and hiding it are log
/// lines when `banner` is set and nothing otherwise; links open in the user's browser through
/// `opener` ("xdg-open"), started directly with the link as its one argument (no shell). Only
/// http:// and https:// links are opened.
class DesktopHostBridge final : public HostBridgeBackend {
  public:
    explicit DesktopHostBridge(std::string opener = "xdg-open", bool banner = true)
        : opener_(std::move(opener)), banner_(banner) {}
    ~DesktopHostBridge() override;

    void hideAD() override;
    void showAD() override;
    void openURL(const char* url) override;

    /// Waits until every opener started so far has exited (tests).
    void waitForOpeners();

  private:
    /// Collects openers that have exited, so none is left a zombie.
    void reapOpeners();

    std::string opener_;
    bool banner_;
    std::vector<pid_t> running_;
};
