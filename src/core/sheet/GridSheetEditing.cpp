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

void GridSheet::repaintCells(const CellRange& range) {
    const CellGrid& c = s_.chart.cells;
    if (range.empty() || !c.allocated())
        return;
    for (int i = std::max(range.top, 1); i <= std::min(range.bottom, c.rows()); ++i)
        for (int j = std::max(range.left, 1); j <= std::min(range.right, c.cols()); ++j)
            repaintStoredCell(s_, surface_, i, j);
    // A cell's colour reaches onto its neighbours' grid lines and under the
    // overlay lines; both go back on top, as a full repaint draws them.
    if (s_.chart.settings.gridShown && c.rows() >= 1 && c.cols() >= 1)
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
