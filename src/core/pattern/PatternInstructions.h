// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A knitting pattern's written instructions, numbered as its chart pages
// number the rows: row 1 is the bottom row of the pattern's area.
//
// This is the one place the pattern asks for the written rows; when their
// text changes, only this file follows.
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "chart/ChartDoor.h"

namespace tess {

// The instructions' text, line by line, for the rows and columns of area.
// Empty when the area holds no rows.
std::vector<std::string> patternInstructionLines(const Chart& chart, const CellRange& area, bool inTheRound);

} // namespace tess
