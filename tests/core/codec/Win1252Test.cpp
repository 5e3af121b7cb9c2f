// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/Win1252.h"

#include <gtest/gtest.h>

#include <string>

namespace tess {
namespace {

// UTF-8 written out here rather than through the codec under test.
std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The code points of 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D), which read as their C1 control.
constexpr char32_t kHighRow[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98..9F
};

char32_t codePointOf(unsigned b) {
    if (b >= 0x80 && b < 0xA0)
        return kHighRow[b - 0x80] ? kHighRow[b - 0x80] : b;
    return b;
}

TEST(Win1252, EveryByteReadsAsItsCharacterAndWritesBack) {
    for (unsigned b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const std::string text = win1252ToUtf8(byte);
        EXPECT_EQ(text, utf8(codePointOf(b)));
        EXPECT_EQ(utf8ToWin1252(text), byte);
    }
    // All of them in one string, so nothing depends on being the only byte.
    std::string all;
    for (unsigned b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToWin1252(win1252ToUtf8(all)), all);
}

TEST(Win1252, NamedCharacters) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC", "\x80"}, // €
        {"\xC3\xA9", "\xE9"},     // é
        {"\xE2\x80\x94", "\x97"}, // em dash
        {"\xC5\xB8", "\x9F"},     // Ÿ
        {"\xC2\xA0", "\xA0"},     // no-break space
        {"\xC3\xBF", "\xFF"},     // ÿ
        {"Caf\xC3\xA9 \xE2\x82\xAC"
         "5",
         "Caf\xE9 \x80"
         "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToWin1252(c.utf8), c.bytes);
        EXPECT_EQ(win1252ToUtf8(c.bytes), c.utf8);
    }
}

TEST(Win1252, TextTheCodePageCannotHoldBecomesQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        // Characters outside the code page, one "?" each.
        {"a\xC4\x80z", "a?z"},              // U+0100
        {"\xE4\xB8\xAD\xE6\x96\x87", "??"}, // two CJK characters
        {"x\xF0\x9F\x98\x80y", "x?y"},      // U+1F600
        {"\xC2\x80", "?"},                  // U+0080 is a control, not the euro sign
        {"\xEF\xBF\xBD", "?"},              // U+FFFD itself
        // Malformed UTF-8: every byte that starts no valid sequence is one "?".
        {"a\x80z", "a?z"},            // stray continuation byte
        {"a\xFFz", "a?z"},            // never valid in UTF-8
        {"a\xC3", "a?"},              // cut short at the end
        {"a\xC3z", "a?z"},            // lead byte without its continuation
        {"\xE2\x82", "??"},           // three-byte sequence cut short
        {"\xC1\x81", "??"},           // overlong "A"
        {"\xC0\x80", "??"},           // overlong NUL
        {"\xE0\x81\x81", "???"},      // overlong "A" in three bytes
        {"\xF0\x80\x81\x81", "????"}, // overlong "A" in four bytes
        {"\xED\xA0\x80", "?"},        // a lone surrogate
        {"\xF4\x90\x80\x80", "?"},    // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(utf8ToWin1252(c.utf8), c.bytes);
    }
}

TEST(Win1252, EmptyAndEmbeddedNul) {
    EXPECT_EQ(utf8ToWin1252(""), "");
    EXPECT_EQ(win1252ToUtf8(""), "");
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(utf8ToWin1252(withNul), withNul);
    EXPECT_EQ(win1252ToUtf8(withNul), withNul);
}

} // namespace
} // namespace tess
