// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Repeat boxes drawn on a document: the columns of one repeat across the row,
// the rows of one repeat up the chart, or both. The written instructions work
// the repeat the box marks; the chart shows it as a red frame.
#include <string>
#include <vector>

#include "chart/ChartDoor.h"

namespace tess {

enum class RepeatDirection { Columns, Rows, Both };

// The box a selection makes in the given direction; `times` is how often its
// rows are worked in all (0: for as long as the pattern goes on).
RepeatBox repeatBoxFromRange(const CellRange& range, RepeatDirection direction, int times);

// Why the box cannot go on the chart, as a sentence for the user; "" when it
// can. A box lies inside the chart and has a direction; two boxes on the same
// rows do not share a column, so every stitch of a row belongs to at most one
// repeat; and boxes up the chart that share rows repeat the same rows the same
// number of times, since rows are repeated whole.
std::string repeatBoxProblem(const Chart& chart, const RepeatBox& box);

// Adds the box as one edit ("Add Repeat Box"); false, and no edit, when
// repeatBoxProblem has an objection.
bool addRepeatBox(ChartDoor& door, const RepeatBox& box);

// The indexes of the boxes that meet the range.
std::vector<size_t> repeatBoxesMeeting(const Chart& chart, const CellRange& range);

// Removes the boxes that meet the range as one edit ("Remove Repeat Box");
// returns how many went.
int removeRepeatBoxes(ChartDoor& door, const CellRange& range);

// The cells a box frames on the chart: a box of columns only runs the chart's
// full height, a box of rows only its full width.
CellRange repeatBoxCells(const Chart& chart, const RepeatBox& box);

// Boxes that do not fit the chart's present size (it was made smaller) are
// left out where the boxes are drawn and written.
bool repeatBoxFits(const Chart& chart, const RepeatBox& box);

} // namespace tess
