// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Apply to Project" of the Customize dialog: the one edit that puts a
// customised legend into the open chart.
#include <vector>

#include "legend/LibraryMatch.h"
#include "model/Records.h"

namespace tess {

class MainController;

// The palette and symbol lists become these; the wells and tooltips follow
// the lists; the cells holding a colour of recolour take its new colour; the
// open sheet's legend box gets its starting size back and its entries are
// laid out again. The pen stays as it is.
void applyCustomizedLegend(MainController& app, const std::vector<LegendItem>& colors,
                           const std::vector<SymbolItem>& symbols, const CellRecolour& recolour = {});

} // namespace tess
