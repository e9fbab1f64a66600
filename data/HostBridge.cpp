/*
 * Passes banner and link requests from the game to an installed back end and records them with the
 * frame number. Calls and back end share one state object, so requests made with no back end are
 * still recorded.
 */
#include "data/HostBridge.h"

#include "engine/FrameCounter.h"
#include "engine/KeptRecords.h"

namespace {

struct BridgeState {
    std::unique_ptr<HostBridgeBackend> backend;
    std::vector<HostBridgeCall> calls;
};

BridgeState& state() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static BridgeState s;
    return s;
}

void record(HostBridgeCall::Kind kind, const char* url) {
    // A null `url` becomes "", since a `std::string` must not be built from null.
    engine::keepRecord(state().calls, HostBridgeCall{kind, url ? url : "", engine::frameNumber()});
}

}  // namespace

void setHostBridgeBackend(std::unique_ptr<HostBridgeBackend> backend) {
    state().backend = std::move(backend);
}

void hideADJNI() {
    record(HostBridgeCall::Kind::hideAD, nullptr);
    if (state().backend)
        state().backend->hideAD();
}

void showADJNI() {
    record(HostBridgeCall::Kind::showAD, nullptr);
    if (state().backend)
        state().backend->showAD();
}

void openURLJNI(const char* url) {
    // An empty link is one no setting gave: there is nothing to open.
    if (!url || url[0] == '\0')
        return;
    record(HostBridgeCall::Kind::openURL, url);
    if (state().backend)
        state().backend->openURL(url);
}

const std::vector<HostBridgeCall>& hostBridgeCalls() {
    return state().calls;
}

void clearHostBridgeCalls() {
    state().calls.clear();
}
