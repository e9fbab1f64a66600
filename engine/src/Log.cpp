/*
 * Formats messages, echoes them to stderr and keeps them in one shared in-memory list. Kept lines
 * carry running numbers, so a line's index is its number minus the number of the first line still
 * kept, which stays right as older lines leave the front. A writer can hold a place before its
 * text is known: an empty line goes in at once, and the slot returned is later used to fill that
 * line or drop it.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "engine/KeptRecords.h"

namespace engine {
namespace {

struct HeldLine {
    LogSlot slot;
    std::uint64_t number;  ///< counted from the first line ever kept
};

struct LogState {
    std::vector<std::string> lines;
    std::uint64_t firstNumber = 0;  ///< the number of lines[0]
    // Held places, oldest first; a writer keeps only a few waiting at a time.
    static constexpr int maxHeld = 128;
    HeldLine held[maxHeld] = {};
    int heldCount = 0;
    LogSlot nextSlot = 0;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

void keepLine(std::string line) {
    LogState& s = state();
    // keepRecord returns how many old lines left the front; adding that keeps firstNumber equal to
    // the number of lines[0].
    s.firstNumber += keepRecord(s.lines, std::move(line));
}

/// The index of `slot` in `held`, or -1.
int heldIndex(LogSlot slot) {
    const LogState& s = state();
    for (int i = 0; i < s.heldCount; ++i) {
        if (s.held[i].slot == slot)
            return i;
    }
    return -1;
}

/// Forgets held place `index`; its number, if that line is still kept, or -1.
long long releaseHeld(int index) {
    LogState& s = state();
    const std::uint64_t number = s.held[index].number;
    for (int i = index + 1; i < s.heldCount; ++i)
        s.held[i - 1] = s.held[i];
    --s.heldCount;
    // The first test must come first, as the unsigned subtraction would wrap. With firstNumber 10
    // and 5 lines, number 12 gives index 2, while 9 gives -1.
    if (number < s.firstNumber || number - s.firstNumber >= s.lines.size())
        return -1;
    return static_cast<long long>(number - s.firstNumber);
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
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);

    std::string line;
    if (length < 0) {
        line = format;
    } else if (static_cast<size_t>(length) < sizeof buffer) {
        // The length leaves out the terminator, so 511 characters still fit and 512 take the
        // second pass.
        line.assign(buffer, static_cast<size_t>(length));
    } else {
        line.resize(static_cast<size_t>(length));
        std::vsnprintf(line.data(), line.size() + 1, format, again);
    }
    va_end(again);

    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    keepLine(std::move(line));
}

}  // namespace

LogSlot holdLogLine() {
    LogState& s = state();
    if (!recordsKept() || s.heldCount == LogState::maxHeld)
        return noLogSlot;
    keepLine(std::string());
    // Numbered after keepLine, which may have moved firstNumber.
    s.held[s.heldCount++] = {s.nextSlot, s.firstNumber + s.lines.size() - 1};
    return s.nextSlot++;
}

void fillLogLine(LogSlot slot, const std::string& line) {
    LogState& s = state();
    if (s.echo)
        std::fprintf(stderr, "%s\n", line.c_str());
    const int index = heldIndex(slot);
    const long long at = index < 0 ? -1 : releaseHeld(index);
    // With no held place, or its line already gone, the text goes at the end instead of being
    // lost.
    if (at < 0) {
        keepLine(line);
    } else {
        s.lines[static_cast<size_t>(at)] = line;
    }
}

void dropLogLine(LogSlot slot) {
    LogState& s = state();
    const int index = heldIndex(slot);
    if (index < 0)
        return;
    // This closes the gap in held, so index now names the next younger held place.
    const long long at = releaseHeld(index);
    if (at < 0)
        return;
    s.lines.erase(s.lines.begin() + at);
    // The places held after it move up with the lines.
    for (int i = index; i < s.heldCount; ++i)
        --s.held[i].number;
}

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
    LogState& s = state();
    // Counting the cleared lines as gone makes held places among them stale, so filling one later
    // appends a new line.
    s.firstNumber += s.lines.size();
    s.lines.clear();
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
