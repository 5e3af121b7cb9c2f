// SPDX-License-Identifier: GPL-3.0-or-later
// Lone stitches and the tidy: which cells touch, what counts as confetti,
// and what the tidy merges and what it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "colour/CellRegions.h"

namespace tess::test {
namespace {

std::set<size_t> touching(CellTouch touch, int rows, int cols, int r, int c) {
    size_t out[8];
    const size_t n = touchingCells(touch, rows, cols, r, c, out);
    return {out, out + n};
}

TEST(CellRegions, SquaresTouchEightNeighboursAndBeadsTheSixOfBrickStitch) {
    struct Case {
        const char* what;
        CellTouch touch;
        int r, c;
        std::set<size_t> want; // indexes on a 4 x 4 grid
    };
    const Case cases[] = {
        {"a square in the middle", CellTouch::Squares, 1, 1, {0, 1, 2, 4, 6, 8, 9, 10}},
        {"a square in the corner", CellTouch::Squares, 0, 0, {1, 4, 5}},
        // Row 0 unshifted: its bead c overlaps beads c - 1 and c of row 1.
        {"a bead of an unshifted row", CellTouch::BrickRows, 2, 2, {9, 11, 5, 6, 13, 14}},
        {"a bead of a shifted row", CellTouch::BrickRows, 1, 1, {4, 6, 1, 2, 9, 10}},
        {"a bead of a shifted column", CellTouch::BrickColumns, 1, 1, {1, 9, 4, 8, 6, 10}},
        {"a bead of an unshifted column", CellTouch::BrickColumns, 1, 2, {2, 10, 1, 5, 3, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(touching(c.touch, 4, 4, c.r, c.c), c.want) << c.what;
}

TEST(CellRegions, AStitchIsConfettiWhenNoTouchingStitchHasItsColour) {
    // 0 0 1 .
    // 0 2 1 .
    // 3 0 0 2      "." is an empty cell: neither counted nor a neighbour.
    const std::vector<int> cells = {0, 0, 1, -1, 0, 2, 1, -1, 3, 0, 0, 2};
    const ConfettiCount squares = countConfetti(cells, 3, 4, CellTouch::Squares);
    EXPECT_EQ(squares.cells, 10u);
    // The 2 in the middle, the 3, and the 2 at the right (its only 2 is two
    // cells away): the 0s touch at a corner, the 1s one above the other.
    EXPECT_EQ(squares.lone, 3u);
    EXPECT_DOUBLE_EQ(squares.share(), 0.3);
    // A line one stitch wide running diagonally is one region.
    const std::vector<int> diagonal = {5, 0, 0, 0, 5, 0, 0, 0, 5};
    EXPECT_EQ(countConfetti(diagonal, 3, 3, CellTouch::Squares).lone, 0u);
    // As beads in shifted rows the diagonal's ends no longer touch the middle.
    EXPECT_EQ(countConfetti(diagonal, 3, 3, CellTouch::BrickRows).lone, 1u);
    EXPECT_EQ(countConfetti({}, 0, 0, CellTouch::Squares).cells, 0u);
}

// A grid whose samples are exactly the palette colours given per cell.
struct Painted {
    std::vector<PaletteColour> palette;
    SampleGrid grid;
    std::vector<int> chosen;
};

Painted painted(int rows, int cols, const std::vector<std::array<int, 3>>& colours,
                const std::string& cells) {
    Painted p;
    for (const auto& [r, g, b] : colours) {
        PaletteColour c;
        c.r = static_cast<uint8_t>(r), c.g = static_cast<uint8_t>(g), c.b = static_cast<uint8_t>(b);
        c.lab = srgbToLab(r, g, b);
        p.palette.push_back(c);
    }
    p.grid = {rows, cols, {}, {}};
    for (char ch : cells) {
        const int k = ch == '.' ? -1 : ch - '0';
        p.chosen.push_back(k);
        p.grid.present.push_back(k >= 0);
        p.grid.lab.push_back(k >= 0 ? p.palette[static_cast<size_t>(k)].lab : Lab{});
    }
    return p;
}

std::string text(const std::vector<int>& chosen) {
    std::string out;
    for (int k : chosen)
        out += k < 0 ? '.' : static_cast<char>('0' + k);
    return out;
}

TEST(CellRegions, TheTidyMergesLoneStitchesAndSmallRegionsIntoTheNearestTouchingColour) {
    // Greens 0 and 1, near each other, and a blue 2 a long way from both.
    // Level 4 merges regions of fewer than four cells.
    const std::vector<std::array<int, 3>> colours = {{60, 140, 60}, {66, 146, 63}, {40, 60, 200}};
    struct Case {
        const char* what;
        int level;
        std::string before, after;
    };
    const Case cases[] = {
        {"a lone stitch of a near green goes", 4,
         "00000"
         "00100"
         "00000",
         "00000"
         "00000"
         "00000"},
        {"level 0 leaves everything", 0,
         "00000"
         "00100"
         "00000",
         "00000"
         "00100"
         "00000"},
        {"a region of three goes at level 4", 4,
         "00000"
         "01110"
         "00000",
         "00000"
         "00000"
         "00000"},
        {"but stays at level 3: only regions of fewer than three go", 3,
         "00000"
         "01110"
         "00000",
         "00000"
         "01110"
         "00000"},
        {"a blue star far from every colour around it stays", 4,
         "00000"
         "00200"
         "00000",
         "00000"
         "00200"
         "00000"},
        {"three stitches on a diagonal are one region of three, and stay at level 3", 3,
         "10000"
         "01000"
         "00100",
         "10000"
         "01000"
         "00100"},
        {"between two colours a lone stitch takes the nearer", 4,
         "22200"
         "22100"
         "22200",
         "22200"
         "22000"
         "22200"},
        {"empty cells are not a colour to merge into", 4,
         "....."
         "..1.."
         ".....",
         "....."
         "..1.."
         "....."},
    };
    for (const Case& c : cases) {
        Painted p = painted(3, 5, colours, c.before);
        tidyRegions(p.chosen, p.grid, p.palette, c.level, CellTouch::Squares);
        EXPECT_EQ(text(p.chosen), c.after) << c.what;
    }
}

TEST(CellRegions, TheTidyFollowsTheCellsSamplesNotOnlyTheirColours) {
    // A lone stitch of colour 1 whose sample lies nearer 2 than 0: it joins
    // the 2 it touches, though its colour is nearer 0.
    const std::vector<std::array<int, 3>> colours = {{60, 140, 60}, {66, 146, 63}, {74, 152, 68}};
    Painted p = painted(3, 3, colours,
                        "000"
                        "012"
                        "222");
    p.grid.lab[4] = srgbToLab(72, 151, 67);
    tidyRegions(p.chosen, p.grid, p.palette, 4, CellTouch::Squares);
    EXPECT_EQ(text(p.chosen), "000"
                              "022"
                              "222");
}

} // namespace
} // namespace tess::test
