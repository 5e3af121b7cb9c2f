// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type sizes and spacing a pattern's pages share, and the small text
// helpers their layout needs.
#include <string>
#include <vector>

namespace tess {

// Points.
inline constexpr double kCoverTitlePoints = 20;
inline constexpr double kCoverTextPoints = 10;
inline constexpr double kPageTitlePoints = 13;
inline constexpr double kPageInfoPoints = 8;
inline constexpr double kKeyPoints = 9;
inline constexpr double kLinePoints = 9;
inline constexpr double kNumberPoints = 6;
// Twips.
inline constexpr double kHeaderTwips = 1440; // a chart page's title band with the page map
inline constexpr double kParagraphGap = 160;
inline constexpr double kColumnGap = 120;
inline constexpr double kRowPadding = 40;
inline constexpr double kArrowTwips = 110; // the centre arrows
inline constexpr double kNumberGap = 30;
// A pattern symbol's em against the side of the box it is centred in.
inline constexpr double kSymbolShare = 0.95;
// Where a character's baseline lies below the top of its line, as a share of
// the line's height: the symbol font's ascent of 900 in an em of 1000, and
// Arial's (and its metric twin Liberation Sans's) 1854 of 2288.
inline constexpr double kSymbolBaseline = 0.9;
inline constexpr double kTextBaseline = 1854.0 / 2288.0;

// Lines of text split at CR LF, CR or LF; "" gives one empty line.
std::vector<std::string> splitLines(const std::string& text);
// The words of a line, split at blanks and tabs.
std::vector<std::string> splitWords(const std::string& line);
// The byte where the UTF-8 character after the one at byte k starts.
size_t nextCharacter(const std::string& text, size_t k);

} // namespace tess
