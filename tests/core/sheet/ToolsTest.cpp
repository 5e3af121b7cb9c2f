// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "AppFixture.h"

namespace tess::test {
namespace {

constexpr int L = SheetWindow::LeftButton;
constexpr int R = SheetWindow::RightButton;

// A new 10 squares/in chart (144-twip cells from (720, 1420)) with a red pen.
struct ToolFixture : AppFixture {
    ToolFixture() {
        newProject();
        s.main.comboSquares.index = 7;
        app.lists().comboSquares_Click();
        app.pen().wellClicked(1);
    }
    GridSheet& sheet() { return *app.sheets().frmGrid(); }
    // The centre of cell (r, c) in sheet twips.
    double cx(int c) const { return 720 + 144 * (c - 1) + 72; }
    double cy(int r) const { return 1420 + 144 * (r - 1) + 72; }
    void click(int row, int col, int button = L) {
        sheet().mouseDown(button, cx(col), cy(row));
        sheet().mouseUp(button, cx(col), cy(row));
    }
    void drag(int r1, int c1, int r2, int c2, int button = L) {
        sheet().mouseDown(button, cx(c1), cy(r1));
        sheet().mouseMove(button, cx(c2), cy(r2));
        sheet().mouseUp(button, cx(c2), cy(r2));
    }
    void tool(void (ToolsAndEdit::*handler)(bool)) { (app.tools().*handler)(true); }
};

TEST(FindGridcell, EdgesGoToTheLowerAndRightCell) {
    ToolFixture f;
    double r, c;
    const struct {
        double x, y, row, col;
    } cases[] = {
        {f.cx(3), 1420 + 4 * 144, 5, 3},   // on the edge between rows 4 and 5
        {f.cx(3), 1420 + 95 * 144, 95, 3}, // the outer bottom edge: last row
        {720 + 2 * 144, f.cy(7), 7, 3},    // between columns 2 and 3
        {11600, f.cy(3), 3, 0},            // right margin, level with row 3
        {f.cx(9), 1000, 0, 9},             // above the grid
        {100, 100, 0, 0},
    };
    for (const auto& k : cases) {
        f.sheet().find_gridcell(k.x, k.y, r, c);
        EXPECT_EQ(r, k.row) << k.x << "," << k.y;
        EXPECT_EQ(c, k.col) << k.x << "," << k.y;
    }
}

TEST(PenTool, StrokesPaintEachEnteredCellOnce) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkPen_Click);
    EXPECT_EQ(f.s.toolMode, ToolMode::Pen);
    f.surfaces.last->forget();
    GridSheet& sheet = f.sheet();
    sheet.mouseDown(L, f.cx(2), f.cy(2));
    for (int k = 0; k < 5; ++k)
        sheet.mouseMove(L, f.cx(2) + k, f.cy(2)); // same cell
    sheet.mouseMove(L, f.cx(3), f.cy(2));
    sheet.mouseMove(L, f.cx(2), f.cy(2)); // back again: painted again
    sheet.mouseMove(L, f.cx(2), f.cy(1));
    sheet.mouseMove(L, f.cx(2), 1000); // outside, above the top row: ignored
    sheet.mouseUp(L, f.cx(2), 1000);
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "255");
    EXPECT_EQ(f.s.chart.cells(2, 3).color, "255");
    EXPECT_EQ(f.s.chart.cells(1, 2).color, "255");
    EXPECT_EQ(f.s.chart.cells(2, 4).color, "");
    // Every stamp fills the inner area with the background, then the colour.
    EXPECT_EQ(f.surfaces.last->only({Op::Fill}).size(), 2u * 4);
    EXPECT_FALSE(sheet.penDown);
}

// The cells a stroke from (x1, y1) to (x2, y2) in one move has painted: they
// run unbroken (neighbours side by side or corner to corner) from the cell of
// the press to the cell of the release, and the segment passes through every
// one of them.
void expectPathOfCells(const AppState& s, double x1, double y1, double x2, double y2, int r1, int c1, int r2,
                       int c2) {
    std::set<std::pair<int, int>> painted;
    for (int r = 1; r <= s.chart.cells.rows(); ++r)
        for (int c = 1; c <= s.chart.cells.cols(); ++c)
            if (!s.chart.cells(r, c).color.empty() && s.chart.cells(r, c).color != "skip")
                painted.insert({r, c});
    ASSERT_TRUE(painted.count({r1, c1}));
    ASSERT_TRUE(painted.count({r2, c2}));
    std::set<std::pair<int, int>> reached{{r1, c1}};
    std::vector<std::pair<int, int>> todo{{r1, c1}};
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (painted.count({r + dr, c + dc}) && reached.insert({r + dr, c + dc}).second)
                    todo.push_back({r + dr, c + dc});
    }
    EXPECT_EQ(reached.size(), painted.size()) << "the painted cells have a gap";
    for (const auto& [r, c] : painted) {
        const GridCell& g = s.chart.cells(r, c);
        const double mx = (g.left + g.right) / 2, my = (g.top + g.bottom) / 2;
        const double dx = x2 - x1, dy = y2 - y1;
        const double t = std::clamp(((mx - x1) * dx + (my - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double dist = std::hypot(x1 + t * dx - mx, y1 + t * dy - my);
        EXPECT_LE(dist, std::hypot(g.right - g.left + 30, g.bottom - g.top + 30) / 2) << r << "," << c;
    }
}

TEST(PenTool, AFastMovePaintsEveryCellOnTheWay) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkPen_Click);
    GridSheet& sheet = f.sheet();
    // Straight along row 4 in one move: each cell once, nothing beyond.
    f.surfaces.last->forget();
    sheet.mouseDown(L, f.cx(2), f.cy(4));
    sheet.mouseMove(L, f.cx(12), f.cy(4));
    sheet.mouseUp(L, f.cx(12), f.cy(4));
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(f.s.chart.cells(4, c).color, c >= 2 && c <= 12 ? "255" : "") << c;
    EXPECT_EQ(f.surfaces.last->only({Op::Fill}).size(), 2u * 11);
    EXPECT_EQ(f.s.chart.cells(3, 7).color, "");
    EXPECT_EQ(f.s.chart.cells(5, 7).color, "");

    // Slanting lines, shallow and steep, in fresh charts.
    const struct {
        int r1, c1, r2, c2;
    } lines[] = {{2, 2, 5, 30}, {3, 20, 40, 24}, {30, 30, 10, 5}, {10, 10, 20, 20}};
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.r1 << "," << l.c1 << " to " << l.r2 << "," << l.c2);
        ToolFixture g;
        g.tool(&ToolsAndEdit::chkPen_Click);
        g.sheet().mouseDown(L, g.cx(l.c1), g.cy(l.r1));
        g.sheet().mouseMove(L, g.cx(l.c2), g.cy(l.r2));
        g.sheet().mouseUp(L, g.cx(l.c2), g.cy(l.r2));
        expectPathOfCells(g.s, g.cx(l.c1), g.cy(l.r1), g.cx(l.c2), g.cy(l.r2), l.r1, l.c1, l.r2, l.c2);
    }
}

TEST(PenTool, AStrokeLeavingTheGridPaintsUpToItsEdge) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkPen_Click);
    GridSheet& sheet = f.sheet();
    sheet.mouseDown(L, f.cx(70), f.cy(2));
    sheet.mouseMove(L, 11900, f.cy(2)); // beyond column 75, the last
    sheet.mouseMove(L, 11900, f.cy(9)); // outside all the way
    sheet.mouseUp(L, 11900, f.cy(9));
    for (int c = 70; c <= 75; ++c)
        EXPECT_EQ(f.s.chart.cells(2, c).color, "255") << c;
    for (int r = 3; r <= 9; ++r)
        EXPECT_EQ(f.s.chart.cells(r, 75).color, "") << r;
}

TEST(EraseTool, AFastMoveErasesEveryCellOnTheWay) {
    ToolFixture f;
    for (int c = 1; c <= 20; ++c)
        f.paint(4, c, "255");
    f.paint(5, 9, "0", "cable2leftleft_cell1");
    f.paint(5, 10, "0", "cable2leftleft_cell2");
    f.tool(&ToolsAndEdit::chkErase_Click);
    GridSheet& sheet = f.sheet();
    sheet.mouseDown(L, f.cx(2), f.cy(4));
    sheet.mouseMove(L, f.cx(15), f.cy(4));
    sheet.mouseMove(L, f.cx(9), f.cy(5)); // back along row 5 over a cable
    sheet.mouseUp(L, f.cx(9), f.cy(5));
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(f.s.chart.cells(4, c).color, c >= 2 && c <= 15 ? "" : "255") << c;
    EXPECT_EQ(f.s.chart.cells(5, 10).symbol, ""); // erased with its cable
}

TEST(PenTool, KnittingCellsAreFilledBetweenPositionsToo) {
    ToolFixture f;
    f.app.menus().mnuGridknitting_Click();
    f.s.main.comboRows.index = 2; // 5 rows/in: cells 144 wide, 288 tall
    f.app.lists().comboRows_Click();
    ASSERT_NEAR(f.s.chart.cells(1, 1).bottom - f.s.chart.cells(1, 1).top, 288, 1e-3);
    f.tool(&ToolsAndEdit::chkPen_Click);
    GridSheet& sheet = f.sheet();
    auto y = [&](int r) { return f.s.chart.cells(r, 1).top + 144.0; };
    const struct { int r1, c1, r2, c2; } lines[] = {{2, 2, 2, 40}, {1, 5, 30, 9}, {3, 3, 20, 50}};
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.r1 << "," << l.c1 << " to " << l.r2 << "," << l.c2);
        for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
            for (int c = 1; c <= f.s.chart.cells.cols(); ++c)
                f.s.chart.cells(r, c).color.clear();
        sheet.mouseDown(L, f.cx(l.c1), y(l.r1));
        sheet.mouseMove(L, f.cx(l.c2), y(l.r2));
        sheet.mouseUp(L, f.cx(l.c2), y(l.r2));
        expectPathOfCells(f.s, f.cx(l.c1), y(l.r1), f.cx(l.c2), y(l.r2), l.r1, l.c1, l.r2, l.c2);
    }
}

TEST(PenTool, PressOutsideTheGridOrWithAnEmptyPen) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkPen_Click);
    f.sheet().mouseDown(L, 500, 500);
    EXPECT_FALSE(f.sheet().penDown);
    f.app.pen().cmdNoColor_Click();
    f.click(4, 4);
    EXPECT_EQ(f.s.chart.cells(4, 4).color, "");
    f.sheet().mouseDown(L, f.cx(4), f.cy(4));
    EXPECT_TRUE(f.sheet().penDown); // the stroke starts all the same
}

TEST(PenTool, CableAtTheRightEdgeAndEraseFromTheMiddle) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkPen_Click);
    f.app.pen().pictureSymbolClicked(14); // cable3rightleft
    f.click(5, 75);
    EXPECT_EQ(f.s.chart.cells(5, 75).symbol, "cable3rightleft_cell1");
    f.click(6, 10);
    EXPECT_EQ(f.s.chart.cells(6, 12).symbol, "cable3rightleft_cell3");
    f.tool(&ToolsAndEdit::chkErase_Click);
    EXPECT_EQ(f.s.toolMode, ToolMode::Erase);
    f.click(6, 11);
    for (int c = 10; c <= 12; ++c)
        EXPECT_EQ(f.s.chart.cells(6, c).symbol, "") << c;
    EXPECT_EQ(f.s.chart.cells(5, 75).symbol, "cable3rightleft_cell1");
}

TEST(EraseTool, ReleaseRepaintsTheWholeSheet) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkErase_Click);
    f.surfaces.last->forget();
    f.click(50, 50); // nothing to erase
    EXPECT_FALSE(f.surfaces.last->only({Op::Clear}).empty());
}

TEST(Panning, RightButtonInPenPansWithoutPainting) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkPen_Click);
    GridSheet& sheet = f.sheet();
    EXPECT_EQ(sheet.toolPointer, 3);
    sheet.mouseDown(R, 3000, 4000);
    EXPECT_TRUE(sheet.panning);
    EXPECT_EQ(sheet.toolPointer, SheetWindow::kPanPointer);
    sheet.mouseMove(R, 3100, 3950);
    EXPECT_DOUBLE_EQ(sheet.left, 300);
    EXPECT_DOUBLE_EQ(sheet.top, 150);
    sheet.mouseUp(R, 3100, 3950);
    EXPECT_FALSE(sheet.panning);
    EXPECT_EQ(sheet.toolPointer, 3);
    EXPECT_FALSE(f.app.lists().has_data());

    // A left drag pans only in "none".
    f.app.tools().chkPen_Click(false);
    EXPECT_EQ(f.s.toolMode, ToolMode::None);
    sheet.mouseDown(L, 3000, 4000);
    sheet.mouseMove(L, 2900, 4000);
    EXPECT_DOUBLE_EQ(sheet.left, 200);
    sheet.mouseUp(L, 2900, 4000);
}

TEST(ToolModes, ButtonsFollowTheModeTable) {
    ToolFixture f;
    MainWindowState& m = f.s.main;
    f.tool(&ToolsAndEdit::chkSelect_Click);
    EXPECT_TRUE(m.selCaptionMarked);
    EXPECT_FALSE(m.chkFill.enabled);
    f.click(3, 3); // anchors a selection: the range tools come on
    EXPECT_TRUE(m.chkFill.enabled);
    EXPECT_TRUE(m.chkCopy.enabled);
    f.tool(&ToolsAndEdit::chkFill_Click);
    EXPECT_EQ(f.s.toolMode, ToolMode::SelFill);
    // Erase in a selection tool gives "selerase" and unchecks Fill.
    m.chkFill.checked = true;
    f.tool(&ToolsAndEdit::chkErase_Click);
    EXPECT_EQ(f.s.toolMode, ToolMode::SelErase);
    EXPECT_FALSE(m.chkFill.checked);
    f.app.tools().chkErase_Click(false);
    EXPECT_EQ(f.s.toolMode, ToolMode::Select);
    // Pen hides the rectangle and unchecks SEL; the range stays.
    f.tool(&ToolsAndEdit::chkPen_Click);
    EXPECT_FALSE(f.sheet().shapeSelectVisible);
    EXPECT_FALSE(m.chkSelect.checked);
    EXPECT_EQ(f.sheet().selStartRow, 3);
    EXPECT_FALSE(m.selCaptionMarked);
    // Clicks the program raises itself do nothing.
    f.s.suppressToolClicks = true;
    f.app.tools().chkCopy_Click(true);
    EXPECT_EQ(f.s.toolMode, ToolMode::Pen);
    f.s.suppressToolClicks = false;
    f.app.tools().setToolMode(static_cast<ToolMode>(99)); // no such mode
    EXPECT_EQ(f.sheet().toolPointer, 3);
}

TEST(Selection, GrowsOnlyRightAndDownAndSnaps) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkSelect_Click);
    GridSheet& sheet = f.sheet();
    f.drag(5, 5, 2, 2); // up and left: one cell
    EXPECT_EQ(sheet.selStartRow, 5);
    EXPECT_EQ(sheet.selEndRow, 5);
    EXPECT_EQ(sheet.selEndCol, 5);
    EXPECT_DOUBLE_EQ(sheet.shapeSelect.width, 144);
    f.drag(5, 5, 7, 9);
    EXPECT_EQ(sheet.selEndRow, 7);
    EXPECT_EQ(sheet.selEndCol, 9);
    EXPECT_NEAR(sheet.shapeSelect.right(), 720 + 9 * 144, 1e-3);
    EXPECT_NEAR(sheet.shapeSelect.bottom(), 1420 + 7 * 144, 1e-3);
    // Releasing outside the grid drops the selection.
    sheet.mouseDown(L, f.cx(5), f.cy(5));
    sheet.mouseUp(L, 11800, f.cy(5));
    EXPECT_FALSE(sheet.shapeSelectVisible);
    EXPECT_EQ(sheet.selStartRow, 0);
}

TEST(Selection, FillMatchesCellsAsTheyAreReached) {
    ToolFixture f;
    f.paint(3, 4, "65280");
    f.tool(&ToolsAndEdit::chkSelect_Click);
    f.drag(2, 2, 4, 6);
    f.tool(&ToolsAndEdit::chkFill_Click);
    f.sheet().mouseDown(L, 200, 200); // outside the rectangle: nothing
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "");
    f.click(2, 2); // an empty cell: every empty cell of the range turns red
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 6; ++c)
            EXPECT_EQ(f.s.chart.cells(r, c).color, r == 3 && c == 4 ? "65280" : "255");
    EXPECT_EQ(f.s.chart.cells(2, 7).color, "");
    EXPECT_TRUE(f.s.selectionUsed);
    // After a fill the select tool leaves a shown rectangle alone.
    f.s.toolMode = ToolMode::Select;
    const TwipRect before = f.sheet().shapeSelect;
    f.sheet().mouseMove(L, f.cx(9), f.cy(9));
    EXPECT_EQ(f.sheet().shapeSelect, before);

    // A cable pen: the second cell, painted from its left neighbour, no longer matches.
    AppFixture g;
    g.newProject();
    g.app.pen().wellClicked(1);
    g.app.pen().pictureSymbolClicked(8); // cable2leftleft
    g.app.tools().chkSelect_Click(true);
    GridSheet& sheet = *g.app.sheets().frmGrid();
    auto at = [](int c) { return 720 + 288 * (c - 1) + 100.0; };
    const double y = 1420 + 100;
    sheet.mouseDown(L, at(1), y);
    sheet.mouseUp(L, at(4), y);
    g.app.tools().chkFill_Click(true);
    sheet.mouseDown(L, at(1), y);
    EXPECT_EQ(g.s.chart.cells(1, 1).symbol, "cable2leftleft_cell1");
    EXPECT_EQ(g.s.chart.cells(1, 2).symbol, "cable2leftleft_cell2");
    EXPECT_EQ(g.s.chart.cells(1, 3).symbol, "cable2leftleft_cell1");
    EXPECT_EQ(g.s.chart.cells(1, 4).symbol, "cable2leftleft_cell2");
}

// A fill with a cable pen places whole cables, left to right, only where
// every cell of the span lies inside the selection and matches the clicked
// cell; a cell of another colour and the cells beside the range stay.
TEST(Selection, FillWithACablePenPlacesWholeCablesInsideTheRange) {
    const struct {
        const char* what;
        int symbolSlot; // 8 cable2leftleft, 14 cable3rightleft
        int firstCol, lastCol;
        std::vector<int> blue; // columns of row 2 painted blue beforehand
        // Row 2, columns 1..10: "" empty, "B" blue, "1".."3" the cable part.
        std::vector<std::string> after;
    } cases[] = {
        {"two-cell cable, odd width", 8, 2, 6, {}, {"", "1", "2", "1", "2", "", "", "", "", ""}},
        {"three-cell cable around another colour",
         14,
         2,
         9,
         {5},
         {"", "1", "2", "3", "B", "1", "2", "3", "", ""}},
        {"three-cell cable with no room", 14, 2, 6, {4}, {"", "", "", "B", "", "", "", "", "", ""}},
        {"blue at the range's edge", 8, 3, 8, {8}, {"", "", "1", "2", "1", "2", "", "B", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolFixture f;
        for (int col : c.blue)
            f.paint(2, col, "16711680");
        f.app.pen().pictureSymbolClicked(c.symbolSlot);
        const std::string key = f.s.penSymbol;
        f.tool(&ToolsAndEdit::chkSelect_Click);
        f.drag(2, c.firstCol, 2, c.lastCol);
        ASSERT_EQ(f.sheet().selEndCol, c.lastCol);
        f.tool(&ToolsAndEdit::chkFill_Click);
        f.click(2, c.firstCol); // an empty cell
        for (int col = 1; col <= 10; ++col) {
            SCOPED_TRACE("column " + std::to_string(col));
            const GridCell& cell = f.s.chart.cells(2, col);
            const std::string& want = c.after[static_cast<size_t>(col - 1)];
            if (want == "B") {
                EXPECT_EQ(cell.color, "16711680");
                EXPECT_EQ(cell.symbol, "");
            } else if (want.empty()) {
                EXPECT_EQ(cell.color, "");
                EXPECT_EQ(cell.symbol, "");
            } else {
                EXPECT_EQ(cell.color, "255");
                EXPECT_EQ(cell.symbol, key + "_cell" + want);
            }
            EXPECT_EQ(f.s.chart.cells(1, col).symbol, "");
            EXPECT_EQ(f.s.chart.cells(3, col).symbol, "");
        }
    }
}

TEST(Selection, EscCancelsAndReturnsToSelect) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkSelect_Click);
    f.drag(2, 2, 3, 3);
    f.tool(&ToolsAndEdit::chkCopy_Click);
    f.sheet().keyPress(27);
    EXPECT_EQ(f.s.toolMode, ToolMode::Select);
    EXPECT_EQ(f.sheet().selStartRow, 0);
    EXPECT_FALSE(f.s.main.chkCopy.checked);
}

// A 3 x 3 range at (2, 2) with distinct contents.
void fillRange(ToolFixture& f) {
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            f.paint(r, c, std::to_string(r * 10 + c), c == 3 ? "dash" : "");
    f.tool(&ToolsAndEdit::chkSelect_Click);
    f.drag(2, 2, 4, 4);
}

TEST(CopyMove, MovingOneCellRightKeepsTheOverlapRight) {
    ToolFixture f;
    fillRange(f);
    f.tool(&ToolsAndEdit::chkMove_Click);
    f.prompter.expectMessage("Confirm MOVE.", "Move Cells", MsgAnswer::Ok, MsgButtons::OkCancel);
    f.drag(3, 3, 3, 4);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(f.s.chart.cells(r, 2).color, "") << r;
        for (int c = 3; c <= 5; ++c)
            EXPECT_EQ(f.s.chart.cells(r, c).color, std::to_string(r * 10 + c - 1)) << r << c;
        EXPECT_EQ(f.s.chart.cells(r, 4).symbol, "dash");
        EXPECT_EQ(f.s.chart.cells(r, 3).symbol, "");
    }
    GridSheet& sheet = f.sheet();
    EXPECT_EQ(sheet.selStartCol, 3);
    EXPECT_EQ(sheet.selEndCol, 5);
    EXPECT_NEAR(sheet.shapeSelect.left, 720 + 2 * 144, 1e-3);
    EXPECT_FALSE(sheet.shapeDragVisible);
    EXPECT_FALSE(sheet.dragging);
}

TEST(CopyMove, CopyCancelledOrOntoItselfChangesNothing) {
    ToolFixture f;
    fillRange(f);
    f.tool(&ToolsAndEdit::chkCopy_Click);
    f.prompter.expectMessage("Confirm COPY", "Copy Cells", MsgAnswer::Cancel, MsgButtons::OkCancel);
    f.drag(2, 2, 10, 10);
    EXPECT_EQ(f.s.chart.cells(10, 10).color, "");
    EXPECT_FALSE(f.sheet().shapeDragVisible);
    f.drag(3, 3, 3, 3); // its own place: no question, no change
    f.app.menus().mnuOptionsConfirmCopy_Click();
    f.drag(2, 2, 10, 10); // no question any more
    EXPECT_EQ(f.s.chart.cells(12, 12).color, "44");
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "22"); // the source stays
    EXPECT_EQ(f.sheet().selStartRow, 2);
}

TEST(CopyMove, DropTargetStaysInsideTheGrid) {
    ToolFixture f;
    fillRange(f);
    f.tool(&ToolsAndEdit::chkCopy_Click);
    GridSheet& sheet = f.sheet();
    sheet.mouseDown(L, f.cx(2), f.cy(2));
    sheet.mouseMove(L, f.cx(73), f.cy(93));
    EXPECT_EQ(sheet.dropRow, 93);
    sheet.mouseMove(L, f.cx(74), f.cy(94)); // the range would stick out
    EXPECT_EQ(sheet.dropRow, 93);
    EXPECT_EQ(sheet.dropCol, 73);
    f.prompter.expectAnyMessage("Confirm COPY", "Copy Cells", MsgAnswer::Ok);
    sheet.mouseUp(L, f.cx(74), f.cy(94));
    EXPECT_EQ(f.s.chart.cells(95, 75).color, "44");
}

TEST(CopyMove, EscDuringADragEndsItAndTheReleaseWritesNothing) {
    const struct {
        const char* name;
        void (ToolsAndEdit::*tool)(bool);
        bool confirm;
    } cases[] = {
        {"copy, confirmed", &ToolsAndEdit::chkCopy_Click, true},
        {"copy, not confirmed", &ToolsAndEdit::chkCopy_Click, false},
        {"move, confirmed", &ToolsAndEdit::chkMove_Click, true},
        {"move, not confirmed", &ToolsAndEdit::chkMove_Click, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolFixture f;
        fillRange(f);
        f.paint(10, 10, "777");
        f.s.main.mnuConfirmCopy = f.s.main.mnuConfirmMove = c.confirm;
        f.s.confirmCopy = f.s.confirmMove = c.confirm ? "T" : "F";
        f.tool(c.tool);
        GridSheet& sheet = f.sheet();
        const CellGrid before = f.s.chart.cells;
        sheet.mouseDown(L, f.cx(2), f.cy(2));
        sheet.mouseMove(L, f.cx(10), f.cy(10));
        ASSERT_TRUE(sheet.shapeDragVisible);
        sheet.keyPress(27);
        EXPECT_FALSE(sheet.dragging);
        EXPECT_FALSE(sheet.shapeDragVisible);
        EXPECT_EQ(f.s.toolMode, ToolMode::Select);
        sheet.mouseUp(L, f.cx(10), f.cy(10)); // no question, no copy
        EXPECT_TRUE(f.s.chart.cells == before);
        EXPECT_FALSE(sheet.shapeDragVisible);
    }
}

TEST(CopyMove, AReleaseNeverCopiesFromAnEmptyRange) {
    ToolFixture f;
    fillRange(f);
    f.paint(10, 10, "777");
    f.tool(&ToolsAndEdit::chkCopy_Click);
    GridSheet& sheet = f.sheet();
    const CellGrid before = f.s.chart.cells;
    sheet.mouseDown(L, f.cx(2), f.cy(2));
    sheet.mouseMove(L, f.cx(10), f.cy(10));
    sheet.clear_select_range(); // the range goes while the drag is on
    sheet.mouseUp(L, f.cx(10), f.cy(10));
    EXPECT_TRUE(f.s.chart.cells == before);
    EXPECT_FALSE(sheet.dragging);
    EXPECT_FALSE(sheet.shapeDragVisible);
}

TEST(Lines, ThePickGoesWithTheModeAndWithTheLines) {
    const struct {
        const char* what;
        void (*act)(ToolFixture& f);
    } cases[] = {
        {"Pen", [](ToolFixture& f) { f.app.tools().chkPen_Click(true); }},
        {"Draw Line", [](ToolFixture& f) { f.app.tools().chkDrawLine_Click(true); }},
        {"SEL", [](ToolFixture& f) { f.app.tools().chkSelect_Click(true); }},
        {"Clear All Lines", [](ToolFixture& f) { f.app.tools().mnuEditClearAllLines_Click(); }},
        {"Clear All",
         [](ToolFixture& f) {
             f.prompter.expectMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok,
                                      MsgButtons::OkCancel);
             f.app.tools().mnuEditClearAll_Click();
         }},
        {"squares to knitting", [](ToolFixture& f) { f.app.menus().mnuGridknitting_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ToolFixture f;
        f.s.chart.lines.push_back(ChartLine{10, 2, 1, 10, 20, 1, 1, 0});
        f.tool(&ToolsAndEdit::chkDeleteLine_Click);
        GridSheet& sheet = f.sheet();
        sheet.mouseDown(L, f.cx(5), 1420 + 9 * 144 - 20);
        ASSERT_EQ(sheet.lineDel.tag, "1");
        ASSERT_TRUE(sheet.lineDel.visible);
        c.act(f);
        EXPECT_FALSE(sheet.lineDel.visible);
        EXPECT_EQ(sheet.lineDel.tag, "");
        f.s.toolMode = ToolMode::DeleteLine;
        f.app.tools().mnuEdit_Opening();
        EXPECT_FALSE(f.s.main.clearSelectedLineEnabled);
    }
}

TEST(ClearAll, QuestionThenCellsLinesAndNotesButNotTheLegend) {
    ToolFixture f;
    f.paint(2, 2, "255");
    f.s.chart.lines.push_back(ChartLine{1, 1, 1, 3, 3, 3, 2, 0});
    f.sheet().addNoteLabel(1, "n", 100, 1820);
    f.s.chart.paletteColors[1].inLegend = -1;
    f.sheet().configLegend(false);
    f.prompter.expectMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Cancel, MsgButtons::OkCancel);
    f.app.tools().mnuEditClearAll_Click();
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "255");
    f.prompter.expectMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok, MsgButtons::OkCancel);
    f.app.tools().mnuEditClearAll_Click();
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "");
    EXPECT_EQ(f.s.chart.lines.size(), 1u);
    EXPECT_TRUE(f.sheet().notes.labels.empty());
    EXPECT_EQ(f.sheet().legend.lblColor.size(), 1u);
    EXPECT_EQ(f.s.toolMode, ToolMode::None);
}

TEST(Lines, DrawnCornerToCornerAndStoredByCell) {
    ToolFixture f;
    f.tool(&ToolsAndEdit::chkDrawLine_Click);
    GridSheet& sheet = f.sheet();
    // From near the bottom-right of (3, 4) to near the top-left of (10, 4).
    const double x1 = 720 + 4 * 144 - 10, y1 = 1420 + 3 * 144 - 10;
    const double x2 = 720 + 3 * 144 + 10, y2 = 1420 + 9 * 144 + 10;
    sheet.mouseDown(L, x1, y1);
    EXPECT_TRUE(sheet.line1.visible);
    sheet.mouseMove(L, x2, y2);
    sheet.mouseUp(L, x2, y2);
    EXPECT_FALSE(sheet.line1.visible);
    ASSERT_EQ(f.s.chart.lines.size(), 2u);
    const ChartLine& l = f.s.chart.lines[1];
    EXPECT_EQ((std::array<int, 6>{l.startRow, l.startCol, l.startCorner, l.endRow, l.endCol, l.endCorner}),
              (std::array<int, 6>{4, 5, 1, 10, 4, 1}));
    EXPECT_EQ(l.width, 2);
    EXPECT_EQ(l.color, 0);

    // The middle of a cell snaps left and top.
    double cx, cy;
    sheet.nearestCorner(5, 5, f.cx(5), f.cy(5), cx, cy);
    EXPECT_DOUBLE_EQ(cx, 720 + 4 * 144);
    EXPECT_DOUBLE_EQ(cy, 1420 + 4 * 144);

    // A release outside the grid stores nothing.
    sheet.mouseDown(L, f.cx(2), f.cy(2));
    sheet.mouseUp(L, 11800, f.cy(2));
    EXPECT_EQ(f.s.chart.lines.size(), 2u);

    // The line follows its cells to 12 squares per inch.
    f.s.main.comboSquares.index = 9;
    f.prompter.expectAnyMessage("Changing the number of squares per inch may cause data to be lost.",
                                "Change Squares per inch", MsgAnswer::Ok);
    f.app.lists().comboSquares_Click();
    ASSERT_EQ(f.s.chart.lines.size(), 2u);
    sheet.cornerPoint(4, 5, 1, cx, cy);
    EXPECT_NEAR(cx, 720 + 4 * 119.52, 1e-3);
}

TEST(Lines, PickingUsesFiftyTwipsAndTheLastLineWins) {
    ToolFixture f;
    // A horizontal line along the top of row 10 from column 2 to column 20,
    // and two diagonals crossing at the middle of cell (11, 11).
    f.s.chart.lines.push_back(ChartLine{10, 2, 1, 10, 20, 1, 1, 0});
    f.s.chart.lines.push_back(ChartLine{10, 10, 1, 12, 12, 3, 1, 0});
    f.s.chart.lines.push_back(ChartLine{12, 10, 4, 10, 12, 2, 1, 0});
    f.tool(&ToolsAndEdit::chkDeleteLine_Click);
    GridSheet& sheet = f.sheet();
    const double y = 1420 + 9 * 144;
    const struct {
        double x, y;
        const char* tag;
    } cases[] = {
        {f.cx(5), y - 40, "1"},    {f.cx(5), y - 60, ""}, {720 + 144, y, ""}, // exactly the end point
        {f.cx(11), f.cy(11), "3"},                                            // crossing: the later one
        {f.cx(14), f.cy(11), ""},                                             // outside the box
    };
    for (const auto& k : cases) {
        sheet.mouseDown(R, k.x, k.y);
        EXPECT_EQ(sheet.lineDel.tag, k.tag) << k.x << "," << k.y;
        EXPECT_EQ(sheet.lineDel.visible, std::string(k.tag) != "");
        sheet.mouseUp(R, k.x, k.y);
    }
    // Deleting line 2 of three renumbers line 3.
    sheet.mouseDown(L, f.cx(10) - 30, f.cy(10) - 30);
    EXPECT_EQ(sheet.lineDel.tag, "2");
    f.app.tools().mnuEdit_Opening();
    EXPECT_TRUE(f.s.main.clearSelectedLineEnabled);
    sheet.keyDown(46);
    ASSERT_EQ(f.s.chart.lines.size(), 3u);
    EXPECT_EQ(f.s.chart.lines[2].startCorner, 4);
    EXPECT_FALSE(sheet.lineDel.visible);
    f.app.tools().mnuEdit_Opening();
    EXPECT_FALSE(f.s.main.clearSelectedLineEnabled);
    EXPECT_TRUE(f.s.main.clearAllLinesEnabled);
    f.app.tools().mnuEditClearAllLines_Click();
    EXPECT_EQ(f.s.chart.lines.size(), 1u);
}

TEST(Notes, AddEditDeleteAndLimits) {
    ToolFixture f;
    GridSheet& sheet = f.sheet();
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "Row 1: cast on");
    f.app.tools().cmdNote_Click();
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "second");
    f.app.tools().cmdNote_Click();
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "");
    f.app.tools().cmdNote_Click(); // empty: nothing stored
    f.prompter.expectInput("Enter Note text.", "Add Note", false, "");
    f.app.tools().cmdNote_Click();
    ASSERT_EQ(sheet.notes.labels.size(), 2u);
    const NoteLabel& first = sheet.notes.labels.at(1);
    EXPECT_DOUBLE_EQ(first.left, 100);
    EXPECT_DOUBLE_EQ(first.top, 720 + 600 + 500);
    EXPECT_DOUBLE_EQ(first.fontSize, 8);

    f.prompter.expectInput("Enter Note text.", "Add Note", true, "");
    sheet.editNote(1);
    EXPECT_EQ(sheet.notes.labels.at(1).text, "Row 1: cast on");
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "changed");
    sheet.editNote(1);
    EXPECT_EQ(sheet.notes.labels.at(1).text, "changed");

    f.prompter.expectInput("Enter Note text.", "Add Note", true, "third");
    f.app.tools().cmdNote_Click();
    sheet.deleteNote(2);
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "fourth");
    f.app.tools().cmdNote_Click();
    EXPECT_EQ(sheet.notes.labels.rbegin()->first, 4);

    // Dragging: not into the 200 twips below the header, each direction on its own.
    NoteLabel& n = sheet.notes.labels.at(1);
    sheet.noteMouseDown(1, L, 10, 10);
    sheet.noteMouseMove(1, L, 10 - 200, 10 - 400);
    EXPECT_DOUBLE_EQ(n.left, 100); // 100 - 200 < 50
    EXPECT_DOUBLE_EQ(n.top, 1820); // 1420 is inside the band below the header
    sheet.noteMouseMove(1, L, 10 - 30, 10 - 250);
    EXPECT_DOUBLE_EQ(n.left, 70);
    EXPECT_DOUBLE_EQ(n.top, 1570);
    sheet.noteMouseUp(1);
    EXPECT_FALSE(sheet.notes.noteMoving);

    f.app.tools().mnuEditClearNotes_Click();
    EXPECT_TRUE(sheet.notes.labels.empty());
}

TEST(Notes, TextsUpToWhatTheFileHoldsAndAWordWhenLonger) {
    ToolFixture f;
    GridSheet& sheet = f.sheet();
    const std::string longest(32767, 'x');
    std::string accented;
    for (int k = 0; k < 32767; ++k)
        accented += "\xC3\xA9"; // é: two bytes here, one in the file
    const std::string tooLong = longest + "y";
    const std::string word = "The note is too long: a note holds at most 32767 characters.";

    f.prompter.expectInput("Enter Note text.", "Add Note", true, longest);
    f.app.tools().cmdNote_Click();
    f.prompter.expectInput("Enter Note text.", "Add Note", true, accented);
    f.app.tools().cmdNote_Click();
    ASSERT_EQ(sheet.notes.labels.size(), 2u);
    EXPECT_EQ(sheet.notes.labels.at(1).text, longest);
    EXPECT_EQ(sheet.notes.labels.at(2).text, accented);

    // Too long: said so, and asked again; the shorter answer is kept whole.
    f.prompter.expectInput("Enter Note text.", "Add Note", true, tooLong);
    f.prompter.expectMessage(word, "Add Note", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "Row 3: purl");
    f.app.tools().cmdNote_Click();
    EXPECT_EQ(sheet.notes.labels.at(3).text, "Row 3: purl");
    // ... or cancelled: no note.
    f.prompter.expectInput("Enter Note text.", "Add Note", true, tooLong);
    f.prompter.expectMessage(word, "Add Note", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.prompter.expectInput("Enter Note text.", "Add Note", false, "");
    f.app.tools().cmdNote_Click();
    EXPECT_EQ(sheet.notes.labels.size(), 3u);
    // Editing: too long, then cancelled, keeps the old text.
    f.prompter.expectInput("Enter Note text.", "Add Note", true, tooLong);
    f.prompter.expectMessage(word, "Add Note", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.prompter.expectInput("Enter Note text.", "Add Note", false, "");
    sheet.editNote(3);
    EXPECT_EQ(sheet.notes.labels.at(3).text, "Row 3: purl");

    // The longest texts come back whole from the file.
    f.prompter.expectSaveFile(f.path("notes.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    f.app.session().fileCloseCommand();
    f.prompter.expectOpenFile(f.path("notes.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_EQ(f.app.sheets().frmGrid()->notes.labels.size(), 3u);
    EXPECT_EQ(f.app.sheets().frmGrid()->notes.labels.at(1).text, longest);
    EXPECT_EQ(f.app.sheets().frmGrid()->notes.labels.at(2).text, accented);
}

TEST(Notes, FollowTheViewScale) {
    ToolFixture f;
    GridSheet& sheet = f.sheet();
    sheet.addNoteLabel(1, "a", 1000, 3000);
    f.s.main.comboScale.index = 1;
    f.app.lists().comboScale_Click();
    EXPECT_DOUBLE_EQ(sheet.notes.labels.at(1).left, 750);
    EXPECT_DOUBLE_EQ(sheet.notes.labels.at(1).fontSize, 6);
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "small");
    f.app.tools().cmdNote_Click();
    EXPECT_DOUBLE_EQ(sheet.notes.labels.at(2).fontSize, 6);
    f.s.main.comboScale.index = 0;
    f.app.lists().comboScale_Click();
    EXPECT_NEAR(sheet.notes.labels.at(1).left, 1000, 1e-9);
    EXPECT_NEAR(sheet.notes.labels.at(1).top, 3000, 1e-9);
}

} // namespace
} // namespace tess::test
