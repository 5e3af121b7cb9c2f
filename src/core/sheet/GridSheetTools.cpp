// SPDX-License-Identifier: GPL-3.0-or-later
// The editing tools on the square and knitting sheet: pen, eraser, selection
// fill and erase, copy and move, overlay lines and panning.
#include <algorithm>
#include <cmath>

#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "render/CableSpan.h"
#include "render/CellPainter.h"
#include "sheet/GridSheet.h"

namespace tess {

bool GridSheet::pressLineTool(int button, double x, double y) {
    const ToolMode mode = s_.toolMode;
    // Any button picks a line for deletion.
    if (mode == ToolMode::DeleteLine) {
        pickLine(x, y);
        return true;
    }
    if (!(button & LeftButton) || mode != ToolMode::DrawLine)
        return false;
    double r, c;
    find_gridcell(x, y, r, c);
    if (r != 0 && c != 0) {
        nearestCorner(static_cast<int>(r), static_cast<int>(c), x, y, line1.x1, line1.y1);
    } else {
        line1.x1 = x;
        line1.y1 = y;
    }
    line1.x2 = x;
    line1.y2 = y;
    line1.visible = true;
    return true;
}

void GridSheet::moveLineTool(int buttons, double x, double y) {
    if ((buttons & LeftButton) && s_.toolMode == ToolMode::DrawLine) {
        line1.x2 = x;
        line1.y2 = y;
    }
}

void GridSheet::releaseLineTool(int button, double x, double y) {
    if ((button & LeftButton) && s_.toolMode == ToolMode::DrawLine)
        finishLine(x, y);
}

bool GridSheet::strokeAt(double r, double c) {
    if (s_.toolMode == ToolMode::Pen) {
        if (!s_.penColor.empty() || !s_.penSymbol.empty())
            paintStroke(r, c);
    } else {
        eraseCell(s_, surface_, r, c);
    }
    return true;
}

void GridSheet::paintStroke(double r, double c) {
    paintCell(s_, surface_, r, c);
    // A view that marks colours with symbols shows the cell as a repaint would.
    const int row = cellIndex(r), col = cellIndex(c);
    if (colourSymbolShown(s_, s_.chart.cells.at(row, col)))
        repaintStoredCell(s_, surface_, row, col);
}

void GridSheet::copyCellContents(const GridCell& from, GridCell& to) {
    to.color = from.color;
    to.symbol = from.symbol;
    to.layoutScale = from.layoutScale;
}

void GridSheet::clearMovedSource(GridCell& source) {
    source.color.clear();
    source.symbol.clear();
}

void GridSheet::keyDown(int keyCode) {
    if (keyCode == 46 && s_.toolMode == ToolMode::DeleteLine)
        removeLineFromGrid();
}

void GridSheet::keyPress(int character) {
    if (character == 27 && s_.toolMode == ToolMode::DeleteLine)
        dropLinePick();
    SheetWindow::keyPress(character);
}

void GridSheet::fillOrEraseSelection(double x, double y) {
    double r, c;
    find_gridcell(x, y, r, c);
    if (!insideSelection(x, y) || r == 0 || c == 0)
        return;
    const GridCell& ref = s_.chart.cells.at(static_cast<int>(r), static_cast<int>(c));
    const std::string refColor = ref.color, refSymbol = ref.symbol;
    const bool fill = s_.toolMode == ToolMode::SelFill;
    // A cable pen places whole cables only: every cell it spans inside the
    // range and matching, taken left to right; where none fits the cells stay.
    const int span = fill ? std::max<int>(1, spanShapeOf(s_.penSymbol).count) : 1;
    // Compared as the cell is reached: a cable painted from its left
    // neighbour no longer matches.
    auto matches = [&](int i, int j) {
        const GridCell& cell = s_.chart.cells.at(i, j);
        return cell.color == refColor && cell.symbol == refSymbol;
    };
    RepaintHold hold(*this);
    for (int i = selStartRow; i <= selEndRow; ++i)
        for (int j = selStartCol; j <= selEndCol; ++j) {
            if (j + span - 1 > selEndCol)
                break;
            bool whole = true;
            for (int k = 0; k < span && whole; ++k)
                whole = matches(i, j + k);
            if (!whole)
                continue;
            if (fill) {
                if (!s_.penColor.empty() || !s_.penSymbol.empty()) {
                    paintStroke(i, j);
                    j += span - 1;
                }
            } else {
                eraseCell(s_, surface_, i, j);
            }
        }
    redrawLines();
    s_.selectionUsed = true;
}

// ---- Overlay lines ----

void GridSheet::nearestCorner(int row, int col, double x, double y, double& cx, double& cy) const {
    const GridCell& c = s_.chart.cells.at(row, col);
    cx = (x - c.left > c.right - x) ? c.right : c.left;
    cy = (y - c.top > c.bottom - y) ? c.bottom : c.top;
}

namespace {

int cornerCode(const GridCell& c, double x, double y) {
    const bool right = std::abs(x - c.left) > std::abs(x - c.right);
    const bool bottom = std::abs(y - c.top) > std::abs(y - c.bottom);
    if (!right && !bottom)
        return 1;
    if (right && !bottom)
        return 2;
    if (right && bottom)
        return 3;
    return 4;
}

} // namespace

void GridSheet::finishLine(double x, double y) {
    double er, ec, sr, sc;
    find_gridcell(x, y, er, ec);
    find_gridcell(line1.x1, line1.y1, sr, sc);
    if (er == 0 || ec == 0 || sr == 0 || sc == 0) {
        line1.visible = false;
        return;
    }
    const int r1 = static_cast<int>(sr), c1 = static_cast<int>(sc);
    const int r2 = static_cast<int>(er), c2 = static_cast<int>(ec);
    nearestCorner(r2, c2, x, y, line1.x2, line1.y2);
    const int width = static_cast<int>(std::lround(s_.chart.settings.lineWidthPixels));
    surface_.setPenWidth(width);
    surface_.line(line1.x1, line1.y1, line1.x2, line1.y2, 0);
    surface_.setPenWidth(1);
    surface_.refresh();
    line1.visible = false;
    ChartEdit edit(s_.door, "Draw Line");
    std::vector<ChartLine>& lines = s_.door.lines();
    if (lines.empty())
        lines.assign(1, ChartLine{});
    lines.push_back(ChartLine{r1, c1, cornerCode(s_.chart.cells.at(r1, c1), line1.x1, line1.y1), r2, c2,
                              cornerCode(s_.chart.cells.at(r2, c2), line1.x2, line1.y2), width, 0});
}

void GridSheet::dropLinePick() {
    lineDel.visible = false;
    lineDel.tag.clear();
}

void GridSheet::pickLine(double x, double y) {
    dropLinePick();
    // The factors of the original angle arithmetic, kept so picks match it.
    constexpr double toDegrees = 57.295827908797776;
    constexpr double toRadians = 0.017453277777777776;
    for (size_t i = 1; i < s_.chart.lines.size(); ++i) {
        const ChartLine& l = s_.chart.lines[i];
        double x1, y1, x2, y2;
        cornerPoint(l.startRow, l.startCol, l.startCorner, x1, y1);
        cornerPoint(l.endRow, l.endCol, l.endCorner, x2, y2);
        bool hit = false;
        if (y1 == y2) {
            if (x1 > x2)
                std::swap(x1, x2);
            hit = x1 < x && x < x2 && y1 - 50 <= y && y <= y1 + 50;
        } else if (x1 == x2) {
            if (y1 > y2)
                std::swap(y1, y2);
            hit = y1 < y && y < y2 && x1 - 50 <= x && x <= x1 + 50;
        } else {
            if (x1 > x2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            double theta = 0, phi = 0;
            bool inBox = false;
            if (y1 < y2) {
                inBox = x1 < x && x < x2 && y1 < y && y < y2;
                if (inBox) {
                    theta = std::atan((y2 - y1) / (x2 - x1));
                    phi = std::atan((y - y1) / (x - x1));
                }
            } else {
                inBox = x1 < x && x < x2 && y2 < y && y < y1;
                if (inBox) {
                    theta = std::atan((y1 - y2) / (x2 - x1));
                    phi = std::atan((y1 - y) / (x - x1));
                }
            }
            if (inBox) {
                const double diff = std::abs(theta * toDegrees - phi * toDegrees) * toRadians;
                const double d = std::sqrt((x - x1) * (x - x1) + (y - y1) * (y - y1)) * std::sin(diff);
                hit = d < 50;
            }
        }
        if (hit) {
            lineDel = {true, x1, y1, x2, y2, std::to_string(i)};
        }
    }
}

void GridSheet::removeLineFromGrid() {
    const size_t k = lineDel.tag.empty() ? 0 : std::stoul(lineDel.tag);
    ChartEdit edit(s_.door, "Delete Line");
    std::vector<ChartLine>& lines = s_.door.lines();
    std::vector<ChartLine> linesBefore = std::move(lines);
    lines.assign(1, ChartLine{});
    for (size_t i = 1; i < linesBefore.size(); ++i)
        if (i != k)
            lines.push_back(linesBefore[i]);
    dropLinePick();
    std::string errX;
    redraw(errX);
}

void GridSheet::clearAllLines() {
    if (s_.chart.lines.size() <= 1)
        return;
    ChartEdit edit(s_.door, "Clear All Lines");
    s_.door.lines().assign(1, ChartLine{});
    dropLinePick();
    std::string errX;
    redraw(errX);
}

void GridSheet::gridCleared() {
    // Clear All removed every line, the picked one too.
    dropLinePick();
    if (s_.chart.settings.gridShown)
        numberRowsCols(false);
}

} // namespace tess
