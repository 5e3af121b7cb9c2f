// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The project records. Field order is the order the project file writes them in.
#include <cstdint>
#include <string>
#include <vector>

#include "model/CellText.h"

namespace tess {

// A colour value is red + 256*green + 65536*blue (red in the low byte).
using ColorValue = int32_t;

struct ProjectInfo {
    std::string projectName;
    std::string designer;
    std::string created; // "mmm dd, yyyy"
    std::string revised; // "mmm dd, yyyy", empty until the first save
    std::string description;
    std::string programName;
    std::string programVersion;
    bool operator==(const ProjectInfo&) const = default;
};

struct ChartSetup {
    int16_t scaleIndex = 0;       // 0 "100%", 1 "75%"
    int16_t orientationIndex = 0; // 0 portrait, 1 landscape
    std::string cellSize;         // "125", "187", "250"
    std::string squaresIndex;
    std::string stitchesIndex;
    std::string rowsIndex;
    int16_t lineWidthIndex = 0;
    std::string gridType;         // "s", "k", "b"
    std::string brickOrientation; // "h", "v"
    float marginTop = 0;
    float marginBottom = 0;
    float marginLeftRight = 0;
    bool operator==(const ChartSetup&) const = default;
};

struct GridCell {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    CellText color;  // "" none, decimal colour text, or "skip" on brick charts
    CellText symbol; // "" none, a symbol key or a cable part key
    float layoutScale = 0;
    bool operator==(const GridCell&) const = default;
};

struct LegendItem {
    int16_t inLegend = 0; // -1 true, 0 false
    std::string description;
    ColorValue color = 0;
    // Only a Tessarine document keeps these; a .kgd has no place for them.
    std::string library;       // the colour library ("DMC", "Anchor", "Miyuki Delica"); "" for none
    std::string code;          // the colour's code in that library ("321", "DB-0010")
    std::string patternSymbol; // the symbol that marks it on a pattern; "" to assign one
    bool operator==(const LegendItem&) const = default;
};

struct SymbolItem {
    int16_t span = 1;
    int16_t inLegend = 0;
    std::string description;
    std::string symbolKey; // lower-case name of the palette control
    bool operator==(const SymbolItem&) const = default;
};

struct ChartLine {
    int32_t startRow = 0;
    int32_t startCol = 0;
    int32_t startCorner = 0; // 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left
    int32_t endRow = 0;
    int32_t endCol = 0;
    int32_t endCorner = 0;
    int32_t width = 0;
    int32_t color = 0;
    bool operator==(const ChartLine&) const = default;
};

struct ChartNote {
    std::string text;
    float left = 0;
    float top = 0;
    bool operator==(const ChartNote&) const = default;
};

struct LegendBoxRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t height = 0;
    int32_t width = 0;
    bool operator==(const LegendBoxRect&) const = default;
};

constexpr int kPaletteColorCount = 19;  // entries 0..18
constexpr int kPaletteSymbolCount = 25; // entries 0..24

// The paper margins under test against the default printer, and what the test
// found (filled by verify_margin in print/).
struct MarginCheck {
    float topBottom = 0; // inches, set by the caller
    float leftRight = 0;
    int16_t topBottomTooSmall = 0;
    int16_t leftRightTooSmall = 0;
    float minTopBottom = 0; // inches
    float minLeftRight = 0;
};

// Booleans kept in 16-bit integers.
constexpr int16_t kTrue16 = -1;
constexpr int16_t kFalse16 = 0;

} // namespace tess
