#pragma once

#include "data/HostBridge.h"

/// Java classes and methods the Android host provides for the banner and links.
namespace javaHost {
/// The app's own activity, with static hideAD() and showAD().
constexpr const char* activityClass = "com/quillmoor/morvalen/morvalen";
/// The engine's activity, with static openURL(String).
constexpr const char* engineActivityClass = "com/quillmoor/morvalen/engine/EngineActivity";
}  // namespace javaHost

/// Banner and link calls as static Java methods of the host's activities; a host without one
/// of them just does not get that call.
class JniHostBridge final : public HostBridgeBackend {
  public:
    void hideAD() override;
    void showAD() override;
    void openURL(const char* url) override;
};
