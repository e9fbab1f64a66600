#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes one printf-style line to the platform log (stderr on the desktop) and keeps it
/// for tests and the runner's report.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Like `log`, for a failure that ends or fails the run (no window, no report written): it
/// reaches stderr even while echoing is off.
void logFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A place held in the kept lines for a line known only later (the result of a write on
/// another thread), so the kept lines stay in the order things were asked for however long
/// the answer takes. `noLogSlot` when none could be held; filling it then keeps the line last.
using LogSlot = std::uint64_t;
constexpr LogSlot noLogSlot = ~LogSlot{0};
/// Holds the next place in the kept lines; the lines logged after it come after it.
LogSlot holdLogLine();
/// Puts `line` in the held place and echoes it now, as `log` would; a place no longer kept
/// (cleared, or gone with the oldest lines) keeps it last.
void fillLogLine(LogSlot slot, const std::string& line);
/// Gives a held place up: no line stands there.
void dropLogLine(LogSlot slot);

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
