// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/GridSheet.h"

#include <algorithm>
#include <cmath>

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "sheet/GridGeometry.h"
#include "sheet/SheetPage.h"

namespace tess {
namespace {

// A density list position is valid for "3 .. 15 per inch".
bool densityFromIndex(int index, int& perInch) {
    if (index < 0 || index > 12)
        return false;
    perInch = index + 3;
    return true;
}

} // namespace

GridSheet::GridSheet(EditorState& state, DrawSurface& surface, Prompter& prompter)
    : SheetWindow(state, surface, prompter, "frmGrid") {}

bool GridSheet::cellSize(double& width, double& height) const {
    const ChartSettings& cs = s_.chart.settings;
    int n = 0, m = 0;
    if (cs.gridKind == GridKind::Squares) {
        if (!densityFromIndex(cs.squaresIndex, n))
            return false;
        width = height = cellSideTwips(n, cs.viewScale);
        return true;
    }
    if (cs.gridKind == GridKind::Knitting) {
        if (!densityFromIndex(cs.stitchesIndex, n) || !densityFromIndex(cs.rowsIndex, m))
            return false;
        width = cellSideTwips(n, cs.viewScale);
        height = cellSideTwips(m, cs.viewScale);
        return true;
    }
    return false;
}

int GridSheet::numberStep() const {
    const ChartSettings& cs = s_.chart.settings;
    if (cs.gridKind == GridKind::Squares)
        return cs.squaresIndex > 4 ? 2 : 1;
    return std::max(cs.stitchesIndex, cs.rowsIndex) > 4 ? 2 : 1;
}

void GridSheet::draw_grid(std::string& errX, CellsOnLayout cells) {
    double cw = 0, ch = 0;
    if (!cellSize(cw, ch)) {
        errX = "err";
        return;
    }
    try {
        int rows = 0, cols = 0;
        double x0 = 0, y0 = 0;
        if (!prepareCells(cw, ch, cells, rows, cols, x0, y0)) {
            errX = "err";
            return;
        }
        layoutCells(s_.chart.cells, rows, cols, x0, y0, cw, ch, s_.chart.settings.viewScale,
                    cells == CellsOnLayout::Keep);
        if (s_.chart.settings.gridShown)
            drawGridLines();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void GridSheet::drawGridLines() {
    paintSheetParts(*this, page_part::GridLines, numberStep());
}

void GridSheet::numberRowsCols(bool clearMode) {
    try {
        if (!s_.chart.cells.allocated() || s_.chart.cells.rows() < 1 || s_.chart.cells.cols() < 1)
            throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
        if (clearMode)
            clearNumberAreas();
        else
            drawNumbers();
    } catch (const ProcessError& e) {
        prompter_.processError(e.number(), e.description(), processErrorTitle(name_, "numberRowsCols"));
    }
}

void GridSheet::clearNumberAreas() {
    const CellGrid& c = s_.chart.cells;
    const int rows = c.rows(), cols = c.cols();
    const double tx = surface_.twipsPerPixelX(), ty = surface_.twipsPerPixelY();
    auto px = [](double twips, double tpp) { return static_cast<int32_t>(std::lround(twips / tpp)); };
    PixelRect right{px(c(1, cols).right + 10, tx), px(c(1, cols).top, ty), px(width_, tx), px(height_, ty)};
    PixelRect below{0, px(c(rows, 1).bottom + 10, ty), px(width_, tx), px(height_, ty)};
    surface_.fillRect(right, kSheetBackColor);
    surface_.fillRect(below, kSheetBackColor);
    surface_.refresh();
}

void GridSheet::drawNumbers() {
    paintSheetParts(*this, page_part::Numbers, numberStep());
}

} // namespace tess
