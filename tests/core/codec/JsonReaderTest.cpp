// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON reader the document's JSON form is read with: strict about the
// grammar and UTF-8, exact about where a fault is, and bounded in depth.
#include <gtest/gtest.h>

#include <string>

#include "codec/JsonReader.h"

namespace tess {
namespace {

// The whole text checked, as the document loader checks it first.
std::string fault(const std::string& text) {
    try {
        JsonReader j(text);
        j.skipValue();
        j.expectEnd();
    } catch (const JsonError& e) {
        // The message is the location followed by the fault. The same text reappears inside the
        // document loader's "This is not valid JSON" sentence.
        return e.what();
    }
    // "(valid)" matches no fault message, so a text that should fail but reads cleanly is reported
    // as a mismatch.
    return "(valid)";
}

TEST(JsonReader, MalformedTextIsNamedWithItsPlace) {
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"", "line 1, column 1: the text ends where a value belongs"},
        {"{", "line 1, column 2: expected a key in double quotes"},
        {"{\"a\" 1}", "line 1, column 6: expected ':' after the key"},
        {"{\"a\":}", "line 1, column 6: expected a value"},
        {"[1,]", "line 1, column 4: expected a value"},
        {"[1 2]", "line 1, column 4: expected ',' or ']'"},
        {"{\"a\": 1,}", "line 1, column 9: expected a key in double quotes"},
        {"{\"a\": 1 \"b\": 2}", "line 1, column 9: expected ',' or '}'"},
        {"[1]\n  x", "line 2, column 3: more text after the end of the value"},
        {"01", "line 1, column 2: more text after the end of the value"},
        {"1.", "line 1, column 3: a digit belongs here"},
        {"-", "line 1, column 2: a digit belongs here"},
        {"1e999", "line 1, column 1: a number too large to read"},
        {"nan", "line 1, column 1: expected a value"},
        {"tru", "line 1, column 1: expected true or false"},
        {"\"a\nb\"", "line 1, column 3: a control character inside a text (write it as an escape)"},
        {"\"\\x\"", "line 1, column 3: unknown escape \\x"},
        {"\"\\u12\"", "line 1, column 6: \\u needs four hexadecimal digits"},
        {"\"\\udc00\"", "line 1, column 8: a lone low surrogate"},
        {"\"\\ud800x\"", "line 1, column 8: a high surrogate without its low half"},
        {"\"\xC3\x28\"", "line 1, column 2: a text that is not valid UTF-8"},
        {"\"\xC0\xAF\"", "line 1, column 2: a text that is not valid UTF-8"},         // overlong "/"
        {"\"\xED\xA0\x80\"", "line 1, column 2: a text that is not valid UTF-8"},     // a surrogate
        {"\"\xF4\x90\x80\x80\"", "line 1, column 2: a text that is not valid UTF-8"}, // past U+10FFFF
        {"\"abc", "line 1, column 5: the text ends inside a text"},
        {std::string("[1]\0", 4), "line 1, column 4: more text after the end of the value"},
        {std::string(65, '[') + std::string(65, ']'), "line 1, column 65: nested more than 64 deep"},
    };
    // Each text goes into the trace, so the failing case is visible.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fault(c.text), c.fault);
    }
    // As deep as allowed, and every kind of value, is fine.
    EXPECT_EQ(fault(std::string(64, '[') + std::string(64, ']')), "(valid)");
    // Whitespace before and after the value (space, CR, LF, tab) is allowed, and so are an empty
    // key and an empty string.
    EXPECT_EQ(fault(" {\"a\": [1, -2.5e3, 0, true, false, null, {}, []], \"\": \"\"} \r\n\t"), "(valid)");
}

// The reader is pulled one step at a time. nextMember fills the key and returns false at '}', and
// nextItem returns false at ']', each closing its container.
TEST(JsonReader, WalksObjectsAndListsValueByValue) {
    JsonReader j(R"({"name": "caf\u00e9 \ud83e\uddf6 \"q\" \\ \/ \b\f\n\r\t", "n": [0, -12.5, 1E2],
                    "flags": [true, false, null], "empty": {}})");
    ASSERT_EQ(j.peek(), JsonReader::Kind::Object);
    j.beginObject();
    std::string key;
    ASSERT_TRUE(j.nextMember(key));
    EXPECT_EQ(key, "name");
    EXPECT_EQ(j.readString(), "caf\xC3\xA9 \xF0\x9F\xA7\xB6 \"q\" \\ / \b\f\n\r\t");
    ASSERT_TRUE(j.nextMember(key));
    EXPECT_EQ(key, "n");
    j.beginArray();
    std::vector<double> numbers;
    while (j.nextItem())
        numbers.push_back(j.readNumber());
    // 1E2 with a capital E reads as 100.
    EXPECT_EQ(numbers, (std::vector<double>{0, -12.5, 100}));
    ASSERT_TRUE(j.nextMember(key));
    j.beginArray();
    ASSERT_TRUE(j.nextItem());
    EXPECT_TRUE(j.readBool());
    ASSERT_TRUE(j.nextItem());
    // readNull returns false and leaves a non-null value unread, so readBool can still read that
    // same false.
    EXPECT_FALSE(j.readNull());
    EXPECT_FALSE(j.readBool());
    ASSERT_TRUE(j.nextItem());
    EXPECT_TRUE(j.readNull());
    // Returns false after the last item and closes the flags list.
    EXPECT_FALSE(j.nextItem());
    ASSERT_TRUE(j.nextMember(key));
    EXPECT_EQ(key, "empty");
    j.beginObject();
    // The first false closes "empty", and the second closes the outer object, after which only the
    // end of the text may remain.
    EXPECT_FALSE(j.nextMember(key));
    EXPECT_FALSE(j.nextMember(key));
    EXPECT_NO_THROW(j.expectEnd());
}

// Asking for a value of the wrong kind throws JsonError: "7" is text, not a number, and an object
// is not an array.
TEST(JsonReader, AValueOfAnotherKindIsAnError) {
    JsonReader j("[\"7\", 7]");
    j.beginArray();
    ASSERT_TRUE(j.nextItem());
    EXPECT_THROW(j.readNumber(), JsonError);
    JsonReader k("{\"a\": 1}");
    EXPECT_THROW(k.beginArray(), JsonError);
}

} // namespace
} // namespace tess
