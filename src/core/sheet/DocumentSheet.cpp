// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/DocumentSheet.h"

#include <algorithm>

#include "sheet/DocumentLayout.h"
#include "sheet/GridGeometry.h"

namespace tess {

DocumentSheet::DocumentSheet(EditorState& state, ChangeSurface& surface, Prompter& prompter)
    : GridSheet(state, surface, prompter), changes_(surface) {}

void DocumentSheet::layoutPage() {
    const Chart& chart = s_.chart;
    double w = 0, h = 0;
    if (!documentCellSize(chart, w, h))
        w = h = 0;
    const DocumentFrame f = documentFrame(surface_, chart, chart.document.cols * w, chart.document.rows * h);
    width_ = f.width;
    height_ = f.height;
    // No header box: an empty frame at the page's corner.
    header_ = HeaderBox{};
    header_.label1.text = "Revision:";
    header_.label2.text = "Created:";
    surface_.clear();
}

void DocumentSheet::draw_grid(std::string& errX, CellsOnLayout cells) {
    const Chart& chart = s_.chart;
    double w = 0, h = 0;
    const int rows = chart.document.rows, cols = chart.document.cols;
    if (!documentCellSize(chart, w, h) || rows < 1 || cols < 1) {
        errX = "err";
        return;
    }
    try {
        const DocumentFrame f = documentFrame(surface_, chart, cols * w, rows * h);
        CellGrid& grid = s_.chart.cells;
        if (cells != CellsOnLayout::Keep || !grid.allocated())
            grid.allocate(rows, cols);
        else if (grid.rows() != rows || grid.cols() != cols)
            refitKeptCells(rows, cols);
        pitchX_ = w;
        pitchY_ = h;
        layoutCells(grid, rows, cols, f.gridLeft, f.gridTop, w, h, chart.settings.viewScale,
                    cells == CellsOnLayout::Keep);
        noteOriginX_ = grid(1, 1).left;
        noteOriginY_ = grid(1, 1).top;
        surface_.clear();
        surface_.refresh();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void DocumentSheet::find_gridcell(double x, double y, double& cellR, double& cellC) {
    cellR = cellC = 0;
    const CellGrid& c = s_.chart.cells;
    if (!c.allocated() || c.rows() < 1 || c.cols() < 1)
        return;
    cellR = regularCellIndex(
        y, c(1, 1).top, pitchY_, c.rows(), [&](int i) { return double(c(i, 1).top); },
        [&](int i) { return double(c(i, 1).bottom); });
    cellC = regularCellIndex(
        x, c(1, 1).left, pitchX_, c.cols(), [&](int j) { return double(c(1, j).left); },
        [&](int j) { return double(c(1, j).right); });
}

void DocumentSheet::redraw(std::string& errX) {
    try {
        surface_.clear();
        rescaleNotes();
        surface_.refresh();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void DocumentSheet::repaintCells(const CellRange& range) {
    const PixelRect area = repaintArea(range);
    changes_.touch(area);
    surface_.refresh();
}

bool DocumentSheet::strokeAt(double row, double col) {
    GridSheet::strokeAt(row, col);
    // A cable reaches up to two cells either way from where it is painted or erased.
    const int r = static_cast<int>(row), c = static_cast<int>(col);
    changes_.touch(repaintArea(CellRange{r, c - 2, r, c + 2}));
    surface_.refresh();
    return true;
}

} // namespace tess
