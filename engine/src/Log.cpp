/*
 * Formats printf-style messages, echoes them to stderr and keeps them as lines that can be listed,
 * searched or cleared. Both logging calls run through logLine(); logFailure() echoes even when
 * echo is off.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/KeptRecords.h"

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};

// Built on first use, so a log call from another file's static initialiser finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

bool keepingRecords = true;

}  // namespace

void setRecordsKept(bool kept) {
    keepingRecords = kept;
}

bool recordsKept() {
    return keepingRecords;
}

namespace {

void logLine(bool echo, const char* format, va_list args) {
    // Format once into a fixed buffer; a longer line is measured and formatted again.
    char buffer[512];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs a copy taken beforehand.
    va_copy(again, args);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);

    std::string line;
    if (length < 0) {
        // Formatting failed; the raw format string at least shows which message it was.
        line = format;
    } else if (static_cast<size_t>(length) < sizeof buffer) {
        line.assign(buffer, static_cast<size_t>(length));
    } else {
        // The length leaves out the terminator, so 512 characters already land here; size() + 1
        // lets vsnprintf write its null over the string's own.
        line.resize(static_cast<size_t>(length));
        std::vsnprintf(line.data(), line.size() + 1, format, again);
    }
    va_end(again);

    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    // Comes after the echo, because the line is moved from here.
    keepRecord(state().lines, std::move(line));
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(state().echo, format, args);
    va_end(args);
}

void logFailure(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(true, format, args);
    va_end(args);
}

const std::vector<std::string>& logLines() {
    return state().lines;
}

void clearLog() {
    state().lines.clear();
}

bool logContains(const std::string& line) {
    for (const std::string& kept : state().lines) {
        if (kept == line)
            return true;
    }
    return false;
}

void setLogEcho(bool echo) {
    state().echo = echo;
}

bool logEcho() {
    return state().echo;
}

}  // namespace engine
