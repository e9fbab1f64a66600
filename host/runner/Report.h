#pragma once

#include <functional>
#include <string>

#include "host/runner/JsonWriter.h"

/// Writes one value (usually an object) for a named member of the report.
using ReportSection = std::function<void(JsonWriter&)>;

/// Adds a member to every report, after the built-in ones and in the order of registration;
/// registering a name again replaces its writer. `prepareRun` adds the game side's
/// (RunnerFeatures.h).
void registerReportSection(const std::string& name, ReportSection writer);

/// The report of a run as JSON: frames run, window size, the screen on show, host bridge and
/// audio calls, log lines, the session state and the profile, then the registered sections.
std::string buildReport(long long framesRun);

/// Writes `buildReport` to `path` (as `writeOutputFile` does), or to stdout for "-". False,
/// with a log line, when the file or stdout does not take all of it.
bool writeReport(const std::string& path, long long framesRun);
