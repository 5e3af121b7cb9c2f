// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Image: the picture's plan painted on the open chart, or on a
// new chart made for it.
#include "chart/ImageImport.h"

namespace tess {

class MainController;

// The kind and density of a chart made for a picture: cells (or stitches and
// rows) per inch, 3..15; a brick chart takes the bead size nearest to one
// bead per 1/perInch inch.
struct NewChartChoice {
    GridKind kind = GridKind::Squares;
    int perInch = 10;
    bool verticalBricks = false;
};

// The density list position for a per-inch count (0..12), and the bead size
// (0 "Grid .12", 1 "Grid .18", 2 "Grid .25") nearest to it.
int densityIndex(int perInch);
int beadSizeIndex(int perInch);

// File > Close (asking to save a changed chart), then File > New with these
// settings instead of the stored ones (they become the stored ones, as a
// chart of that kind made by hand would leave them). False when no chart was
// made: the user cancelled the save question, say.
bool newChartForImport(MainController& app, const NewChartChoice& choice);

// The plan painted on the open chart in one edit ("Import Image"): cells,
// wells and legend, then the sheet repainted and its legend box rebuilt.
void importImageIntoChart(MainController& app, const ImportPlan& plan);

} // namespace tess
