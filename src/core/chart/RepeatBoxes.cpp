// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/RepeatBoxes.h"

#include <algorithm>

namespace tess {
namespace {

bool overlap(int a1, int a2, int b1, int b2) {
    return a1 <= b2 && b1 <= a2;
}

// Rows the box applies to: its own, or every row.
bool sharesRows(const RepeatBox& a, const RepeatBox& b) {
    return !a.hasRows() || !b.hasRows() || overlap(a.firstRow, a.lastRow, b.firstRow, b.lastRow);
}

} // namespace

RepeatBox repeatBoxFromRange(const CellRange& range, RepeatDirection direction, int times) {
    RepeatBox box;
    if (range.empty())
        return box;
    if (direction != RepeatDirection::Rows) {
        box.firstCol = range.left;
        box.lastCol = range.right;
    }
    if (direction != RepeatDirection::Columns) {
        box.firstRow = range.top;
        box.lastRow = range.bottom;
        box.times = std::max(0, times);
    }
    return box;
}

bool repeatBoxFits(const Chart& chart, const RepeatBox& box) {
    const int rows = chart.cells.rows(), cols = chart.cells.cols();
    if (!box.hasRows() && !box.hasCols())
        return false;
    if (box.hasRows() && (box.firstRow < 1 || box.lastRow > rows))
        return false;
    if (box.hasCols() && (box.firstCol < 1 || box.lastCol > cols))
        return false;
    return true;
}

std::string repeatBoxProblem(const Chart& chart, const RepeatBox& box) {
    if (!chart.isDocument())
        return "Repeat boxes belong to charts of any size; a sheet chart cannot hold them.";
    if (!box.hasRows() && !box.hasCols())
        return "Select the cells of one repeat first.";
    if (!repeatBoxFits(chart, box))
        return "The repeat box must lie inside the chart.";
    if (box.hasCols() && box.firstCol == 1 && box.lastCol == chart.cells.cols() && !box.hasRows())
        return "A repeat of every column repeats nothing; select the columns of one repeat.";
    if (box.times < 0 || box.times > 100000)
        return "A repeat is worked 0 to 100000 times.";
    for (const RepeatBox& other : chart.document.repeats) {
        if (other == box)
            return "That repeat box is already on the chart.";
        // Boxes across the rows must not claim the same stitch twice, nor
        // boxes up the chart the same row.
        if (box.hasCols() && other.hasCols() && sharesRows(box, other) &&
            overlap(box.firstCol, box.lastCol, other.firstCol, other.lastCol))
            return "The repeat box shares columns with another box on the same rows; remove that one "
                   "first.";
        // Rows are repeated whole: boxes up the chart repeat the same rows
        // the same number of times, or rows of their own.
        const bool sameRows = box.firstRow == other.firstRow && box.lastRow == other.lastRow;
        if (box.hasRows() && other.hasRows() &&
            overlap(box.firstRow, box.lastRow, other.firstRow, other.lastRow) &&
            (!sameRows || box.times != other.times))
            return "The repeat box shares some of its rows with another box; repeat the same rows the same "
                   "number of times, or remove that box first.";
    }
    return {};
}

bool addRepeatBox(ChartDoor& door, const RepeatBox& box) {
    if (!repeatBoxProblem(door.chart(), box).empty())
        return false;
    ChartEdit edit(door, "Add Repeat Box");
    door.document().repeats.push_back(box);
    return true;
}

CellRange repeatBoxCells(const Chart& chart, const RepeatBox& box) {
    CellRange r;
    r.top = box.hasRows() ? box.firstRow : 1;
    r.bottom = box.hasRows() ? box.lastRow : chart.cells.rows();
    r.left = box.hasCols() ? box.firstCol : 1;
    r.right = box.hasCols() ? box.lastCol : chart.cells.cols();
    return r;
}

std::vector<size_t> repeatBoxesMeeting(const Chart& chart, const CellRange& range) {
    std::vector<size_t> out;
    if (range.empty())
        return out;
    const std::vector<RepeatBox>& boxes = chart.document.repeats;
    for (size_t k = 0; k < boxes.size(); ++k) {
        const CellRange r = repeatBoxCells(chart, boxes[k]);
        if (overlap(r.top, r.bottom, range.top, range.bottom) &&
            overlap(r.left, r.right, range.left, range.right))
            out.push_back(k);
    }
    return out;
}

int removeRepeatBoxes(ChartDoor& door, const CellRange& range) {
    const std::vector<size_t> doomed = repeatBoxesMeeting(door.chart(), range);
    if (doomed.empty())
        return 0;
    ChartEdit edit(door, "Remove Repeat Box");
    std::vector<RepeatBox>& boxes = door.document().repeats;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(*it));
    return static_cast<int>(doomed.size());
}

} // namespace tess
