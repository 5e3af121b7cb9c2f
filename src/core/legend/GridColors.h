// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eleven grid line colours of the grid colour list, in list order.
#include <array>
#include <optional>
#include <string>

#include "model/Records.h"

namespace tess {

struct GridColorEntry {
    const char* key;
    ColorValue color;
};

inline constexpr std::array<GridColorEntry, 11> kGridColors{{
    {"black", 0},
    {"grey", 8421504},
    {"light grey", 13816530},
    {"red", 255},
    {"orange", 8438015},
    {"yellow", 65535},
    {"green", 65280},
    {"blue", 16711680},
    {"purple", 12583104},
    {"pink", 16761087},
    {"brown", 32896},
}};

struct GridColorMatch {
    ColorValue color;
    int position; // 1-based list position
};

// Exact, case-sensitive lookup of a grid colour name.
std::optional<GridColorMatch> findGridColor(const std::string& name);

struct EditorState;
// The colour value of a grid colour name; on a match the 1-based list position
// goes to position and the name to gridColorName. An unknown name gives 0 and
// leaves both untouched.
ColorValue gridColorFromName(EditorState& s, const std::string& name, int& position);

} // namespace tess
