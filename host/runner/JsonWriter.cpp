/*
 * Appends JSON text to one string while a stack of levels records, for each open object or array,
 * whether it is still empty and whether it has broken onto several lines. Keys and values go
 * through beforeItem first, which adds the comma, line break or space that is due, and close reads
 * the same record to place the bracket. A key sets afterKey_, so the value after it follows on the
 * same line without a separator.
 */
#include "host/runner/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

/// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
size_t utf8SequenceLength(std::string_view s) {
    // Reads without a bounds check, so `s` must hold at least one byte; quote calls this only
    // while text is left.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length;
    unsigned minimum;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F, so
    // the code grows from 0x2 to 0x82 to 0x20AC.
    unsigned code = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

std::string JsonWriter::quote(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        size_t length = utf8SequenceLength(text);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Drops one byte only, so a valid character right after a stray byte is still found.
            text.remove_prefix(1);
            continue;
        }
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    out += '"';
    return out;
}

void JsonWriter::newline(size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void JsonWriter::beforeItem(bool ownLine) {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        out_ += ',';
    if (!level.array || ownLine) {
        if (level.array)
            level.multiline = true;
        newline(levels_.size());
    } else if (!level.empty) {
        out_ += ' ';
    }
    level.empty = false;
}

void JsonWriter::beginObject() {
    beforeItem(true);
    out_ += '{';
    levels_.push_back({false});
}

void JsonWriter::beginArray() {
    beforeItem(true);
    out_ += '[';
    levels_.push_back({true});
}

void JsonWriter::close(char bracket) {
    if (levels_.empty())
        return;
    // Copied before the pop, which also makes levels_.size() the parent's depth, where the bracket
    // belongs. An empty container closes on its opening line, as {} or [].
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.empty && (!level.array || level.multiline))
        newline(levels_.size());
    out_ += bracket;
}

void JsonWriter::endObject() {
    close('}');
}

void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    beforeItem(true);
    out_ += quote(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    // One string a line: arrays of them are log lines and names, read one by one.
    beforeItem(true);
    out_ += quote(text);
}

void JsonWriter::integer(long long number) {
    beforeItem(false);
    out_ += std::to_string(number);
}

void JsonWriter::value(double number) {
    beforeItem(false);
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    char text[32];
    // to_chars ignores the locale, so the decimal separator stays a dot, and 32 characters are
    // enough for the shortest form of a double.
    auto [end, error] = std::to_chars(text, text + sizeof text, number);
    out_.append(text, end);
}

void JsonWriter::value(bool flag) {
    beforeItem(false);
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeItem(false);
    out_ += "null";
}
