// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A deep copy of the project taken when it was created, opened or saved.
#include <vector>

#include "model/CellGrid.h"
#include "model/DocumentRecords.h"
#include "model/Records.h"

namespace tess {

struct ProjectSnapshot {
    ChartSetup setup;
    ProjectInfo info;
    CellGrid cells;
    std::vector<ChartLine> lines;
    std::vector<LegendItem> paletteColors;
    std::vector<SymbolItem> paletteSymbols;
    std::vector<ChartNote> notes;
    LegendBoxRect legendBox;
    int32_t gridColor = 0;
    // A document's own setup (size, fabric, page, repeats, stitches).
    DocumentSetup document;
    // The project differs from its file whatever the copies say: it was
    // brought back from a recovery copy. The next snapshot clears it.
    bool unsaved = false;
};

} // namespace tess
