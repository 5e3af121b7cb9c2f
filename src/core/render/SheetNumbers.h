// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers written beside and below a square or knitting sheet's grid: a
// knitter reads a chart from the bottom right corner, so row 1 is the bottom
// row and column 1 the rightmost column.
namespace tess {

// The number the sheet shows for grid row `row` (1 = top) of `rows`.
constexpr int sheetRowNumber(int rows, int row) {
    return rows - row + 1;
}

// The number the sheet shows for grid column `col` (1 = left) of `cols`.
constexpr int sheetColumnNumber(int cols, int col) {
    return cols - col + 1;
}

} // namespace tess
