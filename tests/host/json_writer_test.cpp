/*
 * Pins the text JsonWriter produces, byte for byte. One test runs quote() over a table of awkward
 * strings; the other drives the writer as a caller does, in nested begin/end pairs with key()
 * before a member's array, and compares the whole document at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/runner/JsonWriter.h"

namespace {

struct QuoteCase {
    // A std::string, not a char pointer, so that the row with a NUL inside can give its length (14
    // bytes) and keep what follows the NUL.
    std::string text;
    std::string json;
};

const QuoteCase quoteCases[] = {
    {"plain", "\"plain\""},
    {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
    {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
    {std::string("nul\0bell\x07 del\x7f", 14), "\"nul\\u0000bell\\u0007 del\\u007f\""},
    {"关卡1 🚚", "\"关卡1 🚚\""},
    {"bad \xff end", "\"bad \xEF\xBF\xBD end\""},
    // Overlong slash, a cut-off sequence, a UTF-16 surrogate: each byte is replaced.
    {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"\xE5\x85", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
};

TEST(JsonWriter, QuotesAnyBytesAsValidJson) {
    for (const QuoteCase& c : quoteCases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonWriter::quote(c.text), c.json);
    }
}

TEST(JsonWriter, IndentsObjectsAndKeepsNumberArraysOnOneLine) {
    JsonWriter json;
    json.beginObject();
    json.member("frames", 181);
    json.member("ratio", 0.5);
    // JSON has no infinity, so null stands in and the document still parses.
    json.member("bad", std::numeric_limits<double>::infinity());
    json.member("on", true);
    json.key("scores");
    json.beginArray();
    json.value(65535);
    json.value(0);
    json.endArray();
    json.key("log");
    // Holds a string and an object, so it gets one line per element, unlike the numbers of scores.
    json.beginArray();
    json.value("a");
    json.beginObject();
    json.endObject();
    json.endArray();
    json.key("empty");
    json.beginArray();
    json.endArray();
    json.endObject();
    EXPECT_EQ(json.str(),
              "{\n"
              "  \"frames\": 181,\n"
              "  \"ratio\": 0.5,\n"
              "  \"bad\": null,\n"
              "  \"on\": true,\n"
              "  \"scores\": [65535, 0],\n"
              "  \"log\": [\n"
              "    \"a\",\n"
              "    {}\n"
              "  ],\n"
              "  \"empty\": []\n"
              "}");
}

}  // namespace
