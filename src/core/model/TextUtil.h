// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small text helpers with the number-reading rules the stored texts rely on.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tess {

std::string trimSpaces(const std::string& s);

// Reads a decimal number from the start of the text, stopping at the first
// character that cannot continue it; leading blanks are skipped. "" and text
// without a number read as 0, so "12abc" is 12 and "0.5." is 0.5.
double leadingNumber(const std::string& s);

// A whole, well-formed decimal integer, or nothing.
std::optional<long> parseInteger(const std::string& s);

// Replaces every CR LF pair by one blank; a lone CR or LF stays.
std::string flattenLineBreaks(const std::string& text);

// "mmm dd, yyyy", e.g. "Dec 13, 2026".
std::string formatDateMmmDdYyyy(int year, int month, int day);
std::string todayMmmDdYyyy();

// The length of the well-formed UTF-8 sequence that starts at s[i], or 0: no
// overlong forms, no surrogates, nothing past U+10FFFF, nothing cut short.
size_t utf8SequenceLength(std::string_view s, size_t i);
// Every byte of the text belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view s);

// The text cut to at most maxBytes bytes without splitting a character.
std::string truncateUtf8(const std::string& text, size_t maxBytes);

// Shortest decimal text of a float with at most seven significant digits.
std::string singleToText(float v);

// Writes s as a JSON string: in double quotes, with '"' and '\\' escaped and
// control characters as \u00XX; other bytes (UTF-8) as they are.
void writeJsonString(std::ostream& out, const std::string& s);

} // namespace tess
