// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CableSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/ProcessError.h"
#include "sheet/GridGeometry.h"

namespace tess {
namespace {

constexpr int kRows = 10;
constexpr int kCols = 40;
// 15 twips per pixel across and 10 down, so swapped axes show up: a cell of
// 150 x 150 twips is 10 pixels wide and 15 high.
constexpr double kTppX = 15;
constexpr double kTppY = 10;

CellGrid makeGrid() {
    CellGrid g;
    g.allocate(kRows, kCols);
    layoutCells(g, kRows, kCols, 150, 300, 150, 150, 1, false);
    return g;
}

// Cell (r, c) starts at x = 150c twips and y = 150r + 150 twips.
CellPixels expectedPx(int r, int c) {
    return {15 * r + 15, 10 * c, 15 * r + 30, 10 * c + 10};
}

TEST(PixelEdge, RoundsHalvesUpAndEverythingElseToNearest) {
    struct Case {
        double twips;
        double tpp;
        int32_t pixels;
    };
    const std::vector<Case> cases = {
        {1447.5, 15, 97},                     // 96.5
        {1447.05, 15, 96},                    // 96.47
        {1440, 15, 96},    {1454.85, 15, 97}, // 96.99
        {96.48, 15, 6},                       // 6.432
        {-7.5, 15, 0},                        // -0.5 goes up, not away from zero
        {-8, 15, -1},                         // -0.533
        {125, 10, 13},                        // 12.5 on the other axis' scale
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixelEdge(c.twips, c.tpp), c.pixels) << c.twips << " / " << c.tpp;
    }
}

TEST(CableSpan, CountsAndFirstColumnFollowTheKey) {
    struct Case {
        std::string key;
        double col;
        int count;
        double firstCol;
        int entries; // how many of cellPx are filled in, from col rightwards
    };
    const std::vector<Case> cases = {
        {"", 7, 1, 7, 1},
        {"circle", 7, 1, 7, 1},
        {"symbol3", 7, 1, 7, 1},
        {"make1", 7, 1, 7, 1},
        {"cable3leftleft", 7, 3, 7, 3},
        {"cable3leftright_cell1", 7, 3, 7, 3},
        {"cable3rightleft_cell2", 9, 3, 8, 3},
        {"cable3rightleft_cell3", 9, 3, 7, 3},
        {"cable3rightright_cell3", 9, 3, 7, 3},
        {"cable2leftleft", 7, 2, 7, 2},
        {"cable2leftright_cell1", 7, 2, 7, 2},
        {"cable2rightleft_cell2", 7, 2, 6, 2},
        {"cable2rightright_cell2", 7, 2, 6, 2},
        // Not cable keys: wrong case, parts a two-cell cable lacks, extra text.
        {"Cable3leftleft", 7, 1, 7, 1},
        {"cable2leftleft_cell3", 7, 1, 7, 1},
        {"cable3leftleft_cell4", 7, 1, 7, 1},
        {"cable3leftleft_cell", 7, 1, 7, 1},
        {"cable3leftleftx", 7, 1, 7, 1},
        {"cable3", 7, 1, 7, 1},
        {"cable", 7, 1, 7, 1},
        // Cut at the right edge.
        {"cable3leftleft", 38, 3, 38, 3},
        {"cable3leftleft", 39, 2, 39, 2},
        {"cable3leftleft", 40, 1, 40, 1},
        {"cable2leftright", 40, 1, 40, 1},
        {"cable2rightright_cell2", 40, 2, 39, 1},
        {"cable3rightright_cell3", 40, 3, 38, 1},
        {"cable3rightright_cell2", 40, 2, 39, 1},
        // The stitches of documents across two to six cells.
        {"cross3over3left", 7, 6, 7, 6},
        {"cross3over3left_cell6", 12, 6, 7, 6},
        {"cross2over2rightpurl_cell3", 9, 4, 7, 4},
        {"cross1over2right_cell2", 9, 3, 8, 3},
        {"twistleft_cell2", 7, 2, 6, 2},
        {"cross2over2left_cell5", 7, 1, 7, 1},
        {"bobble", 7, 1, 7, 1},
        {"cross3over3right", 37, 4, 37, 4},
        {"cross3over3right_cell6", 40, 6, 35, 1},
    };
    const CellGrid grid = makeGrid();
    const int row = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " at column " + std::to_string(c.col));
        const CableSpan span = findCableSpan(grid, kTppX, kTppY, row, c.col, c.key);
        EXPECT_EQ(span.count, c.count);
        EXPECT_EQ(span.firstCol, c.firstCol);
        for (int k = 0; k < kMaxStitchCells; ++k) {
            const CellPixels expected =
                k < c.entries ? expectedPx(row, static_cast<int>(c.col) + k) : CellPixels{};
            EXPECT_EQ(span.cellPx[static_cast<size_t>(k)], expected) << "entry " << k + 1;
        }
    }
}

TEST(CableSpan, PixelRectsOfTheDensestChartRoundHalfUp) {
    const double side = cellSideTwips(15, 1);
    CellGrid grid;
    grid.allocate(3, 3);
    layoutCells(grid, 3, 3, 720, 1420, side, side, 1, false);
    // Cell (1,1): 720..816.48 across, 1420..1516.48 down; cell (2,2) one step further.
    const CableSpan span = findCableSpan(grid, 15, 15, 1, 1, "cable3leftleft");
    EXPECT_EQ(span.cellPx[0], (CellPixels{95, 48, 101, 54})); // 94.67, 48, 101.1, 54.43
    EXPECT_EQ(span.cellPx[1], (CellPixels{95, 54, 101, 61})); // 54.43, 60.86
    EXPECT_EQ(span.cellPx[2], (CellPixels{95, 61, 101, 67})); // 60.86, 67.30
    const CableSpan below = findCableSpan(grid, 15, 15, 2, 2, "");
    EXPECT_EQ(below.cellPx[0], (CellPixels{101, 54, 108, 61})); // 101.1, 107.53
}

TEST(CableSpan, RowAndColumnNumbersRoundToTheCellTheyName) {
    const CellGrid grid = makeGrid();
    EXPECT_EQ(findCableSpan(grid, kTppX, kTppY, 2.4, 6.6, "").cellPx[0], expectedPx(2, 7));
    EXPECT_EQ(findCableSpan(grid, kTppX, kTppY, 3.5, 4.5, "").cellPx[0], expectedPx(4, 4));
}

TEST(CableSpan, CellsOffTheArrayAreASubscriptError) {
    const CellGrid grid = makeGrid();
    struct Case {
        double row;
        double col;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {{kRows + 1, 1}, {1, kCols + 1}, {-1, 1}, {1, -1}, {nan, 1}, {1, 1e12}};
    for (const Case& c : cases) {
        try {
            findCableSpan(grid, kTppX, kTppY, c.row, c.col, "dash");
            ADD_FAILURE() << "no error for (" << c.row << ", " << c.col << ")";
        } catch (const ProcessError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
            EXPECT_EQ(e.description(), "Subscript out of range");
        }
    }
}

} // namespace
} // namespace tess
