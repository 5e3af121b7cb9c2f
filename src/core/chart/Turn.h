// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edit > Mirror and Rotate: a range of cells (or the whole chart) turned over
// or around as one edit through the chart's door. Lines and notes stay where
// they are; only cell contents move.
//
// Knitting symbols follow the stitches, not the pictures: a left-to-right
// mirror turns a left-leaning decrease into the right-leaning one and each
// cable into its mirror cable, written again first cell to last so that the
// cable still reads from its first part. Up and down mean nothing to a
// stitch, so the top-to-bottom mirror only reverses the rows. Rotating by a
// half turn is both mirrors. A quarter turn exists only on square charts,
// whose cells are square, and a cable, which spans cells of one row, cannot
// stand on end: a range that holds one is not turned.
//
// Brick charts mirror bead for bead: each row keeps its offset, and the
// positions a shifted row lacks ("skip") stay where they are. Across the rows
// a mirror pairs rows of the same offset only, so it needs an odd number of
// rows (of columns, for vertical bricks).
#include <string>

#include "chart/ChartDoor.h"

namespace tess {

enum class Turn { MirrorHorizontally, MirrorVertically, Rotate180, RotateLeft, RotateRight };

// The edit's name, as Edit > Undo shows it: "Mirror Horizontally" and so on.
std::string turnAction(Turn turn);

// The key a cell holds after a left-to-right mirror: every stitch becomes its
// mirror partner in the stitch table ("forwardslash", knit two together, and
// "backwardslash", slip slip knit, swap), a cable becomes its mirror cable
// with its part numbers counted from the other end, and every other key
// (including "" and a user's own stitches) stays. Mirroring twice gives the
// key back.
std::string mirroredSymbol(const std::string& key);

// The cells a turn of range writes: the same range, or for a quarter turn the
// range turned about its top-left cell.
CellRange turnedRange(const CellRange& range, Turn turn);

// Whether the turn can be done on the chart's cells: a non-empty range inside
// the grid, quarter turns only on square charts with a turned range that fits
// the grid and holds no cable, brick mirrors across the rows only with rows of
// the same offset at both ends.
bool canTurn(const Chart& chart, const CellRange& range, Turn turn);

// The whole chart as a range: rows 1..rows, columns 1..cols.
CellRange wholeChart(const Chart& chart);

// Turns the range as one edit named turnAction(turn) (it joins an edit that is
// open). Returns the range the cells now occupy, or an empty range and no edit
// when canTurn says no.
CellRange turnCells(ChartDoor& door, const CellRange& range, Turn turn);

} // namespace tess
