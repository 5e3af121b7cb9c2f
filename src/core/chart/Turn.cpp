// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/Turn.h"

#include <utility>
#include <vector>

#include "chart/StitchNames.h"
#include "chart/StitchTable.h"

namespace tess {

namespace {

// Whether a cell's key is a stitch drawn across more than one cell, bare or
// as one of its parts.
bool isCable(const std::string& key) {
    int part = 0;
    const std::string bare = bareSymbolKey(key, &part);
    const StitchEntry* e = findStitch(bare);
    return e && e->cells > 1 && part <= e->cells;
}

bool brickRowsAcross(const Chart& chart) {
    return chart.settings.brickOrientationIndex != 1;
}

bool quarterTurn(Turn turn) {
    return turn == Turn::RotateLeft || turn == Turn::RotateRight;
}

bool insideGrid(const CellGrid& cells, const CellRange& r) {
    return !r.empty() && r.top >= 1 && r.left >= 1 && r.bottom <= cells.rows() && r.right <= cells.cols();
}

struct Placed {
    int row = 0, col = 0;
    CellContent content;
};

// Where each cell of a square or knitting range goes, and what it holds there.
std::vector<Placed> placeSquare(const CellGrid& cells, const CellRange& r, Turn turn) {
    std::vector<Placed> out;
    for (int i = r.top; i <= r.bottom; ++i)
        for (int j = r.left; j <= r.right; ++j) {
            const GridCell& cell = cells(i, j);
            Placed p{i, j, {cell.color, cell.symbol}};
            switch (turn) {
            case Turn::MirrorHorizontally:
                p.col = r.left + r.right - j;
                p.content.symbol = mirroredSymbol(cell.symbol);
                break;
            case Turn::MirrorVertically:
                p.row = r.top + r.bottom - i;
                break;
            case Turn::Rotate180:
                p.row = r.top + r.bottom - i;
                p.col = r.left + r.right - j;
                p.content.symbol = mirroredSymbol(cell.symbol);
                break;
            case Turn::RotateRight: // clockwise: the left column becomes the top row
                p.row = r.top + (j - r.left);
                p.col = r.left + (r.bottom - i);
                p.content.symbol = mirroredSymbol(cell.symbol);
                break;
            case Turn::RotateLeft: // anticlockwise: the top row becomes the left column
                p.row = r.top + (r.right - j);
                p.col = r.left + (i - r.top);
                p.content.symbol = mirroredSymbol(cell.symbol);
                break;
            }
            out.push_back(std::move(p));
        }
    return out;
}

// Brick charts: beads only, each line of bricks (a row, or a column of
// vertical bricks) reversed along itself, and lines paired across.
std::vector<Placed> placeBrick(const Chart& chart, const CellRange& r, Turn turn) {
    const CellGrid& cells = chart.cells;
    const bool across = brickRowsAcross(chart);
    const bool alongLines = turn == (across ? Turn::MirrorHorizontally : Turn::MirrorVertically);
    const bool acrossLines = turn == (across ? Turn::MirrorVertically : Turn::MirrorHorizontally);
    const bool both = turn == Turn::Rotate180;
    // Lines and positions along them, in the range.
    const int firstLine = across ? r.top : r.left, lastLine = across ? r.bottom : r.right;
    const int firstPos = across ? r.left : r.top, lastPos = across ? r.right : r.bottom;
    auto at = [&](int line, int pos) -> const GridCell& {
        return across ? cells(line, pos) : cells(pos, line);
    };
    std::vector<Placed> out;
    for (int line = firstLine; line <= lastLine; ++line) {
        const int target = (acrossLines || both) ? firstLine + lastLine - line : line;
        // The beads of this line in the range; a target line of the same
        // offset has its beads at the same positions.
        std::vector<int> beads;
        for (int pos = firstPos; pos <= lastPos; ++pos)
            if (at(line, pos).color != "skip")
                beads.push_back(pos);
        const size_t n = beads.size();
        for (size_t k = 0; k < n; ++k) {
            const GridCell& cell = at(line, beads[k]);
            const int pos = (alongLines || both) ? beads[n - 1 - k] : beads[k];
            Placed p;
            p.row = across ? target : pos;
            p.col = across ? pos : target;
            p.content = {cell.color, cell.symbol};
            out.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace

std::string turnAction(Turn turn) {
    switch (turn) {
    case Turn::MirrorHorizontally:
        return "Mirror Horizontally";
    case Turn::MirrorVertically:
        return "Mirror Vertically";
    case Turn::Rotate180:
        return "Rotate 180\u00B0";
    case Turn::RotateLeft:
        return "Rotate 90\u00B0 Left";
    case Turn::RotateRight:
        return "Rotate 90\u00B0 Right";
    }
    return {};
}

std::string mirroredSymbol(const std::string& key) {
    int part = 0;
    const std::string bare = bareSymbolKey(key, &part);
    const StitchEntry* e = findStitch(bare);
    if (!e)
        return key;
    if (part == 0)
        return std::string(e->mirror);
    // Only a stitch across cells has parts, and only as many as its cells.
    if (e->cells < 2 || part > e->cells || key != bare + "_cell" + std::to_string(part))
        return key;
    // The mirror cable reads from its first part again: the parts count from
    // the other end.
    return std::string(e->mirror) + "_cell" + std::to_string(e->cells + 1 - part);
}

CellRange turnedRange(const CellRange& range, Turn turn) {
    if (!quarterTurn(turn) || range.empty())
        return range;
    CellRange out;
    out.top = range.top;
    out.left = range.left;
    out.bottom = range.top + (range.right - range.left);
    out.right = range.left + (range.bottom - range.top);
    return out;
}

CellRange wholeChart(const Chart& chart) {
    CellRange r;
    if (chart.cells.rows() >= 1 && chart.cells.cols() >= 1) {
        r.top = r.left = 1;
        r.bottom = chart.cells.rows();
        r.right = chart.cells.cols();
    }
    return r;
}

bool canTurn(const Chart& chart, const CellRange& range, Turn turn) {
    const CellGrid& cells = chart.cells;
    if (!insideGrid(cells, range))
        return false;
    const GridKind kind = chart.settings.gridKind;
    if (quarterTurn(turn)) {
        if (kind != GridKind::Squares || !insideGrid(cells, turnedRange(range, turn)))
            return false;
        for (int i = range.top; i <= range.bottom; ++i)
            for (int j = range.left; j <= range.right; ++j)
                if (isCable(cells(i, j).symbol))
                    return false;
        return true;
    }
    if (kind == GridKind::Brick) {
        const bool across = brickRowsAcross(chart);
        const bool pairsLines =
            turn == Turn::Rotate180 || turn == (across ? Turn::MirrorVertically : Turn::MirrorHorizontally);
        const int lines = across ? range.bottom - range.top : range.right - range.left;
        if (pairsLines && lines % 2 != 0)
            return false;
    }
    return true;
}

CellRange turnCells(ChartDoor& door, const CellRange& range, Turn turn) {
    const Chart& chart = door.chart();
    if (!canTurn(chart, range, turn))
        return {};
    const std::vector<Placed> placed = chart.settings.gridKind == GridKind::Brick
                                           ? placeBrick(chart, range, turn)
                                           : placeSquare(chart.cells, range, turn);
    ChartEdit edit(door, turnAction(turn));
    // A quarter turn of an oblong range leaves cells behind: they come out empty.
    const CellRange target = turnedRange(range, turn);
    if (quarterTurn(turn))
        for (int i = range.top; i <= range.bottom; ++i)
            for (int j = range.left; j <= range.right; ++j) {
                GridCell& cell = door.cell(i, j);
                cell.color.clear();
                cell.symbol.clear();
            }
    for (const Placed& p : placed) {
        GridCell& cell = door.cell(p.row, p.col);
        cell.color = p.content.color;
        cell.symbol = p.content.symbol;
    }
    return target;
}

} // namespace tess
