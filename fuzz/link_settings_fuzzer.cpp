// The settings reader over any text: whatever it returns is a URL the game may hand to the
// browser, taken whole from one line of the input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/LinkSettings.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkSettingsText(text, "fuzz.ini");
    const std::optional<std::string> url = parseLinkBaseUrl(text, "fuzz.ini");
    if (url) {
        FUZZ_CHECK(isAcceptedLinkUrl(*url));
        FUZZ_CHECK(url->size() <= maxSettingsLineLength);
        FUZZ_CHECK(url->find('\n') == std::string::npos);
        FUZZ_CHECK(text.find(*url) != std::string_view::npos);
    }
    // Every accepted URL starts with its scheme and has a host.
    if (isAcceptedLinkUrl(text)) {
        FUZZ_CHECK(text.size() > 7);
        FUZZ_CHECK(text.find(' ') == std::string_view::npos);
    }
    engine::clearLog();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogEcho(false);
    return 0;
}
