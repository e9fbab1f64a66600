#include "host/desktop/DesktopHostBridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "data/LinkSettings.h"
#include "engine/Log.h"

extern char** environ;

DesktopHostBridge::~DesktopHostBridge() {
    // A browser may keep its opener waiting; the process exit takes care of those.
    reapOpeners();
}

void DesktopHostBridge::hideAD() {
    if (banner_)
        engine::log("host: banner hidden");
}

void DesktopHostBridge::showAD() {
    if (banner_)
        engine::log("host: banner shown");
}

void DesktopHostBridge::openURL(const char* url) {
    reapOpeners();
    // The link goes to another program: anything but a plain web link (file:, javascript:,
    // an option-like "-...") could make it do something else than show a page.
    if (!isAcceptedLinkUrl(url)) {
        engine::log("host: refused to open '%s': not an http or https link", url);
        return;
    }
    std::string link = url;
    char* argv[] = {opener_.data(), link.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::log("host: can not start %s (%s)", opener_.c_str(), std::strerror(error));
        return;
    }
    running_.push_back(pid);
    engine::log("host: opening %s", url);
}

void DesktopHostBridge::reapOpeners() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        pid_t result = waitpid(pid, &status, WNOHANG);
        return result == pid || (result < 0 && errno != EINTR);
    });
}

void DesktopHostBridge::waitForOpeners() {
    for (pid_t pid : running_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}
