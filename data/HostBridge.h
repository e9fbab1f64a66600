#pragma once

#include <memory>
#include <string>
#include <vector>

/// What the host does when the game asks for the banner or a web link: the Android host calls
/// its Java activity, the desktop host logs and opens a browser, headless runs do nothing.
class HostBridgeBackend {
  public:
    virtual ~HostBridgeBackend() = default;
    virtual void hideAD() = 0;
    virtual void showAD() = 0;
    /// `url` is a UTF-8 C string, never null.
    virtual void openURL(const char* url) = 0;
};

/// One call into the host, kept in order for tests and the runner's report.
struct HostBridgeCall {
    enum class Kind { hideAD, showAD, openURL };
    Kind kind;
    std::string url;      ///< for openURL
    long long frame = 0;  ///< the director's frame number when the call was made
};

/// Installs the back end the calls go to (owned); null leaves them recorded only.
void setHostBridgeBackend(std::unique_ptr<HostBridgeBackend> backend);

/// Hides the host's advertising banner.
void hideADJNI();
/// Shows the host's advertising banner.
void showADJNI();
/// Asks the host to open `url` (UTF-8) in its browser; null or empty is ignored.
void openURLJNI(const char* url);

/// Every call made so far, whichever back end handled it.
const std::vector<HostBridgeCall>& hostBridgeCalls();
/// Forgets the recorded calls (tests start clean).
void clearHostBridgeCalls();
