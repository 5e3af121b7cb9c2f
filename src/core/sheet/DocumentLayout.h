// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page of a chart of any size: just the grid, with room for its numbers
// on all four sides. At 100 % the cells stand at their true size, as the
// sheet's do: a squares chart at the fabric's stitches per inch, a knitting
// chart at its gauge (so its cells keep the gauge's shape).
#include "chart/Chart.h"
#include "render/DrawSurface.h"

namespace tess {

// The cell width and height in twips at the chart's view scale; false when
// the fabric or gauge gives none. Pitches are rounded to a thousandth of an
// inch, as the sheet's are.
bool documentCellSize(const Chart& chart, double& width, double& height);

// Where the grid starts and how large the page is, in twips at the view scale,
// for a grid of the given size: the numbers' band on each side is measured in
// the numbers' own font on the surface.
struct DocumentFrame {
    double gridLeft = 0;
    double gridTop = 0;
    double width = 0;
    double height = 0;
};
DocumentFrame documentFrame(DrawSurface& measure, const Chart& chart, double gridWidth, double gridHeight);

} // namespace tess
