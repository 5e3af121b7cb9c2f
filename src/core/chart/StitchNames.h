// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of a symbol key and the names of the stitches, from the stitch
// table.
#include <string>
#include <string_view>

#include "model/CellGrid.h"

namespace tess {

// The bare symbol key of a cell's key: "cable3leftleft_cell2" gives
// "cable3leftleft", and the part number 2 through `part`; keys without a part,
// and part keys no stitch of the table has ("dash_cell2", "cable2leftleft_cell3"),
// give themselves and part 0.
std::string bareSymbolKey(const std::string& key, int* part = nullptr);

// Whether the bare key names a stitch drawn across more than one cell: a
// cable or a twist.
bool isCableKey(std::string_view bareKey);

// Whether the cell at (row, col) carries the next part of the cable whose
// earlier part sits in the cell to its left, so that both are one cable.
bool continuesCableOnLeft(const CellGrid& cells, int row, int col);

// The stitch table's name of a bare symbol key ("dash" is "Purl (p)",
// "cable2leftleft" "1/1 left cross (1/1 LC)"); the key itself for keys the
// table does not hold.
std::string defaultStitchName(std::string_view bareKey);

// A legend description made fit for one line: CR LF, lone CR or LF and tabs
// become one blank each, and blanks at both ends go.
std::string oneLineDescription(const std::string& text);

} // namespace tess
