// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a Tessarine document's grid is numbered and ruled. A document has no
// page: its numbers stand on all four sides of the grid, and a bolder line
// marks every boldEvery cells, counted from where the numbering starts.
//
// Knitting charts are read as they are knitted: row 1 is the bottom row and
// stitch 1 the rightmost, as on the sheet. Squares (cross stitch) and brick
// charts are read like a page: row 1 at the top, column 1 at the left, so a
// stitcher counting from the chart's top-left corner finds the same numbers
// on the fabric.
#include "chart/Chart.h"

namespace tess {

struct DocumentNumbering {
    bool rowsFromBottom = false;
    bool colsFromRight = false;
    // Numbers stand at 1 and at every multiple of this.
    int every = 10;
    // A bolder line every this many cells; 0 for none.
    int boldEvery = 10;
};

DocumentNumbering documentNumbering(const Chart& chart);

// The number a row or column of rows x cols cells carries.
inline int documentRowNumber(const DocumentNumbering& n, int row, int rows) {
    return n.rowsFromBottom ? rows - row + 1 : row;
}
inline int documentColNumber(const DocumentNumbering& n, int col, int cols) {
    return n.colsFromRight ? cols - col + 1 : col;
}
// Whether that number is written.
inline bool documentNumberShown(const DocumentNumbering& n, int number) {
    return number == 1 || (n.every > 0 && number % n.every == 0);
}

// The numbers' font size in points at 100 %, and the room between the grid
// and its numbers and between the numbers and the sheet's edge, in twips.
constexpr double kDocumentNumberPoints = 7;
constexpr double kDocumentNumberGap = 60;

} // namespace tess
