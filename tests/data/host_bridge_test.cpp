/*
 * Calls the host functions and compares what the installed backend receives with the record the
 * bridge keeps of kind, URL and frame. Backend, record and frame number outlive a test, so this
 * one clears the record first and puts all three back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/HostBridge.h"
#include "engine/FrameCounter.h"

namespace {

class ListBackend final : public HostBridgeBackend {
  public:
    explicit ListBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void hideAD() override { calls_.push_back("hideAD"); }
    void showAD() override { calls_.push_back("showAD"); }
    void openURL(const char* url) override { calls_.push_back(std::string("openURL ") + url); }

  private:
    // The bridge takes ownership of the backend, so the calls are kept in the test's vector, which
    // must outlive it.
    std::vector<std::string>& calls_;
};

TEST(HostBridge, CallsReachTheBackendAndAreRecordedInOrder) {
    std::vector<std::string> received;
    setHostBridgeBackend(std::make_unique<ListBackend>(received));
    clearHostBridgeCalls();
    engine::setFrameNumber(12);
    hideADJNI();
    engine::setFrameNumber(13);
    openURLJNI("https://links.example/more?x=1");
    openURLJNI(nullptr);
    openURLJNI("");  // no link base URL set
    showADJNI();
    setHostBridgeBackend(nullptr);
    showADJNI();  // recorded only

    EXPECT_EQ(received, (std::vector<std::string>{
                            "hideAD", "openURL https://links.example/more?x=1", "showAD"}));
    const std::vector<HostBridgeCall>& calls = hostBridgeCalls();
    // Six calls leave four entries: the null and the empty URL are neither passed on nor recorded,
    // while the last showAD is recorded without a backend.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, HostBridgeCall::Kind::hideAD);
    EXPECT_EQ(calls[0].frame, 12);
    EXPECT_EQ(calls[1].kind, HostBridgeCall::Kind::openURL);
    EXPECT_EQ(calls[1].url, "https://links.example/more?x=1");
    EXPECT_EQ(calls[1].frame, 13);
    EXPECT_EQ(calls[3].kind, HostBridgeCall::Kind::showAD);
    clearHostBridgeCalls();
    engine::setFrameNumber(0);
}

}  // namespace
