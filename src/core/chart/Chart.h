// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart: everything a project file holds, typed, and nothing of the windows.
// The sheets lay themselves out from it, the file codec converts it to and from
// the file's fields, and the main window's lists and menu checks show its
// settings.
#include <cstdint>
#include <string>
#include <vector>

#include "model/CellGrid.h"
#include "model/DocumentRecords.h"
#include "model/Records.h"

namespace tess {

enum class GridKind { Squares, Knitting, Brick };

// What kind of file the chart is: one printed sheet (.kgd), whose size the
// page decides, or a Tessarine document (.tessarine), whose size is its own.
enum class ChartFormat { Sheet, Document };

// The grid type as settings and project files spell it: "s", "k" or "b".
std::string gridKindCode(GridKind kind);
// "s" and "k" name their kinds; anything else is a brick chart, as the file
// reader has always treated it.
GridKind gridKindFromCode(const std::string& code);

struct ChartSettings {
    GridKind gridKind = GridKind::Squares;
    // Density list positions, 0..12 for 3..15 per inch; -1 when none is chosen.
    int squaresIndex = -1;
    int stitchesIndex = -1;
    int rowsIndex = -1;
    // Bead size: 0 "Grid .12", 1 "Grid .18", 2 "Grid .25"; -1 when none is chosen.
    int brickSizeIndex = -1;
    // Brick rows run across (0, horizontal) or down (1, vertical); -1 when none is chosen.
    int brickOrientationIndex = -1;
    double viewScale = 1;         // 1 for "100%", 0.75 for "75%"
    int16_t sheetOrientation = 0; // 0 portrait, 1 landscape
    float lineWidthPixels = 2;    // overlay lines, 1..3 on the list
    float marginTop = 720;
    float marginBottom = 720;
    float marginLeft = 720;
    float marginRight = 720;
    std::string gridColorName = "grey"; // brick outlines
    int32_t gridColor = 8421504;
    bool gridShown = true;
    bool legendShown = true;

    bool usesSquareSheet() const { return gridKind != GridKind::Brick; }
    bool operator==(const ChartSettings&) const = default;
};

struct Chart {
    ChartFormat format = ChartFormat::Sheet;
    ProjectInfo projectInfo;
    // A sheet has entries 0..18 and 0..24; a document up to
    // kMaxDocumentColors colours and any number of symbols.
    std::vector<LegendItem> paletteColors;
    std::vector<SymbolItem> paletteSymbols;
    ChartSettings settings;
    CellGrid cells;
    std::vector<ChartLine> lines; // entry 0 unused; empty until a project exists
    std::vector<ChartNote> notes; // entry 0 unused; filled only while gathering
    LegendBoxRect legendBox;
    // A document's own size, fabric or gauge, page setup, repeats and
    // stitches; unused on a sheet.
    DocumentSetup document;

    bool isDocument() const { return format == ChartFormat::Document; }
};

} // namespace tess
