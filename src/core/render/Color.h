// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour values as the chart keeps them: red + 256*green + 65536*blue, stored
// in cells as decimal text ("" = no colour, "0" = black).
#include <cstdint>
#include <string_view>

#include "model/Records.h"

namespace tess {

constexpr ColorValue kBlack = 0;
constexpr ColorValue kWhite = 16777215;

constexpr int redOf(ColorValue c) {
    return c & 255;
}
constexpr int greenOf(ColorValue c) {
    return (c >> 8) & 255;
}
constexpr int blueOf(ColorValue c) {
    return (c >> 16) & 255;
}
constexpr ColorValue rgbValue(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// Reads the leading decimal number of a cell's colour text the forgiving way
// the project files need: surrounding junk is ignored and text without digits
// reads as 0, so a damaged file still draws instead of failing mid-sheet.
constexpr ColorValue colorFromText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) {
            value = INT32_MAX;
        }
    }
    return static_cast<ColorValue>(negative ? -value : value);
}

// A symbol must stay readable on the cell under it: light cells get black ink,
// dark ones white. Cells without colour show the sheet background, so black.
constexpr ColorValue symbolInk(std::string_view colorText) {
    if (colorText.empty()) {
        return kBlack;
    }
    const ColorValue c = colorFromText(colorText);
    return redOf(c) + greenOf(c) + blueOf(c) > 384 ? kBlack : kWhite;
}

} // namespace tess
