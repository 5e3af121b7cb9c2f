// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which cells a symbol covers, and where those cells are on the device.
#include <array>
#include <cstdint>
#include <string>

#include "chart/StitchTable.h"
#include "model/CellGrid.h"

namespace tess {

class DrawSurface;

// A cell's rectangle in device pixels, in the order the span keeps them.
struct CellPixels {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    bool operator==(const CellPixels&) const = default;
};

struct CableSpan {
    int16_t count = 0;
    double firstCol = 0;
    // Entry k (0-based) is the cell k columns right of the one asked about, not
    // of firstCol; entries that lie past the grid's right edge, or past the
    // span, stay zero. The widest stitch (a 3/3 cable) covers six cells.
    std::array<CellPixels, kMaxStitchCells> cellPx{};
};

// How wide a key's symbol is and how far its first cell lies left of a cell
// carrying the key, from the stitch table. Keys of one-cell stitches, and
// keys no stitch has, are one cell wide.
struct SpanShape {
    int16_t count = 1;
    int16_t cellsBefore = 0;
};
SpanShape spanShapeOf(const std::string& key);

// pixelEdge for quotients no int32_t holds (damaged files can hold any edge).
int32_t pixelEdgeOutOfRange(double quotient);

// Twips to a device pixel edge, halves rounded up. Inline: a repaint takes
// the four edges of every cell.
inline int32_t pixelEdge(double twips, double twipsPerPixel) {
    const double q = twips / twipsPerPixel;
    constexpr double kLimit = 2147483647.0;
    if (!(q > -kLimit && q < kLimit)) [[unlikely]]
        return pixelEdgeOutOfRange(q);
    // floor() by truncation: without SSE4.1 std::floor is a library call.
    auto whole = static_cast<int32_t>(q);
    if (whole > q)
        --whole;
    return q - whole >= 0.5 ? whole + 1 : whole;
}

// The cell's rectangle in device pixels.
inline CellPixels cellPixels(const GridCell& cell, double twipsPerPixelX, double twipsPerPixelY) {
    return {pixelEdge(cell.top, twipsPerPixelY), pixelEdge(cell.left, twipsPerPixelX),
            pixelEdge(cell.bottom, twipsPerPixelY), pixelEdge(cell.right, twipsPerPixelX)};
}

// Rounds a row or column given as a number to the index it addresses; throws
// ProcessError (subscript out of range) for values no index can have.
int cellIndex(double value);

// The cell at (row, col), or ProcessError (subscript out of range).
GridCell& checkedCell(CellGrid& cells, int row, int col);
const GridCell& checkedCell(const CellGrid& cells, int row, int col);

// The span of the symbol `key` placed on (row, col), cut at the grid's right
// edge, with the device rectangles of the covered cells from col rightwards.
CableSpan findCableSpan(const CellGrid& cells, double twipsPerPixelX, double twipsPerPixelY, double row,
                        double col, const std::string& key);
CableSpan findCableSpan(const CellGrid& cells, const DrawSurface& surface, double row, double col,
                        const std::string& key);

} // namespace tess
