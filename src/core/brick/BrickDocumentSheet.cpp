// SPDX-License-Identifier: GPL-3.0-or-later
#include "brick/BrickDocumentSheet.h"

#include <algorithm>
#include <cmath>

#include "render/CableSpan.h"
#include "sheet/DocumentLayout.h"

namespace tess {

BrickDocumentSheet::BrickDocumentSheet(EditorState& state, ChangeSurface& surface, Prompter& prompter)
    : BrickSheet(state, surface, prompter), changes_(surface) {}

void BrickDocumentSheet::geometry(double& w, double& h, double& g, bool& horizontal) const {
    if (!beadSize(w, h, g)) {
        const double vs = s_.chart.settings.viewScale;
        h = 269.28 * vs;
        w = 1.3 * h;
        g = 30 * vs;
    }
    horizontal = s_.chart.settings.brickOrientationIndex != 1;
}

void BrickDocumentSheet::layoutPage() {
    double w, h, g;
    bool horizontal;
    geometry(w, h, g, horizontal);
    const int rows = s_.chart.document.rows, cols = s_.chart.document.cols;
    // The shifted rows (or columns) stand half a bead further out.
    const double gridWidth = cols * (w + g) + (horizontal ? (w + g) / 2 : 0);
    const double gridHeight = rows * (h + g) + (horizontal ? 0 : (h + g) / 2);
    const DocumentFrame f = documentFrame(surface_, s_.chart, gridWidth, gridHeight);
    width_ = f.width;
    height_ = f.height;
    header_ = HeaderBox{};
    header_.label1.text = "Revision:";
    header_.label2.text = "Created:";
    surface_.clear();
}

void BrickDocumentSheet::draw_grid(std::string& errX, CellsOnLayout cells) {
    const int rows = s_.chart.document.rows, cols = s_.chart.document.cols;
    if (rows < 1 || cols < 1) {
        errX = "err";
        return;
    }
    try {
        double w, h, g;
        bool horizontal;
        geometry(w, h, g, horizontal);
        const DocumentFrame f = documentFrame(surface_, s_.chart, 0, 0);
        CellGrid& c = s_.chart.cells;
        const bool keep = cells == CellsOnLayout::Keep && c.allocated();
        if (!keep)
            c.allocate(rows, cols);
        else if (c.rows() != rows || c.cols() != cols)
            refitKeptCells(rows, cols);
        pitchX_ = w + g;
        pitchY_ = h + g;
        const float vs = static_cast<float>(s_.chart.settings.viewScale);
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) {
                const bool shifted = horizontal ? i % 2 == 0 : j % 2 == 0;
                const double x = f.gridLeft + (j - 1) * (w + g) + (horizontal && shifted ? (g + w) / 2 : 0);
                const double y = f.gridTop + (i - 1) * (h + g) + (!horizontal && shifted ? (g + h) / 2 : 0);
                GridCell& cell = c(i, j);
                cell.left = static_cast<float>(x);
                cell.right = static_cast<float>(x + w);
                cell.top = static_cast<float>(y);
                cell.bottom = static_cast<float>(y + h);
                cell.layoutScale = vs;
            }
        noteOriginX_ = f.gridLeft;
        noteOriginY_ = f.gridTop;
        surface_.clear();
        surface_.refresh();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void BrickDocumentSheet::find_gridcell(double x, double y, double& cellR, double& cellC) {
    cellR = cellC = 0;
    const CellGrid& c = s_.chart.cells;
    if (!c.allocated() || c.rows() < 1 || c.cols() < 1 || !(pitchX_ > 0) || !(pitchY_ > 0))
        return;
    double w, h, g;
    bool horizontal;
    geometry(w, h, g, horizontal);
    const double gi = (y - c(1, 1).top) / pitchY_, gj = (x - c(1, 1).left) / pitchX_;
    if (!(gi > -3 && gi < c.rows() + 3 && gj > -3 && gj < c.cols() + 3))
        return;
    const int i0 = static_cast<int>(std::floor(gi)) + 1, j0 = static_cast<int>(std::floor(gj)) + 1;
    // The neighbourhood in row-major order; the last bead that holds the point wins.
    for (int i = std::max(1, i0 - 1); i <= std::min(c.rows(), i0 + 1); ++i)
        for (int j = std::max(1, j0 - 1); j <= std::min(c.cols(), j0 + 1); ++j) {
            const GridCell& cell = c(i, j);
            if (cell.top <= y && y <= cell.bottom + g && cell.left <= x && x <= cell.right + g) {
                cellR = i;
                cellC = j;
            }
        }
}

void BrickDocumentSheet::redraw(std::string& errX) {
    try {
        surface_.clear();
        rescaleNotes();
        surface_.refresh();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void BrickDocumentSheet::repaintCells(const CellRange& range) {
    const CellGrid& c = s_.chart.cells;
    if (range.empty() || !c.allocated() || c.rows() < 1 || c.cols() < 1)
        return;
    const int top = std::max(range.top, 1), left = std::max(range.left, 1);
    const int bottom = std::min(range.bottom, c.rows()), right = std::min(range.right, c.cols());
    if (bottom < top || right < left)
        return;
    const double tx = surface_.twipsPerPixelX(), ty = surface_.twipsPerPixelY();
    // The beads of the range with their outlines; a shifted row stands half a bead aside.
    double w, h, g;
    bool horizontal;
    geometry(w, h, g, horizontal);
    const CellPixels a = cellPixels(c(top, left), tx, ty), b = cellPixels(c(bottom, right), tx, ty);
    const int32_t shiftX = static_cast<int32_t>(std::ceil((w + g) / tx)) + 2;
    const int32_t shiftY = static_cast<int32_t>(std::ceil((h + g) / ty)) + 2;
    changes_.touch({std::min(a.left, b.left) - shiftX, std::min(a.top, b.top) - shiftY,
                    std::max(a.right, b.right) + shiftX, std::max(a.bottom, b.bottom) + shiftY});
    surface_.refresh();
}

} // namespace tess
