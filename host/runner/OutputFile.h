#pragma once

#include <string>
#include <string_view>

/// Writes `text` to what `path` names. A regular file, or no file yet, is replaced
/// atomically (a reader sees the old text or the new, never a mix); anything else is written
/// into as it is: a character device (/dev/null, a terminal), a FIFO, or the file a symbolic
/// link points to, so the device, pipe or link stays what it was. False, with `error` set to
/// the reason, when not all of the text got through (a full disk, a missing folder).
bool writeOutputFile(const std::string& path, std::string_view text, std::string& error);
