#pragma once

#include <string>
#include <vector>

#include "host/runner/RunOptions.h"

/// The outcome of reading the command line: the options, or a one-line error.
struct CommandLineResult {
    RunOptions options;
    /// Empty on success; otherwise what was wrong, e.g. "unknown flag '--fast'".
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name. Values follow their flag ("--size 800x480")
/// or are joined to it with '=' ("--size=800x480").
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

/// The `--help` text: a usage line, then one line for every flag.
std::string commandLineHelp();
