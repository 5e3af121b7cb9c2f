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

// Lines of text split at CR LF, CR or LF; "" gives one empty line.
std::vector<std::string> splitLines(const std::string& text);
// The words of a line, split at blanks and tabs.
std::vector<std::string> splitWords(const std::string& line);
// The byte where the UTF-8 character after the one at byte k starts.
size_t nextCharacter(const std::string& text, size_t k);

} // namespace tess
