// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A knitting chart as written rows: "Row 1 (RS): Knit 3, Purl 2. (5 stitches)".
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess {

// One line per chart row, from row 1 (the bottom row, as the sheet numbers
// rows) upwards. Knitted flat, odd rows are right-side rows read right to left
// and even rows wrong-side rows read left to right; knitted in the round every
// row is read right to left. A stitch is named by its symbol's legend
// description, else by its default name; a cell without a symbol is "Knit" on
// a right-side row and "Purl" on a wrong-side row; "nostitch" cells are left
// out. Runs of one stitch are written with their count, and each line ends
// with the number of stitches in the row.
std::vector<std::string> writtenInstructionLines(const Chart& chart, bool inTheRound);

// The lines joined, each ending in '\n'.
std::string writtenInstructions(const Chart& chart, bool inTheRound);

} // namespace tess
