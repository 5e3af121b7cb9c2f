// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key's rows: every colour the pattern's cells use, with its symbol,
// library and code, full name, stitch count and what to buy; on a knitting
// chart every stitch too, the blank cell first.
#include <vector>

#include "chart/Chart.h"
#include "chart/PatternSymbols.h"
#include "pattern/PatternLayout.h"

namespace tess {

class LibraryCatalogue;

// Colour rows in the order the counts list them (the palette's order first),
// then stitch rows. Texts only: the layout wraps the names and measures the rows.
std::vector<KeyRow> patternKeyRows(const Chart& chart, const CellRange& area, const SymbolTable& symbols,
                                   LibraryCatalogue* libraries, bool inTheRound);

} // namespace tess
