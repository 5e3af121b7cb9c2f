// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain names for the knitting symbols, used where the legend leaves a symbol
// without a description.
#include <string>
#include <string_view>

#include "model/CellGrid.h"

namespace tess {

// The bare symbol key of a cell's key: "cable3leftleft_cell2" gives
// "cable3leftleft", and the part number 2 through `part`; keys without a part
// give themselves and part 0.
std::string bareSymbolKey(const std::string& key, int* part = nullptr);

// Whether the bare key names a cable.
bool isCableKey(std::string_view bareKey);

// Whether the cell at (row, col) carries the next part of the cable whose
// earlier part sits in the cell to its left, so that both are one cable.
bool continuesCableOnLeft(const CellGrid& cells, int row, int col);

// The default name of a bare symbol key ("dash" is "Purl"); the key itself for
// keys the table does not hold.
std::string defaultStitchName(std::string_view bareKey);

// A legend description made fit for one line: CR LF, lone CR or LF and tabs
// become one blank each, and blanks at both ends go.
std::string oneLineDescription(const std::string& text);

} // namespace tess
