// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Regions of one colour on a chart's cells: how many stitches stand alone
// ("confetti", the costliest to stitch: a thread started and ended for one
// stitch), and the tidy that merges lone stitches and small regions into
// the colour around them.
//
// Cells touch as they are stitched. Squares touch their eight neighbours,
// corners included: a stitch next to its colour only at a corner shares a
// hole with it, the thread passes straight on, and a line one stitch wide
// running diagonally is one region, not a row of lone stitches. Beads in
// brick stitch touch the two beads beside them and the two that overlap them
// in each neighbouring row (or column): six in all.
#include <cstddef>
#include <vector>

#include "colour/ColourQuantiser.h"

namespace tess {

enum class CellTouch {
    Squares,      // eight neighbours
    BrickRows,    // rows 2, 4, ... (1-based) shifted half a bead to the right
    BrickColumns, // columns 2, 4, ... shifted half a bead down
};

// The cells touching cell (r, c), 0-based, on a rows x cols grid, as indexes
// r * cols + c; out holds at most eight.
size_t touchingCells(CellTouch touch, int rows, int cols, int r, int c, size_t out[8]);

struct ConfettiCount {
    size_t lone = 0;  // stitches with no touching stitch of their colour
    size_t cells = 0; // stitches in all
    double share() const { return cells ? double(lone) / double(cells) : 0.0; }
};

// chosen: a palette index per cell, row by row, -1 for an empty cell (which
// is neither counted nor a neighbour).
ConfettiCount countConfetti(const std::vector<int>& chosen, int rows, int cols, CellTouch touch);

// Tidy levels: 0 leaves the cells as they are; level N merges every lone
// stitch and every region of fewer than N cells.
inline constexpr int kMaxTidy = 12;
inline constexpr int kDefaultTidy = 4;

// Merges each lone stitch and each region of fewer than level cells into the
// touching colour nearest, by CIEDE2000, to what the region's cells show.
// Edges and details are kept: a region merges only when its new colour is at
// most kTidyMergeLimit further from its cells' samples than its own colour,
// so a star on the night sky or a catch-light in an eye, far from every
// colour around it, stays. A region with no touching colour stays too.
void tidyRegions(std::vector<int>& chosen, const SampleGrid& grid, const std::vector<PaletteColour>& palette,
                 int level, CellTouch touch);

// How much further (mean CIEDE2000 over the region's cells) a merge may take
// a region from what its cells show. With the default level it leaves fewer
// lone stitches than pngquant on the measured photographs while the mean
// error rises by at most a quarter of a unit (bench/import_bench.cpp).
inline constexpr double kTidyMergeLimit = 4.0;

} // namespace tess
