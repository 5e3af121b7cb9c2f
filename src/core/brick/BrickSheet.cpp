// SPDX-License-Identifier: GPL-3.0-or-later
#include "brick/BrickSheet.h"

#include "model/Prompter.h"
#include "render/CableSpan.h"
#include "render/CellPainter.h"
#include "render/Color.h"
#include "sheet/SheetPage.h"

namespace tess {

BrickSheet::BrickSheet(EditorState& state, DrawSurface& surface, Prompter& prompter)
    : SheetWindow(state, surface, prompter, "frmGridBrick") {}

bool BrickSheet::beadSize(double& width, double& height, double& gap) const {
    const int size = s_.chart.settings.brickSizeIndex;
    const int orientation = s_.chart.settings.brickOrientationIndex;
    if (size < 0 || size > 2 || orientation < 0 || orientation > 1)
        return false;
    const double side = (size == 0 ? 180 : size == 1 ? 269.28 : 360) * s_.chart.settings.viewScale;
    if (orientation == 0) {
        height = side;
        width = 1.3 * side;
    } else {
        width = side;
        height = 1.3 * side;
    }
    gap = 30 * s_.chart.settings.viewScale;
    return true;
}

bool BrickSheet::isSkip(int row, int col) const {
    return s_.chart.cells.at(row, col).color == "skip";
}

void BrickSheet::draw_grid(std::string& errX, CellsOnLayout cells) {
    double w, h, g;
    if (!beadSize(w, h, g)) {
        errX = "err";
        return;
    }
    try {
        const double vs = s_.chart.settings.viewScale;
        int rows = 0, cols = 0;
        double x0 = 0, y0 = 0;
        if (!prepareCells(w + g, h + g, cells, rows, cols, x0, y0)) {
            errX = "err";
            return;
        }
        CellGrid& c = s_.chart.cells;
        const bool horizontal = s_.chart.settings.brickOrientationIndex == 0;
        auto place = [&](GridCell& cell, double l, double t, bool lastOfShifted) {
            cell.left = static_cast<float>(l);
            cell.right = static_cast<float>(l + w);
            cell.top = static_cast<float>(t);
            cell.bottom = static_cast<float>(t + h);
            if (cells != CellsOnLayout::Keep)
                cell.color.clear();
            cell.layoutScale = static_cast<float>(vs);
            if (lastOfShifted)
                cell.color = "skip";
        };
        if (horizontal) {
            bool shifted = false;
            double y = y0;
            for (int i = 1; i <= rows; ++i) {
                double x = x0;
                const double shift = shifted ? (g + w) / 2 : 0;
                for (int j = 1; j <= cols; ++j) {
                    place(c(i, j), x + shift, y, shifted && j == cols);
                    x += w + g;
                }
                y += h + g;
                shifted = !shifted;
            }
        } else {
            bool shifted = false;
            double x = x0;
            for (int j = 1; j <= cols; ++j) {
                double y = y0;
                const double shift = shifted ? (g + h) / 2 : 0;
                for (int i = 1; i <= rows; ++i) {
                    place(c(i, j), x, y + shift, shifted && i == rows);
                    y += h + g;
                }
                x += w + g;
                shifted = !shifted;
            }
        }
        if (s_.chart.settings.gridShown)
            drawOutlines();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void BrickSheet::drawOutlines() {
    RepaintHold hold(*this);
    paintSheetParts(*this, page_part::GridLines, 1);
}

void BrickSheet::find_gridcell(double x, double y, double& cellR, double& cellC) {
    cellR = cellC = 0;
    double w, h, g;
    if (!beadSize(w, h, g) || !s_.chart.cells.allocated())
        return;
    const CellGrid& c = s_.chart.cells;
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            const GridCell& cell = c(i, j);
            if (cell.top <= y && y <= cell.bottom + g && cell.left <= x && x <= cell.right + g) {
                cellR = i;
                cellC = j;
            }
        }
}

void BrickSheet::redraw(std::string& errX) {
    try {
        RepaintHold hold(*this);
        surface_.clear();
        paintSheetParts(*this, page_part::Cells, 1);
        if (s_.chart.settings.gridShown)
            drawOutlines();
        rescaleNotes();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void BrickSheet::carryOver(const GridCell& old, GridCell& cell) {
    // A missing position stays missing and an old one never becomes a colour.
    if (cell.color != "skip")
        cell.color = old.color == "skip" ? "" : old.color;
    cell.layoutScale = old.layoutScale;
}

void BrickSheet::copyCellContents(const GridCell& from, GridCell& to) {
    if (to.color != "skip")
        to.color = from.color == "skip" ? "" : from.color;
    to.layoutScale = from.layoutScale;
}

void BrickSheet::clearMovedSource(GridCell& source) {
    if (source.color != "skip")
        source.color.clear();
}

void BrickSheet::paintBead(int row, int col) {
    const std::string& pen = s_.penColor;
    if (pen.empty())
        return;
    GridCell& cell = s_.door.cell(row, col);
    const CellPixels px = cellPixels(cell, surface_.twipsPerPixelX(), surface_.twipsPerPixelY());
    const ColorValue color = colorFromText(pen);
    const int inset = color == kWhite ? 1 : 0;
    cell.color = pen;
    drawBead(s_, surface_, cell,
             PixelRect{px.left + inset, px.top + inset, px.right - inset, px.bottom - inset});
}

void BrickSheet::eraseBead(int row, int col) {
    GridCell& cell = s_.door.cell(row, col);
    const CellPixels px = cellPixels(cell, surface_.twipsPerPixelX(), surface_.twipsPerPixelY());
    print_color(s_, surface_, surface_.backColor(),
                PixelRect{px.left + 1, px.top + 1, px.right - 1, px.bottom - 1});
    cell.color.clear();
}

bool BrickSheet::strokeAt(double r, double c) {
    const int row = static_cast<int>(r), col = static_cast<int>(c);
    if (isSkip(row, col))
        return false;
    if (s_.toolMode == ToolMode::Pen)
        paintBead(row, col);
    else
        eraseBead(row, col);
    return true;
}

void BrickSheet::fillOrEraseSelection(double x, double y) {
    double r, c;
    find_gridcell(x, y, r, c);
    if (!insideSelection(x, y) || r == 0 || c == 0)
        return;
    const std::string reference = s_.chart.cells.at(static_cast<int>(r), static_cast<int>(c)).color;
    // A missing position is no bead: it neither serves as the reference nor changes.
    if (reference == "skip")
        return;
    const bool fill = s_.toolMode == ToolMode::SelFill;
    RepaintHold hold(*this);
    for (int i = selStartRow; i <= selEndRow; ++i)
        for (int j = selStartCol; j <= selEndCol; ++j) {
            if (s_.chart.cells.at(i, j).color != reference)
                continue;
            if (fill)
                paintBead(i, j);
            else
                eraseBead(i, j);
        }
    s_.selectionUsed = true;
}

} // namespace tess
