// The run-script reader over any text: a script it accepts is in time order with every value
// in range; one it refuses names a line and a reason and keeps no events.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "host/runner/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParseResult result = parseScript(text);
    if (!result.ok()) {
        FUZZ_CHECK(result.errorLine >= 1);
        FUZZ_CHECK(!result.error.empty());
        FUZZ_CHECK(result.events.empty());
        return 0;
    }
    FUZZ_CHECK(result.error.empty());
    double lastSeconds = 0;
    int lastLine = 0;
    for (const ScriptEvent& event : result.events) {
        FUZZ_CHECK(std::isfinite(event.seconds) && event.seconds >= lastSeconds);
        FUZZ_CHECK(std::isfinite(event.x) && std::isfinite(event.y));
        FUZZ_CHECK(event.line > lastLine);
        // The runner turns every time into a frame number.
        FUZZ_CHECK(frameForSeconds(event.seconds) >= 0);
        lastSeconds = event.seconds;
        lastLine = event.line;
    }
    return 0;
}
