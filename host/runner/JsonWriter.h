#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

/// Builds JSON text as it is written, indented two spaces a level; arrays of numbers and flags
/// stay on one line. Strings are written as valid UTF-8: control characters are escaped and bytes
/// that are not UTF-8 become U+FFFD. The caller keeps the structure right (a key before each
/// value inside an object).
class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The name of the next member of the current object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text ? text : "")); }
    void value(const std::string& text) { value(std::string_view(text)); }
    template <std::integral T>
    requires(!std::same_as<T, bool>) void value(T number) {
        integer(static_cast<long long>(number));
    }
    /// Shortest text that reads back the same; NaN and infinities become null.
    void value(double number);
    void value(bool flag);
    void null();

    /// key + value in one call.
    template <class T>
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    /// The text so far; complete once every object and array is closed.
    const std::string& str() const { return out_; }

    /// `text` as a JSON string literal, quotes included.
    static std::string quote(std::string_view text);

  private:
    struct Level {
        bool array;
        bool empty = true;
        bool multiline = false;  ///< an array with elements on lines of their own
    };
    /// Separator and indentation before a value or key at the current level; `ownLine` puts
    /// an array element on a line of its own.
    void beforeItem(bool ownLine);
    void newline(size_t depth);
    void close(char bracket);
    void integer(long long number);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};
