// SPDX-License-Identifier: GPL-3.0-or-later
// A chart of any size on the square and brick sheets' own tools: laid out at
// its true size with room for numbers on every side, cells found by arithmetic
// exactly where the sheets' scans would find them, and edits that say which
// pixels changed without a back buffer.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptedPrompter.h"
#include "brick/BrickDocumentSheet.h"
#include "chart/History.h"
#include "render/ChangeSurface.h"
#include "render/PageLayout.h"
#include "sheet/DocumentLayout.h"
#include "sheet/DocumentSheet.h"

namespace tess {
namespace {

using test::ScriptedPrompter;

template <class Sheet> struct DocFixture {
    EditorState s;
    ChangeSurface surface{15, "frmGrid", kSheetBackColor};
    ScriptedPrompter prompter;
    Sheet sheet{s, surface, prompter};

    DocFixture(GridKind kind, int rows, int cols) {
        s.chart.format = ChartFormat::Document;
        s.chart.settings.gridKind = kind;
        s.chart.document.rows = rows;
        s.chart.document.cols = cols;
        s.chart.lines.assign(1, ChartLine{});
        sheet.load();
        sheet.size_form();
        std::string errX;
        sheet.draw_grid(errX);
        EXPECT_EQ(errX, "");
        surface.takeTouched();
    }
};

TEST(DocumentSheet, LaysOutItsOwnRowsAndColumnsAtTheFabricsTrueSize) {
    DocFixture<DocumentSheet> f(GridKind::Squares, 1000, 800);
    const CellGrid& c = f.s.chart.cells;
    ASSERT_EQ(c.rows(), 1000);
    ASSERT_EQ(c.cols(), 800);
    // Aida 14: a pitch of 0.071 inch.
    EXPECT_NEAR(c(1, 1).right - c(1, 1).left, 102.24, 1e-3);
    EXPECT_NEAR(c(1, 1).bottom - c(1, 1).top, 102.24, 1e-3);
    // Room for the numbers on all four sides, nothing else round the grid.
    EXPECT_GT(c(1, 1).left, 0);
    EXPECT_GT(c(1, 1).top, 0);
    EXPECT_NEAR(f.sheet.width() - c(1, 800).right, c(1, 1).left, 1e-2);
    EXPECT_NEAR(f.sheet.height() - c(1000, 1).bottom, c(1, 1).top, 1e-2);
    EXPECT_EQ(f.sheet.header().frame.height, 0);
}

TEST(DocumentSheet, KnittingCellsKeepTheGaugesShape) {
    DocFixture<DocumentSheet> f(GridKind::Knitting, 10, 10);
    f.s.chart.document.stitchesPerInch = 5;
    f.s.chart.document.rowsPerInch = 8;
    std::string errX;
    f.sheet.draw_grid(errX, CellsOnLayout::Keep);
    const GridCell& cell = f.s.chart.cells(3, 3);
    EXPECT_NEAR(cell.right - cell.left, 288, 1e-3);
    EXPECT_NEAR(cell.bottom - cell.top, 180, 1e-3);
}

// The sheets' own rule, by scanning: the last row and column whose span
// holds the point.
void scanLookup(const CellGrid& c, double x, double y, double& r, double& col) {
    r = col = 0;
    for (int i = 1; i <= c.rows(); ++i)
        if (c(i, 1).top <= y && y <= c(i, 1).bottom)
            r = i;
    for (int j = 1; j <= c.cols(); ++j)
        if (c(1, j).left <= x && x <= c(1, j).right)
            col = j;
}

TEST(DocumentSheet, FindsTheCellTheSheetsScanWouldFind) {
    DocFixture<DocumentSheet> f(GridKind::Knitting, 300, 200);
    const CellGrid& c = f.s.chart.cells;
    std::vector<std::pair<double, double>> points;
    // Centres, shared edges, the outer edges and points just outside.
    for (int k : {1, 2, 57, 199, 200})
        points.emplace_back(c(1, k).left, c(k, 1).top);
    points.emplace_back(c(1, 200).right, c(300, 1).bottom);
    points.emplace_back(c(1, 200).right + 0.01, c(300, 1).bottom + 0.01);
    points.emplace_back(c(1, 1).left - 0.01, c(1, 1).top - 0.01);
    points.emplace_back(-1e9, 1e12);
    for (int k = 0; k < 200; ++k)
        points.emplace_back(c(1, 1).left + k * 97.3, c(1, 1).top + k * 131.7);
    for (const auto& [x, y] : points) {
        double r1, c1, r2, c2;
        f.sheet.find_gridcell(x, y, r1, c1);
        scanLookup(c, x, y, r2, c2);
        EXPECT_EQ(r1, r2) << x << ", " << y;
        EXPECT_EQ(c1, c2) << x << ", " << y;
    }
}

TEST(DocumentSheet, APenStrokeTouchesOnlyWhatItPaintsAndTheToolsAreTheSheets) {
    DocFixture<DocumentSheet> f(GridKind::Squares, 1000, 1000);
    ChartHistory history;
    f.s.door.listen([&](const ChartChange& change) { history.record(change); });
    f.s.toolMode = ToolMode::Pen;
    f.s.penColor = "255";
    f.s.penSymbol = "cable3leftleft";
    const GridCell& cell = f.s.chart.cells(500, 500);
    const double x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;
    f.sheet.mouseDown(SheetWindow::LeftButton, x, y);
    f.sheet.mouseUp(SheetWindow::LeftButton, x, y);
    EXPECT_EQ(f.s.chart.cells(500, 502).symbol, "cable3leftleft_cell3");
    const ChangeSurface::Touched t = f.surface.takeTouched();
    ASSERT_FALSE(t.everything);
    // The painted cells with one around them: a few dozen pixels, not the chart.
    EXPECT_LE(t.rect.right - t.rect.left, 60);
    EXPECT_LE(t.rect.bottom - t.rect.top, 30);
    EXPECT_LE(t.rect.left * 15.0, cell.left);
    EXPECT_GE(t.rect.right * 15.0, f.s.chart.cells(500, 502).right);

    // Select, move and undo go through the same code as on the sheet.
    f.s.toolMode = ToolMode::Select;
    f.sheet.mouseDown(SheetWindow::LeftButton, x, y);
    f.sheet.mouseMove(SheetWindow::LeftButton, x + 200, y + 10);
    f.sheet.mouseUp(SheetWindow::LeftButton, x + 200, y + 10);
    ASSERT_EQ(f.sheet.selEndCol, 502);
    f.s.toolMode = ToolMode::SelMove;
    f.s.confirmMove = "F";
    const GridCell& to = f.s.chart.cells(900, 100);
    f.sheet.mouseDown(SheetWindow::LeftButton, x + 1, y + 1);
    f.sheet.mouseMove(SheetWindow::LeftButton, (to.left + to.right) / 2, (to.top + to.bottom) / 2);
    f.sheet.mouseUp(SheetWindow::LeftButton, (to.left + to.right) / 2, (to.top + to.bottom) / 2);
    EXPECT_EQ(f.s.chart.cells(900, 100).symbol, "cable3leftleft_cell1");
    EXPECT_TRUE(f.s.chart.cells(500, 500).symbol.empty());
    // A move repaints through the sheet's redraw: everything, from the chart.
    EXPECT_TRUE(f.surface.takeTouched().everything);
    ASSERT_TRUE(history.canUndo());
    history.undo(f.s.door);
    EXPECT_EQ(f.s.chart.cells(500, 500).symbol, "cable3leftleft_cell1");
    EXPECT_TRUE(f.s.chart.cells(900, 100).symbol.empty());
}

TEST(DocumentSheet, NotesAreMeasuredFromTheGridsCorner) {
    DocFixture<DocumentSheet> f(GridKind::Squares, 50, 50);
    f.s.chart.notes = {ChartNote{}, ChartNote{"here", 100, 40}};
    f.sheet.notesFromChart();
    const NoteLabel& label = f.sheet.notes.labels.begin()->second;
    EXPECT_DOUBLE_EQ(label.left, f.s.chart.cells(1, 1).left + 100);
    EXPECT_DOUBLE_EQ(label.top, f.s.chart.cells(1, 1).top + 40);
    EXPECT_EQ(f.sheet.gatherNotes(), f.s.chart.notes);
}

TEST(BrickDocumentSheet, ShiftedRowsHoldAsManyBeadsAndLookupMatchesTheSheetsRule) {
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        DocFixture<BrickDocumentSheet> f(GridKind::Brick, 40, 30);
        f.s.chart.settings.brickSizeIndex = 0;
        f.s.chart.settings.brickOrientationIndex = orientation;
        f.sheet.size_form();
        std::string errX;
        f.sheet.draw_grid(errX);
        const CellGrid& c = f.s.chart.cells;
        for (int i = 1; i <= c.rows(); ++i)
            for (int j = 1; j <= c.cols(); ++j)
                ASSERT_NE(c(i, j).color, "skip");
        // The second row (or column) stands half a bead aside.
        if (orientation == 0)
            EXPECT_GT(c(2, 1).left, c(1, 1).left);
        else
            EXPECT_GT(c(1, 2).top, c(1, 1).top);
        double w, h, g;
        ASSERT_TRUE(f.sheet.beadSize(w, h, g));
        for (int k = 0; k < 400; ++k) {
            const double x = c(1, 1).left - 50 + k * 37.1, y = c(1, 1).top - 50 + k * 29.3;
            double r1, c1, r2 = 0, c2 = 0;
            f.sheet.find_gridcell(x, y, r1, c1);
            for (int i = 1; i <= c.rows(); ++i)
                for (int j = 1; j <= c.cols(); ++j)
                    if (c(i, j).top <= y && y <= c(i, j).bottom + g && c(i, j).left <= x &&
                        x <= c(i, j).right + g) {
                        r2 = i;
                        c2 = j;
                    }
            ASSERT_EQ(r1, r2) << x << ", " << y;
            ASSERT_EQ(c1, c2) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace tess
