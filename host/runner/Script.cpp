/*
 * Turns a script's text into events in time order. The text is cut into lines, comments are
 * dropped, and each line's words are checked against one table of event names that also supplies
 * the usage shown in errors. Words are views into the caller's text, so none is copied until a
 * message quotes it. The first error empties the result and ends the reading.
 */
#include "host/runner/Script.h"

#include <cmath>

#include "host/runner/StrictNumber.h"

namespace {

struct EventSyntax {
    const char* name;
    ScriptEvent::Kind kind;
    // At most 2, the size of the array parseEvent reads them into.
    int values;  ///< numbers after the name
    const char* usage;
};

constexpr EventSyntax syntaxes[] = {
    {"down", ScriptEvent::Kind::down, 2, "SECONDS down X Y"},
    {"move", ScriptEvent::Kind::move, 2, "SECONDS move X Y"},
    {"up", ScriptEvent::Kind::up, 0, "SECONDS up"},
    {"tap", ScriptEvent::Kind::tap, 2, "SECONDS tap X Y"},
    {"back", ScriptEvent::Kind::back, 0, "SECONDS back"},
    {"tilt", ScriptEvent::Kind::tilt, 1, "SECONDS tilt AX"},
    {"background", ScriptEvent::Kind::background, 0, "SECONDS background"},
    {"foreground", ScriptEvent::Kind::foreground, 0, "SECONDS foreground"},
    {"surface", ScriptEvent::Kind::surface, 0, "SECONDS surface"},
};

constexpr double maxSeconds = 1e7;

/// A word of the script between single quotes, as a message shows it. The message reaches a
/// terminal, so bytes outside printable ASCII become \xHH (an escape sequence cannot act, a
/// NUL cannot cut the message short); a quote or backslash of its own is escaped too.
std::string quoted(std::string_view word) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "'";
    for (char c : word) {
        // Unsigned, because a negative char would give a negative index into `hex`; byte 0x1b
        // gives the digits 1 and b, written \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\'' || byte == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text + "'";
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        // Trailing blanks leave `start` at the line's end, where there is no word to add.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

/// Reads one line that holds words; returns the error, or empty with `event` filled.
std::string parseEvent(const std::vector<std::string_view>& words, ScriptEvent& event) {
    std::optional<double> seconds = parseDecimal(words[0]);
    if (!seconds || *seconds < 0 || *seconds > maxSeconds)
        return quoted(words[0]) + " is not a time in seconds >= 0";
    if (words.size() < 2)
        return "a time needs an event after it";
    const EventSyntax* syntax = nullptr;
    for (const EventSyntax& s : syntaxes) {
        if (words[1] == s.name)
            syntax = &s;
    }
    if (!syntax)
        return "unknown event " + quoted(words[1]);
    // The 2 stands for the time and the name: "1.5 tap 100 200" has 2 + 2 words, and a word too
    // many fails just as one too few does.
    if (words.size() != static_cast<size_t>(syntax->values) + 2)
        return std::string("expected '") + syntax->usage + "'";
    float values[2] = {0, 0};
    for (int v = 0; v < syntax->values; ++v) {
        std::optional<double> number = parseDecimal(words[2 + v]);
        if (!number || std::fabs(*number) > 1e6) {
            return quoted(words[2 + v]) + " is not a number (expected '" + syntax->usage + "')";
        }
        values[v] = static_cast<float>(*number);
    }
    // Filled only once every word has passed, so a failed line leaves `event` untouched.
    event.seconds = *seconds;
    event.kind = syntax->kind;
    event.x = values[0];
    event.y = values[1];
    return "";
}

}  // namespace

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    size_t start = 0;
    // With `<=`, a text that ends in a newline gets one more empty line, which is skipped; `start`
    // then lies past the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so errors give the line's place in the whole
        // text.
        ++lineNumber;

        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string_view> words = splitWords(line);
        if (words.empty())
            continue;
        ScriptEvent event;
        std::string error = parseEvent(words, event);
        // Equal times pass and keep the script's order.
        if (error.empty() && !result.events.empty() && event.seconds < result.events.back().seconds)
            error = "time goes back (events must be in time order)";
        if (!error.empty()) {
            result.events.clear();
            result.errorLine = lineNumber;
            result.error = std::move(error);
            return result;
        }
        event.line = lineNumber;
        result.events.push_back(event);
    }
    return result;
}

// Rounds up to the next frame start: 0.51 s is 30.6 frames and gives 31, while 0.5 s gives 30.
long long frameForSeconds(double seconds) {
    // The tolerance keeps times written as whole frames (3.0, 0.5) on their frame despite
    // rounding in the multiplication.
    return static_cast<long long>(std::ceil(seconds * 60.0 - 1e-6));
}
