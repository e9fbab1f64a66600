#pragma once

#include <string>
#include <vector>

namespace engine {

/// Writes one printf-style line to the platform log (stderr on the desktop) and keeps it
/// for tests and the runner's report.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Like `log`, for a failure that ends or fails the run (no window, no report written): it
/// reaches stderr even while echoing is off.
void logFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The lines logged so far (the most recent few thousand), in order, without trailing
/// newlines.
const std::vector<std::string>& logLines();
/// Forgets the kept lines (tests start clean).
void clearLog();
/// True when some kept line equals `line` exactly.
bool logContains(const std::string& line);
/// Stops or restarts echoing to stderr; the lines are kept either way.
void setLogEcho(bool echo);
/// Whether `log` lines are echoed to stderr now.
bool logEcho();

}  // namespace engine
