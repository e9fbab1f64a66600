/*
 * Reads the command line, prepares the run and hands it to the headless or the desktop host, whose
 * result is the exit code. Bad arguments return 2, while help and version return 0 before anything
 * is prepared.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameVersion.h"
#include "host/desktop/DesktopHost.h"
#include "host/headless/HeadlessHost.h"
#include "host/runner/CommandLine.h"
#include "host/runner/RunSession.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "morvalen: %s\n", parsed.error.c_str());
        return 2;
    }
    const RunOptions& options = parsed.options;
    if (options.help) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", gameVersion());
        return 0;
    }

    // Has to live until the host's run returns, since the host works on its session.
    RunPreparation preparation = prepareRun(options);
    if (!preparation.session)
        return preparation.exitCode;
    if (options.headless)
        return HeadlessHost(*preparation.session).run();
    return DesktopHost(*preparation.session).run();
}
