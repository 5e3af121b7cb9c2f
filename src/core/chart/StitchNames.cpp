// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/StitchNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tess {
namespace {

// Every symbol key with the name written instructions use when the legend gives
// none. Names hold no commas: the instructions separate stitches with them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kStitchNames{{
    {"nostitch", "No stitch"},
    {"circle", "Yarn over"},
    {"backwardslash", "Slip slip knit"},
    {"forwardslash", "Knit 2 together"},
    {"caret", "Decrease"},
    {"dash", "Purl"},
    {"make1", "Make 1"},
    {"knitoneback", "Knit 1 back"},
    {"cable2leftleft", "Cable 2 Left-Left"},
    {"cable2leftright", "Cable 2 Left-Right"},
    {"cable2rightleft", "Cable 2 Right-Left"},
    {"cable2rightright", "Cable 2 Right-Right"},
    {"cable3leftleft", "Cable 3 Left-Left"},
    {"cable3leftright", "Cable 3 Left-Right"},
    {"cable3rightleft", "Cable 3 Right-Left"},
    {"cable3rightright", "Cable 3 Right-Right"},
    {"symbol1", "Symbol 1"},
    {"symbol2", "Symbol 2"},
    {"symbol3", "Symbol 3"},
    {"symbol4", "Symbol 4"},
    {"symbol5", "Symbol 5"},
    {"symbol6", "Symbol 6"},
    {"symbol7", "Symbol 7"},
    {"symbol8", "Symbol 8"},
    {"symbol9", "Symbol 9"},
}};

} // namespace

std::string bareSymbolKey(const std::string& key, int* part) {
    if (part)
        *part = 0;
    const size_t at = key.rfind("_cell");
    if (at == std::string::npos || at + 6 != key.size())
        return key;
    const char digit = key.back();
    if (digit < '1' || digit > '3')
        return key;
    if (part)
        *part = digit - '0';
    return key.substr(0, at);
}

bool isCableKey(std::string_view bareKey) {
    return bareKey.size() > 6 && bareKey.substr(0, 5) == "cable" &&
           (bareKey[5] == '2' || bareKey[5] == '3') && defaultStitchName(bareKey) != bareKey;
}

bool continuesCableOnLeft(const CellGrid& cells, int row, int col) {
    if (col <= 1)
        return false;
    int part = 0;
    const std::string key = bareSymbolKey(cells(row, col).symbol, &part);
    if (part < 2 || !isCableKey(key))
        return false;
    int leftPart = 0;
    const std::string leftKey = bareSymbolKey(cells(row, col - 1).symbol, &leftPart);
    // A bare cable key in a cell stands for its first part.
    return leftKey == key && std::max(leftPart, 1) == part - 1;
}

std::string defaultStitchName(std::string_view bareKey) {
    for (const auto& [key, name] : kStitchNames)
        if (key == bareKey)
            return std::string(name);
    return std::string(bareKey);
}

std::string oneLineDescription(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
            ++k;
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

} // namespace tess
