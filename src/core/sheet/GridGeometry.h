// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grid arithmetic shared by the sheet layout, printing and the benchmarks.
#include "model/CellGrid.h"

namespace tess {

// The pitch for n cells per inch is 1/n rounded to three decimals; the side in
// twips is 1440 x pitch x viewScale (n = 3 gives 479.52, not 480).
double cellSideTwips(int perInch, double viewScale);

// Whole cells of the given size that fit from start with their far edge at or
// before limit. Sums run in double precision.
int countCells(double start, double cellSize, double limit);

// Fills the rectangles of rows 1..rows, cols 1..cols from (x0, y0). When
// keepContents is false, colour and symbol are emptied; layoutScale is set to
// viewScale either way. The grid must already be allocated to at least that size.
void layoutCells(CellGrid& cells, int rows, int cols, double x0, double y0, double cellWidth,
                 double cellHeight, double viewScale, bool keepContents);

} // namespace tess
