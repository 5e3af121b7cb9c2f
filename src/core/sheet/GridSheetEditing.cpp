// SPDX-License-Identifier: GPL-3.0-or-later
// Cell lookup, the full repaint, re-layout keeping contents, overlay lines.
#include <algorithm>
#include <cmath>

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "render/CellPainter.h"
#include "sheet/GridSheet.h"
#include "sheet/SheetPage.h"

namespace tess {

void GridSheet::find_gridcell(double x, double y, double& cellR, double& cellC) {
    cellR = 0;
    cellC = 0;
    const CellGrid& c = s_.chart.cells;
    if (!c.allocated())
        return;
    // The last match wins, so a shared edge goes to the lower or right cell.
    for (int i = 1; i <= c.rows(); ++i)
        if (c(i, 1).top <= y && y <= c(i, 1).bottom)
            cellR = i;
    for (int j = 1; j <= c.cols(); ++j)
        if (c(1, j).left <= x && x <= c(1, j).right)
            cellC = j;
}

void GridSheet::redraw(std::string& errX) {
    try {
        {
            RepaintHold hold(*this);
            surface_.clear();
            paintSheetParts(*this, page_part::Cells | page_part::GridLines | page_part::Lines, numberStep());
        }
        numberRowsCols(!s_.chart.settings.gridShown);
        rescaleNotes();
    } catch (const std::exception&) {
        errX = "err";
    }
}

PixelRect GridSheet::repaintArea(const CellRange& range) const {
    const CellGrid& c = s_.chart.cells;
    if (range.empty() || !c.allocated() || c.rows() < 1 || c.cols() < 1)
        return {};
    const int rows = c.rows(), cols = c.cols();
    const CellRange r{std::max(range.top, 1), std::max(range.left, 1), std::min(range.bottom, rows),
                      std::min(range.right, cols)};
    if (r.empty())
        return {};
    // What the cells held before reaches past them by the symbols' pen: a
    // cable part is drawn on the full cell width, so its strokes lie on the
    // grid lines and a pixel into the next cells. The area is the range with
    // one cell around it and, at the grid's edges, the strokes' reach beyond
    // the outer grid line.
    const CellRange block = grownByOneCell(r);
    const double tx = surface_.twipsPerPixelX(), ty = surface_.twipsPerPixelY();
    const CellPixels first = cellPixels(c(block.top, block.left), tx, ty);
    const CellPixels last = cellPixels(c(block.bottom, block.right), tx, ty);
    const StrokeReach reach = symbolStrokeReach();
    return {first.left - (block.left == 1 ? reach.before : 0),
            first.top - (block.top == 1 ? reach.before : 0),
            last.right + (block.right == cols ? 1 + reach.after : 0),
            last.bottom + (block.bottom == rows ? 1 + reach.after : 0)};
}

CellRange GridSheet::grownByOneCell(const CellRange& r) const {
    const CellGrid& c = s_.chart.cells;
    return {std::max(r.top - 1, 1), std::max(r.left - 1, 1), std::min(r.bottom + 1, c.rows()),
            std::min(r.right + 1, c.cols())};
}

void GridSheet::repaintCells(const CellRange& range) {
    const CellGrid& c = s_.chart.cells;
    const PixelRect area = repaintArea(range);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    surface_.fillRect(area, surface_.backColor());
    s_.colourSymbols.refresh(s_.chart);
    // Whatever lies in the area, in the order a full repaint draws it: the
    // cells of the block whole, then the strokes of the cells around the block
    // that reach into it. Grid and overlay lines go back on top.
    const CellRange clipped{std::max(range.top, 1), std::max(range.left, 1), std::min(range.bottom, c.rows()),
                            std::min(range.right, c.cols())};
    const CellRange block = grownByOneCell(clipped);
    const CellRange around = grownByOneCell(block);
    for (int i = around.top; i <= around.bottom; ++i)
        for (int j = around.left; j <= around.right; ++j) {
            if (i >= block.top && i <= block.bottom && j >= block.left && j <= block.right)
                drawCell(s_, surface_, c(i, j));
            else
                drawCellStrokes(surface_, c(i, j));
        }
    if (s_.chart.settings.gridShown)
        drawGridLines();
    redrawLines();
    surface_.refresh();
}

void GridSheet::carryOver(const GridCell& old, GridCell& cell) {
    cell.color = old.color;
    cell.symbol = old.symbol;
    cell.layoutScale = old.layoutScale;
}

void GridSheet::carryLines() {
    // Lines may go and the rest move: a pick would name the wrong line or place.
    dropLinePick();
    const CellGrid& c = s_.chart.cells;
    std::vector<ChartLine> linesBefore = std::move(s_.chart.lines);
    s_.chart.lines.assign(1, ChartLine{});
    auto inside = [&](int r, int col) { return r >= 1 && r <= c.rows() && col >= 1 && col <= c.cols(); };
    for (size_t k = 1; k < linesBefore.size(); ++k) {
        const ChartLine& l = linesBefore[k];
        if (inside(l.startRow, l.startCol) && inside(l.endRow, l.endCol))
            s_.chart.lines.push_back(l);
    }
}

void GridSheet::cornerPoint(int row, int col, int corner, double& x, double& y) const {
    const GridCell& c = s_.chart.cells.at(row, col);
    x = (corner == 2 || corner == 3) ? c.right : c.left;
    y = (corner == 3 || corner == 4) ? c.bottom : c.top;
}

void GridSheet::redrawLines() {
    paintSheetParts(*this, page_part::Lines, numberStep());
}

} // namespace tess
