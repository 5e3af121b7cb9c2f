// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Mirror and Rotate: knitting symbols turned the way a knitter reads
// them, cables kept whole and in order, brick rows kept on their offset, and
// every turn one step that undo takes back to the very file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ChartActions.h"
#include "chart/Turn.h"

namespace tess::test {
namespace {

// Every key the scatter fixture paints at random, so each one goes through the turn round trips
// below: the empty key, one-cell symbols, the pen's bare cable keys, and each part of every two-
// and three-cell cable. Twist and document stitches are not here, so only the explicit cases cover
// them.
const char* const kAllKeys[] = {"",
                                "nostitch",
                                "circle",
                                "backwardslash",
                                "forwardslash",
                                "caret",
                                "dash",
                                "make1",
                                "knitoneback",
                                "symbol1",
                                "symbol5",
                                "symbol9",
                                "cable2leftleft",
                                "cable2leftright",
                                "cable2rightleft",
                                "cable2rightright",
                                "cable3leftleft",
                                "cable3leftright",
                                "cable3rightleft",
                                "cable3rightright",
                                "cable2leftleft_cell1",
                                "cable2leftleft_cell2",
                                "cable2leftright_cell1",
                                "cable2leftright_cell2",
                                "cable2rightleft_cell1",
                                "cable2rightleft_cell2",
                                "cable2rightright_cell1",
                                "cable2rightright_cell2",
                                "cable3leftleft_cell1",
                                "cable3leftleft_cell2",
                                "cable3leftleft_cell3",
                                "cable3leftright_cell1",
                                "cable3leftright_cell2",
                                "cable3leftright_cell3",
                                "cable3rightleft_cell1",
                                "cable3rightleft_cell2",
                                "cable3rightleft_cell3",
                                "cable3rightright_cell1",
                                "cable3rightright_cell2",
                                "cable3rightright_cell3"};

TEST(Turn, MirroredSymbolSwapsTheLeaningStitchesAndEachCableWithItsMirror) {
    struct Case {
        const char* key;
        const char* mirrored;
    };
    // A mirror counts parts from the other end: part k of an n-cell cable becomes part n+1-k. So
    // cable3leftleft_cell1 gives cable3rightright_cell3, the middle part _cell2 stays _cell2, and
    // cross3over3right_cell2 of six cells gives cross3over3left_cell5. A part number past the
    // cable's width, an unknown width, a capital letter or a misspelt suffix leaves the key
    // unchanged.
    const Case cases[] = {
        {"forwardslash", "backwardslash"}, // knit two together <-> slip slip knit
        {"backwardslash", "forwardslash"},
        {"", ""},
        {"nostitch", "nostitch"},
        {"circle", "circle"},
        {"caret", "caret"},
        {"dash", "dash"},
        {"make1", "make1"},
        {"knitoneback", "knitoneback"},
        {"symbol3", "symbol3"},
        // The pen's bare keys.
        {"cable2leftleft", "cable2rightright"},
        {"cable2leftright", "cable2rightleft"},
        {"cable3rightleft", "cable3leftright"},
        {"cable3rightright", "cable3leftleft"},
        // Parts count from the other end: the first part stays first.
        {"cable2leftleft_cell1", "cable2rightright_cell2"},
        {"cable2leftleft_cell2", "cable2rightright_cell1"},
        {"cable2leftright_cell1", "cable2rightleft_cell2"},
        {"cable2rightleft_cell2", "cable2leftright_cell1"},
        {"cable3leftleft_cell1", "cable3rightright_cell3"},
        {"cable3leftleft_cell2", "cable3rightright_cell2"},
        {"cable3leftleft_cell3", "cable3rightright_cell1"},
        {"cable3leftright_cell1", "cable3rightleft_cell3"},
        {"cable3rightleft_cell2", "cable3leftright_cell2"},
        {"cable3rightright_cell3", "cable3leftleft_cell1"},
        // The stitches of documents turn into their mirror partners too.
        {"make1left", "make1right"},
        {"make1rightpurl", "make1leftpurl"},
        {"k3tog", "sssk"},
        {"sssp", "p3tog"},
        {"sk2p", "sk2p"},
        {"bobble", "bobble"},
        {"kfb", "kfb"},
        {"user1", "user1"},
        {"twistleft_cell1", "twistright_cell2"},
        {"cross2over2leftpurl_cell1", "cross2over2rightpurl_cell4"},
        {"cross1over2left_cell3", "cross1over2right_cell1"},
        {"cross3over3right_cell2", "cross3over3left_cell5"},
        {"cross3over3left", "cross3over3right"},
        // Near misses are no cables and stay as they are.
        {"cross3over3left_cell7", "cross3over3left_cell7"},
        {"bobble_cell1", "bobble_cell1"},
        {"cable4leftleft", "cable4leftleft"},
        {"cable2leftleft_cell3", "cable2leftleft_cell3"},
        {"cable3upleft", "cable3upleft"},
        {"Cable2leftleft", "Cable2leftleft"},
        {"cable2leftleft_cel1", "cable2leftleft_cel1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mirroredSymbol(c.key), c.mirrored) << c.key;
    // Mirroring twice must give every key back, including keys the table above leaves out.
    for (const char* key : kAllKeys)
        EXPECT_EQ(mirroredSymbol(mirroredSymbol(key)), key) << key;
}

// A chart of the given kind, painted with every symbol key in a seeded pattern.
struct TurnFixture : ChartFixture {
    // The grid kind is set through the same menu handlers a user clicks. Squares clicks neither,
    // so the check below holds only if the fixture's chart already starts as squares.
    explicit TurnFixture(GridKind kind) {
        if (kind == GridKind::Knitting)
            app.menus().mnuGridknitting_Click();
        if (kind == GridKind::Brick)
            app.menus().mnuGridBrick_Click();
        EXPECT_EQ(s.chart.settings.gridKind, kind);
    }
    // Cables left out, a quarter turn can take every cell.
    void scatter(unsigned seed, bool cables = true) {
        // The same seed always paints the same pattern, so a failing case repeats exactly.
        std::mt19937 rng(seed);
        const bool brick = s.chart.settings.gridKind == GridKind::Brick;
        const CellGrid& cells = s.chart.cells;
        for (int i = 1; i <= cells.rows(); ++i)
            for (int j = 1; j <= cells.cols(); ++j) {
                // Cells already coloured "skip" (the missing last bead of a shifted brick row) are
                // kept. Roughly one cell in three stays unpainted, so turns move blanks as well as
                // painted cells.
                if (cells(i, j).color == "skip" || rng() % 3 == 0)
                    continue;
                // The colour is a number from 0 to 16777215, written in decimal, so neighbouring
                // cells almost never match and a moved cell can be told apart.
                const std::string color = std::to_string(rng() % 16777216);
                // Brick charts get colours only. Other kinds draw any key, including lone cable
                // parts, so a cable part need not sit beside its partners.
                std::string symbol = brick ? "" : kAllKeys[rng() % std::size(kAllKeys)];
                // With cables off, every key starting with "cable" becomes forwardslash, which
                // leaves nothing to stop a quarter turn.
                if (!cables && symbol.rfind("cable", 0) == 0)
                    symbol = "forwardslash";
                paint(i, j, color, symbol);
            }
    }
    // mnuEdit_Opening runs before turnRange is read. turnCells is then called on the document
    // directly and returns the range it changed, which is empty when the turn is refused.
    CellRange turn(Turn t) {
        app.tools().mnuEdit_Opening();
        return turnCells(s.door, app.tools().turnRange(), t);
    }
    // Reads the entry's greyed state from turnEnabled, indexed by the Turn value, after the same
    // opening step the Edit menu takes.
    bool enabled(Turn t) {
        app.tools().mnuEdit_Opening();
        return s.main.turnEnabled[static_cast<int>(t)];
    }
};

TEST(Turn, MirrorHorizontallyKeepsACableInOrderAndTurnsItsCross) {
    TurnFixture f(GridKind::Knitting);
    const char* const row[] = {
        "forwardslash", "cable3leftleft_cell1",  "cable3leftleft_cell2", "cable3leftleft_cell3",
        "circle",       "cable2rightleft_cell1", "cable2rightleft_cell2"};
    // Colours 100 to 106 tag the cells left to right, so each cell can be followed to where it
    // lands.
    for (int k = 0; k < 7; ++k)
        f.paint(4, 3 + k, std::to_string(100 + k), row[k]);
    f.select(4, 3, 4, 9);
    const CellRange done = f.turn(Turn::MirrorHorizontally);
    // A mirror keeps the range's shape, so the changed range is the selection itself.
    EXPECT_EQ(done, (CellRange{4, 3, 4, 9}));
    // The cells change places end for end; each cable reads from its first part again.
    const std::pair<const char*, const char*> expected[] = {{"106", "cable2leftright_cell1"},
                                                            {"105", "cable2leftright_cell2"},
                                                            {"104", "circle"},
                                                            {"103", "cable3rightright_cell1"},
                                                            {"102", "cable3rightright_cell2"},
                                                            {"101", "cable3rightright_cell3"},
                                                            {"100", "backwardslash"}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(f.s.chart.cells(4, 3 + k).color, expected[k].first) << k;
        EXPECT_EQ(f.s.chart.cells(4, 3 + k).symbol, expected[k].second) << k;
    }
    // Outside the selection nothing moved.
    EXPECT_EQ(f.s.chart.cells(4, 2).color, "");
    EXPECT_EQ(f.s.chart.cells(4, 10).color, "");
    // The whole mirror is one undo step, named after the action.
    EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo Mirror Horizontally");
}

TEST(Turn, MirrorVerticallyReversesTheRowsAndKeepsEveryStitch) {
    TurnFixture f(GridKind::Knitting);
    f.paint(2, 5, "10", "forwardslash");
    f.paint(3, 5, "20", "cable2leftleft_cell1");
    f.paint(3, 6, "20", "cable2leftleft_cell2");
    // Rows 2 to 5 flip about their middle: row i goes to row 7 - i, so row 2 lands on row 5 and
    // row 3 on row 4.
    f.select(2, 5, 5, 6);
    f.turn(Turn::MirrorVertically);
    // A vertical mirror keeps symbols as they are, and a cable's parts keep their left-to-right
    // order.
    EXPECT_EQ(f.s.chart.cells(5, 5).symbol, "forwardslash");
    EXPECT_EQ(f.s.chart.cells(4, 5).symbol, "cable2leftleft_cell1");
    EXPECT_EQ(f.s.chart.cells(4, 6).symbol, "cable2leftleft_cell2");
    // Rows 5 and 4 were blank, so the cells that moved away leave blanks behind.
    EXPECT_EQ(f.s.chart.cells(2, 5).color, "");
    EXPECT_EQ(f.s.chart.cells(3, 6).symbol, "");
}

TEST(Turn, QuarterTurnsMoveAnOblongRangeAboutItsTopLeftCell) {
    TurnFixture f(GridKind::Squares);
    // Two rows by three columns: a b c / d e f.
    const char* const colors[2][3] = {{"1", "2", "3"}, {"4", "5", "6"}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            f.paint(5 + i, 7 + j, colors[i][j], j == 0 ? "forwardslash" : "");
    // Two rows by three columns starting at (5,7). Turned right, it becomes three rows by two
    // columns from the same top-left cell, (5,7) to (7,8).
    f.select(5, 7, 6, 9);
    f.app.tools().mnuEditTurn_Click(Turn::RotateRight);
    // Clockwise: d a / e b / f c, and the slashes lean the other way.
    const char* const right[3][2] = {{"4", "1"}, {"5", "2"}, {"6", "3"}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(f.s.chart.cells(5 + i, 7 + j).color, right[i][j]) << i << "," << j;
    // Cell (5,7) now holds colour 4 from (6,7). It was painted forwardslash, and a quarter turn
    // swaps the lean.
    EXPECT_EQ(f.s.chart.cells(5, 7).symbol, "backwardslash");
    // Column 9 lies outside the turned two-column range, so its cells are cleared rather than
    // kept.
    EXPECT_EQ(f.s.chart.cells(5, 9).color, "") << "left behind by the turn";
    EXPECT_EQ(f.s.chart.cells(6, 9).color, "");
    // The selection follows the turned cells.
    EXPECT_EQ(f.app.tools().turnRange(), (CellRange{5, 7, 7, 8}));
    // The selection shape's bottom-right edges match cell (7,8), so the selection is redrawn
    // around the turned cells.
    EXPECT_EQ(f.s.chart.cells(7, 8).bottom, f.sheet().shapeSelect.bottom());
    EXPECT_EQ(f.s.chart.cells(7, 8).right, f.sheet().shapeSelect.right());
    // RotateLeft undoes RotateRight: the range and colours are back, and (7,7), which the first
    // turn filled, is blank again.
    f.app.tools().mnuEditTurn_Click(Turn::RotateLeft);
    EXPECT_EQ(f.app.tools().turnRange(), (CellRange{5, 7, 6, 9}));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(f.s.chart.cells(5 + i, 7 + j).color, colors[i][j]);
    EXPECT_EQ(f.s.chart.cells(7, 7).color, "");
}

TEST(Turn, EntriesAreGreyedWhereTheTurnCannotBeDone) {
    {
        TurnFixture f(GridKind::Squares);
        const int rows = f.s.chart.cells.rows(), cols = f.s.chart.cells.cols();
        // The whole-chart quarter turns below are only greyed because the grid is not square.
        ASSERT_NE(rows, cols) << "the whole chart turned a quarter needs a square grid";
        EXPECT_TRUE(f.enabled(Turn::MirrorHorizontally));
        EXPECT_TRUE(f.enabled(Turn::Rotate180));
        EXPECT_FALSE(f.enabled(Turn::RotateLeft));
        EXPECT_FALSE(f.enabled(Turn::RotateRight));
        // A wide range at the bottom edge: its turn would stand out of the grid.
        f.select(rows - 1, 1, rows, 5);
        EXPECT_TRUE(f.enabled(Turn::MirrorVertically));
        EXPECT_FALSE(f.enabled(Turn::RotateRight));
        // When the turn is refused, turnCells changes nothing and returns an empty range.
        EXPECT_TRUE(f.turn(Turn::RotateRight).empty());
        f.select(2, 2, 4, 6);
        EXPECT_TRUE(f.enabled(Turn::RotateLeft));
        // A single cable or twist part anywhere in the range greys the quarter turns. Painting a
        // one-cell stitch over it makes them available again.
        f.paint(3, 3, "5", "cable2leftleft_cell1");
        EXPECT_FALSE(f.enabled(Turn::RotateLeft)) << "a cable cannot stand on end";
        f.paint(3, 3, "5", "twistright_cell2");
        EXPECT_FALSE(f.enabled(Turn::RotateLeft)) << "nor a twist";
        f.paint(3, 3, "5", "bobble");
        EXPECT_TRUE(f.enabled(Turn::RotateLeft)) << "a one-cell stitch can";
        EXPECT_TRUE(f.enabled(Turn::MirrorHorizontally));
    }
    {
        TurnFixture f(GridKind::Knitting);
        f.select(2, 2, 4, 4);
        EXPECT_TRUE(f.enabled(Turn::MirrorVertically));
        // Even a square selection cannot be turned a quarter on a knitting grid.
        EXPECT_FALSE(f.enabled(Turn::RotateRight)) << "knitting cells are not square";
    }
    {
        TurnFixture f(GridKind::Brick);
        // A vertical mirror on brick rows swaps row i with row first+last-i. Rows 2 and 4 are both
        // even, so they share their offset.
        f.select(2, 2, 4, 6); // three rows: rows 2 and 4 share their offset
        EXPECT_TRUE(f.enabled(Turn::MirrorVertically));
        EXPECT_TRUE(f.enabled(Turn::Rotate180));
        EXPECT_FALSE(f.enabled(Turn::RotateLeft));
        // With four rows, row 2 would swap with row 5, which has the other offset. So vertical
        // mirrors and half turns are refused, while a horizontal mirror stays within each row.
        f.select(2, 2, 5, 6); // four rows: row 2 would land on an unshifted row
        EXPECT_TRUE(f.enabled(Turn::MirrorHorizontally));
        EXPECT_FALSE(f.enabled(Turn::MirrorVertically));
        EXPECT_FALSE(f.enabled(Turn::Rotate180));
    }
}

TEST(Turn, BrickRowsMirrorBeadForBeadAndKeepTheirOffset) {
    TurnFixture f(GridKind::Brick);
    f.scatter(7);
    const CellGrid before = f.s.chart.cells;
    const int rows = before.rows(), cols = before.cols();
    f.turn(Turn::MirrorHorizontally);
    for (int i = 1; i <= rows; ++i) {
        // Shifted rows (the even ones) lack their last bead, which stays missing.
        const int last = i % 2 == 0 ? cols - 1 : cols;
        if (i % 2 == 0) {
            EXPECT_EQ(f.s.chart.cells(i, cols).color, "skip") << i;
        }
        for (int j = 1; j <= last; ++j)
            EXPECT_EQ(f.s.chart.cells(i, j).color, before(i, last + 1 - j).color) << i << "," << j;
    }
}

// Every turn on the whole chart and on a selection, for every kind of chart:
// undone it gives back the file's bytes, and mirrors twice and rotations four
// times give back the chart they started from.
TEST(Turn, TurnsComeBackWholeUndoneOrRepeated) {
    struct Case {
        Turn turn;
        // Times the turn must be applied to come back to the start: twice for mirrors and half
        // turns, four times for quarter turns.
        int repeats;
    };
    const Case cases[] = {{Turn::MirrorHorizontally, 2},
                          {Turn::MirrorVertically, 2},
                          {Turn::Rotate180, 2},
                          {Turn::RotateLeft, 4},
                          {Turn::RotateRight, 4}};
    const GridKind kinds[] = {GridKind::Squares, GridKind::Knitting, GridKind::Brick};
    for (const GridKind kind : kinds)
        for (const Case& c : cases)
            for (const bool selected : {false, true}) {
                TurnFixture f(kind);
                f.startingChart();
                const bool quarter = c.turn == Turn::RotateLeft || c.turn == Turn::RotateRight;
                // The seed differs by repeat count and grid kind. Quarter turns get no cables,
                // since any cable part would refuse the turn.
                f.scatter(static_cast<unsigned>(c.repeats * 10 + static_cast<int>(kind)), !quarter);
                // Seven by seven: an oblong range turned a quarter lands on
                // cells outside it, which turning back cannot give back.
                if (selected)
                    f.select(3, 4, 9, 10);
                const CellRange range = f.app.tools().turnRange();
                // Quarter turns are for square grids only; the whole chart
                // may not fit its turn, or pair brick rows of unlike offset.
                if (selected) {
                    // On the selection, only quarter turns on knitting or brick grids may be
                    // refused.
                    ASSERT_EQ(canTurn(f.s.chart, range, c.turn), !quarter || kind == GridKind::Squares);
                }
                // The whole chart may still refuse a turn, for example a quarter turn on a grid
                // that is not square. That case is skipped, not failed.
                if (!canTurn(f.s.chart, range, c.turn))
                    continue;
                const std::string what = turnAction(c.turn) +
                                         (selected ? " on a selection" : " on the chart") + " of kind " +
                                         std::to_string(static_cast<int>(kind));
                const std::vector<uint8_t> original = f.fileBytes();
                const CellGrid cellsBefore = f.s.chart.cells;
                const auto linesBefore = f.s.chart.lines;
                const auto notesBefore = f.s.chart.notes;

                f.app.tools().mnuEditTurn_Click(c.turn);
                // The turn must change the cells, while chart lines and notes stay untouched.
                EXPECT_NE(f.s.chart.cells, cellsBefore) << what;
                EXPECT_EQ(f.s.chart.lines, linesBefore) << what;
                EXPECT_EQ(f.s.chart.notes, notesBefore) << what;
                EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo " + turnAction(c.turn)) << what;
                // One undo must restore the file byte for byte, not just the cells.
                f.app.undoRedo().mnuEditUndo_Click();
                EXPECT_EQ(f.fileBytes(), original) << what;

                // Applying the turn the full number of times must give back both the cells and the
                // exact file bytes.
                for (int k = 0; k < c.repeats; ++k)
                    f.app.tools().mnuEditTurn_Click(c.turn);
                EXPECT_EQ(f.s.chart.cells, cellsBefore) << what;
                EXPECT_EQ(f.fileBytes(), original) << what;
                // The prompter must report done after all of it.
                EXPECT_TRUE(f.prompter.done()) << what;
            }
}

} // namespace
} // namespace tess::test
