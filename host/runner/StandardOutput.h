#pragma once

#include <string_view>

/// Writes `text` to stdout and flushes it. False when any of it did not get through (a closed
/// pipe, a full disk), so that a run can end with an error instead of a missing result.
bool writeToStandardOutput(std::string_view text);
