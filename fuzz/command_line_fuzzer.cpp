// The runner's command line from any bytes (arguments split at NUL): it is either refused
// with a reason or gives options whose every value is in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "host/runner/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const CommandLineResult result = parseCommandLine(args);
    if (!result.ok())
        return 0;
    const RunOptions& options = result.options;
    FUZZ_CHECK(options.widthPixels >= 1 && options.widthPixels <= 16384);
    FUZZ_CHECK(options.heightPixels >= 1 && options.heightPixels <= 16384);
    FUZZ_CHECK(!options.frames || (*options.frames >= 0 && *options.frames <= 1000000000));
    FUZZ_CHECK(options.level == 0 || (options.level >= 1 && options.level <= 50));
    FUZZ_CHECK(options.dumpLevel == 0 || (options.dumpLevel >= 1 && options.dumpLevel <= 50));
    for (const ScreenshotRequest& shot : options.screenshots)
        FUZZ_CHECK(!shot.path.empty() && shot.seconds >= 0 && shot.seconds <= 1e7);
    return 0;
}
