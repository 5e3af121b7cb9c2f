#include "sheet/GridSheet.h"

#include <algorithm>
#include <cmath>

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "sheet/GridGeometry.h"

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

GridSheet::GridSheet(AppState& state, DrawSurface& surface, Prompter& prompter)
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

void GridSheet::draw_grid(std::string& errX) {
    double cw = 0, ch = 0;
    if (!cellSize(cw, ch)) {
        errX = "err";
        return;
    }
    try {
        int rows = 0, cols = 0;
        double x0 = 0, y0 = 0;
        if (!prepareCells(cw, ch, rows, cols, x0, y0)) {
            errX = "err";
            return;
        }
        layoutCells(s_.chart.cells, rows, cols, x0, y0, cw, ch, s_.chart.settings.viewScale, s_.keepCells);
        if (s_.chart.settings.gridShown)
            drawGridLines();
    } catch (const std::exception&) {
        errX = "err";
    }
}

void GridSheet::drawGridLines() {
    const CellGrid& c = s_.chart.cells;
    const int rows = c.rows(), cols = c.cols();
    surface_.setPenWidth(1);
    const double top = c(1, 1).top, bottom = c(rows, 1).bottom;
    for (int j = 1; j <= cols; ++j)
        surface_.line(c(1, j).left, top, c(1, j).left, bottom, kGridLineColor);
    surface_.line(c(1, cols).right, top, c(1, cols).right, bottom, kGridLineColor);
    const double left = c(1, 1).left, right = c(1, cols).right;
    for (int i = 1; i <= rows; ++i)
        surface_.line(left, c(i, 1).top, right, c(i, 1).top, kGridLineColor);
    surface_.line(left, c(rows, 1).bottom, right, c(rows, 1).bottom, kGridLineColor);
    surface_.refresh();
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
    const CellGrid& c = s_.chart.cells;
    const int rows = c.rows(), cols = c.cols();
    surface_.setFontSize(6 * s_.chart.settings.viewScale);
    const int step = numberStep();
    auto W = [this](int k) { return surface_.textWidth(std::to_string(k)); };

    // Numbers are written like a positive number is printed: a blank for the
    // sign, then the digits.
    const double gridRight = c(1, cols).right;
    const double widest = W(rows);
    for (int i = 1; i <= rows; ++i) {
        const int n = rows - i + 1;
        if (step == 2 && n % 2 != 0)
            continue;
        const std::string digits = std::to_string(n);
        const double x = gridRight + widest + 20 - W(n);
        const double rowHeight = c(i, cols).bottom - c(i, cols).top;
        const double y = c(i, cols).top + rowHeight / 2 - surface_.textHeight(digits) / 2;
        surface_.drawText(x, y, " " + digits);
    }
    const double y = c(rows, 1).bottom + 10;
    for (int j = 1; j <= cols; ++j) {
        const int n = cols - j + 1;
        if (step == 2 && n % 2 != 0)
            continue;
        const double cellWidth = c(1, j).right - c(1, j).left;
        const double x = c(1, j).left + cellWidth / 2 - W(n) / 2;
        surface_.drawText(x, y, " " + std::to_string(n));
    }
    surface_.refresh();
}

} // namespace tess
