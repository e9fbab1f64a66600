/*
 * The tests run from strongest to weakest, so --verbose wins over --quiet, and a variable other
 * than "1" or "0" counts as unset.
 */
#include "host/runner/LogEcho.h"

#include <string_view>

bool logEchoWanted(const RunOptions& options, const char* morvalenLog) {
    if (options.verbose)
        return true;
    if (options.quiet)
        return false;
    const std::string_view variable = morvalenLog ? morvalenLog : "";
    if (variable == "1")
        return true;
    if (variable == "0")
        return false;
    return options.headless;
}
