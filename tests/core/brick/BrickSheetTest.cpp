// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "AppFixture.h"
#include "app/ChangeTracker.h"

namespace tess::test {
namespace {

constexpr int L = SheetWindow::LeftButton;

// A new brick chart: "Grid .12" horizontal unless told otherwise.
struct BrickFixture : AppFixture {
    explicit BrickFixture(const char* pitch = "0", const char* orientation = "h") {
        settings.set("defaults", "gridtype", "b");
        settings.set("defaults", "pitch", pitch);
        settings.set("defaults", "brickorientation", orientation);
        newProject();
        app.pen().wellClicked(1);
    }
    BrickSheet& sheet() { return *app.sheets().frmGridBrick(); }
    // A point inside bead (r, c).
    double bx(int r, int c) { return (s.chart.cells(r, c).left + s.chart.cells(r, c).right) / 2; }
    double by(int r, int c) { return (s.chart.cells(r, c).top + s.chart.cells(r, c).bottom) / 2; }
    void click(int r, int c) {
        const double x = bx(r, c), y = by(r, c);
        sheet().mouseDown(L, x, y);
        sheet().mouseUp(L, x, y);
    }
};

TEST(BrickLayout, GeometryNumbers) {
    struct Case {
        const char* pitch;
        const char* orientation;
        double w, h;
        int cols, rows;
    } cases[] = {
        {"0", "h", 234, 180, 40, 65}, // steps of 264 across and 210 down
        {"2", "h", 468, 360, 21, 35}, // pitch across 498, down 390
        {"2", "v", 360, 468, 27, 27},
        {"1", "h", 269.28 * 1.3, 269.28, 0, 0},
    };
    for (const Case& c : cases) {
        BrickFixture f(c.pitch, c.orientation);
        const GridCell& b = f.s.chart.cells(1, 1);
        EXPECT_NEAR(b.right - b.left, c.w, 1e-3) << c.pitch << c.orientation;
        EXPECT_NEAR(b.bottom - b.top, c.h, 1e-3) << c.pitch << c.orientation;
        if (c.cols) {
            EXPECT_EQ(f.s.chart.cells.cols(), c.cols) << c.pitch << c.orientation;
            EXPECT_EQ(f.s.chart.cells.rows(), c.rows) << c.pitch << c.orientation;
        }
        EXPECT_FALSE(f.s.main.comboLineWidthEnabled);
        EXPECT_DOUBLE_EQ(f.sheet().legend.rect.width, 1200);
    }
}

TEST(BrickLayout, ShiftedRowsAndColumnsLoseTheirLastBead) {
    BrickFixture f;
    const CellGrid& c = f.s.chart.cells;
    EXPECT_FLOAT_EQ(c(1, 1).left, 720);
    EXPECT_FLOAT_EQ(c(2, 1).left, 720 + (30 + 234) / 2.0f);
    EXPECT_FLOAT_EQ(c(2, 1).top, 1420 + 210);
    for (int r = 1; r <= c.rows(); ++r)
        EXPECT_EQ(c(r, c.cols()).color == "skip", r % 2 == 0) << r;
    EXPECT_EQ(c(2, c.cols() - 1).color, "");

    BrickFixture v("0", "v");
    const CellGrid& d = v.s.chart.cells;
    EXPECT_FLOAT_EQ(d(1, 2).top, 1420 + (30 + 234) / 2.0f);
    for (int col = 1; col <= d.cols(); ++col)
        EXPECT_EQ(d(d.rows(), col).color == "skip", col % 2 == 0) << col;
}

TEST(BrickLookup, GapsBelongToTheBeadLeftAndAbove) {
    BrickFixture f;
    double r, c;
    const GridCell& b = f.s.chart.cells(1, 3);
    f.sheet().find_gridcell(b.right + 15, b.top + 10, r, c); // in the gap right of (1, 3)
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 3);
    f.sheet().find_gridcell(725, f.s.chart.cells(2, 1).top + 10, r, c); // left of a shifted row's first bead
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    f.sheet().find_gridcell(b.left + 5, b.bottom + 20, r,
                            c); // the gap below row 1, before row 2's first bead
    EXPECT_EQ(r, 1);
}

TEST(BrickEditing, PenPaintsColourOnlyAndSkipsMissingBeads) {
    BrickFixture f;
    f.app.pen().pictureSymbolClicked(1); // ignored on beads
    f.app.tools().chkPen_Click(true);
    f.click(1, 1);
    EXPECT_EQ(f.s.chart.cells(1, 1).color, "255");
    EXPECT_EQ(f.s.chart.cells(1, 1).symbol, "");
    const int last = f.s.chart.cells.cols();
    f.click(2, last);
    EXPECT_EQ(f.s.chart.cells(2, last).color, "skip");
    // A symbol without a colour does nothing.
    f.app.pen().cmdNoColor_Click();
    f.click(3, 3);
    EXPECT_EQ(f.s.chart.cells(3, 3).color, "");
    // A white pen keeps the bead's outline: it fills one pixel in.
    f.app.pen().wellClicked(9);
    f.surfaces.last->forget();
    f.click(3, 3);
    auto beads = f.surfaces.last->only({Op::RoundRect});
    ASSERT_EQ(beads.size(), 1u);
    const GridCell& b = f.s.chart.cells(3, 3);
    EXPECT_EQ(beads[0].a, std::floor(b.left / 15 + 0.5) + 1);
    EXPECT_EQ(f.s.chart.cells(3, 3).color, "16777215");
}

TEST(BrickEditing, AFastStrokeFillsTheBeadsBetweenAndPassesMissingOnes) {
    for (const char* orientation : {"h", "v"}) {
        SCOPED_TRACE(orientation);
        const bool h = std::string(orientation) == "h";
        {
            // Along the first row (or column) in one move: every bead between.
            BrickFixture f("0", orientation);
            f.app.tools().chkPen_Click(true);
            const int n = h ? f.s.chart.cells.cols() : f.s.chart.cells.rows();
            const int endR = h ? 1 : n, endC = h ? n : 1;
            f.sheet().mouseDown(L, f.bx(1, 1), f.by(1, 1));
            f.sheet().mouseMove(L, f.bx(endR, endC), f.by(endR, endC));
            f.sheet().mouseUp(L, f.bx(endR, endC), f.by(endR, endC));
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(h ? f.s.chart.cells(1, k).color : f.s.chart.cells(k, 1).color, "255") << k;
            EXPECT_EQ(h ? f.s.chart.cells(2, 5).color : f.s.chart.cells(5, 2).color, "");
        }
        // Slanting across the shifted rows: the beads painted form one chain
        // from the press to the end, each under the stroke.
        BrickFixture f("0", orientation);
        f.app.tools().chkPen_Click(true);
        const int r2 = h ? 10 : 16, c2 = h ? 16 : 10;
        const double x1 = f.bx(1, 1), y1 = f.by(1, 1), x2 = f.bx(r2, c2), y2 = f.by(r2, c2);
        f.sheet().mouseDown(L, x1, y1);
        f.sheet().mouseMove(L, x2, y2);
        std::set<std::pair<int, int>> painted, reached{{1, 1}};
        for (int r = 1; r <= f.s.chart.cells.rows(); ++r)
            for (int c = 1; c <= f.s.chart.cells.cols(); ++c)
                if (f.s.chart.cells(r, c).color == "255")
                    painted.insert({r, c});
        std::vector<std::pair<int, int>> todo{{1, 1}};
        while (!todo.empty()) {
            const auto [r, c] = todo.back();
            todo.pop_back();
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (painted.count({r + dr, c + dc}) && reached.insert({r + dr, c + dc}).second)
                        todo.push_back({r + dr, c + dc});
        }
        EXPECT_TRUE(reached.count({r2, c2})) << "a gap between the two positions";
        EXPECT_EQ(reached.size(), painted.size());
        for (const auto& [r, c] : painted) {
            const double mx = f.bx(r, c), my = f.by(r, c);
            const double dx = x2 - x1, dy = y2 - y1;
            const double t = std::clamp(((mx - x1) * dx + (my - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            EXPECT_LE(std::hypot(x1 + t * dx - mx, y1 + t * dy - my), std::hypot(234 + 30, 180 + 30) / 2)
                << r << "," << c;
        }
        // On to the missing bead at the end of a shifted line: it stays
        // missing, the bead before it is painted.
        const int mr = h ? 12 : f.s.chart.cells.rows(), mc = h ? f.s.chart.cells.cols() : 12;
        ASSERT_EQ(f.s.chart.cells(mr, mc).color, "skip");
        f.sheet().mouseMove(L, f.bx(mr, mc), f.by(mr, mc));
        f.sheet().mouseUp(L, f.bx(mr, mc), f.by(mr, mc));
        EXPECT_EQ(f.s.chart.cells(mr, mc).color, "skip");
        EXPECT_EQ(h ? f.s.chart.cells(mr, mc - 1).color : f.s.chart.cells(mr - 1, mc).color, "255");
    }
}

TEST(BrickEditing, FillAndEraseByColourKeepMissingBeads) {
    BrickFixture f;
    const int last = f.s.chart.cells.cols();
    f.paint(2, last - 1, "65280");
    f.app.tools().chkSelect_Click(true);
    f.sheet().mouseDown(L, f.bx(1, last - 2), f.by(1, last - 2));
    f.sheet().mouseUp(L, f.bx(3, last), f.by(3, last));
    f.app.tools().chkFill_Click(true);
    f.click(1, last - 2); // an empty bead: every empty bead of the range
    for (int r = 1; r <= 3; ++r)
        for (int c = last - 2; c <= last; ++c) {
            const std::string expected = (r == 2 && c == last)       ? "skip"
                                         : (r == 2 && c == last - 1) ? "65280"
                                                                     : "255";
            EXPECT_EQ(f.s.chart.cells(r, c).color, expected) << r << "," << c;
        }
    f.app.tools().chkErase_Click(true);
    EXPECT_EQ(f.s.toolMode, ToolMode::SelErase);
    f.click(2, last - 1);
    EXPECT_EQ(f.s.chart.cells(2, last - 1).color, "");
    EXPECT_EQ(f.s.chart.cells(2, last).color, "skip");
}

TEST(BrickEditing, MoveCarriesColoursButNeverSkip) {
    BrickFixture f;
    const int last = f.s.chart.cells.cols();
    f.paint(2, last - 1, "255");
    f.s.chart.cells(1, last - 1).layoutScale = 0.5f;
    f.app.tools().chkSelect_Click(true);
    f.sheet().mouseDown(L, f.bx(1, last - 1), f.by(1, last - 1));
    f.sheet().mouseUp(L, f.bx(2, last), f.by(2, last));
    f.app.tools().chkMove_Click(true);
    f.prompter.expectMessage("Confirm MOVE.", "Move Cells", MsgAnswer::Ok, MsgButtons::OkCancel);
    f.sheet().mouseDown(L, f.bx(1, last - 1), f.by(1, last - 1));
    f.sheet().mouseMove(L, f.bx(3, last - 3), f.by(3, last - 3));
    f.sheet().mouseUp(L, f.bx(3, last - 3), f.by(3, last - 3));
    EXPECT_EQ(f.s.chart.cells(4, last - 3).color, "255");
    EXPECT_EQ(f.s.chart.cells(4, last - 2).color, ""); // the source's skip arrives as nothing
    EXPECT_EQ(f.s.chart.cells(2, last).color, "skip"); // and stays where it was
    EXPECT_EQ(f.s.chart.cells(2, last - 1).color, "");
    EXPECT_FLOAT_EQ(f.s.chart.cells(1, last - 1).layoutScale, 0.5f); // the source keeps its scale
    EXPECT_FLOAT_EQ(f.s.chart.cells(3, last - 3).layoutScale, 0.5f);
}

TEST(BrickLayout, ReLayoutKeepsColoursAndSkips) {
    BrickFixture f;
    f.paint(1, 2, "255");
    f.paint(2, 3, "65280");
    const int lastBefore = f.s.chart.cells.cols();
    f.s.main.comboBrickOrientation.index = 1;
    f.prompter.expectMessage("Changing the Grid Orientation may cause data to be lost.",
                             "Change Grid Orientation", MsgAnswer::Ok, MsgButtons::OkCancel);
    f.app.lists().comboBrickOrientation_Click();
    EXPECT_EQ(f.s.main.comboBrickOrientation.tag, "1");
    EXPECT_EQ(f.s.chart.cells(1, 2).color, "255");
    EXPECT_EQ(f.s.chart.cells(2, 3).color, "65280");
    // An old missing bead becomes an empty one; the new layout's missing beads stay missing.
    EXPECT_EQ(f.s.chart.cells(2, lastBefore).color, "");
    EXPECT_EQ(f.s.chart.cells(f.s.chart.cells.rows(), 2).color, "skip");

    f.s.main.comboGrid.index = 2;
    f.prompter.expectMessage("Changing the Grid cell size may cause data to be lost.", "Change Cell Size",
                             MsgAnswer::Cancel, MsgButtons::OkCancel);
    f.app.lists().comboGrid_Click();
    EXPECT_EQ(f.s.main.comboGrid.index, 0);
}

TEST(BrickRedraw, WhiteBeadsInsetAndOutlinesInTheGridColour) {
    BrickFixture f;
    f.paint(1, 1, "16777215");
    f.paint(1, 2, "255");
    f.s.main.comboGridColor.index = 3; // red
    f.surfaces.last->forget();
    f.app.lists().comboGridColor_Click();
    EXPECT_EQ(f.s.chart.settings.gridColor, 255);
    EXPECT_EQ(f.s.chart.settings.gridColorName, "red");
    auto beads = f.surfaces.last->only({Op::RoundRect});
    ASSERT_EQ(beads.size(), 2u);
    EXPECT_EQ(beads[0].color, 16777215);
    const GridCell& white = f.s.chart.cells(1, 1);
    const GridCell& red = f.s.chart.cells(1, 2);
    EXPECT_EQ(beads[0].a, std::floor(white.left / 15 + 0.5) + 1);
    EXPECT_EQ(beads[1].a, std::floor(red.left / 15 + 0.5));
    auto outlines = f.surfaces.last->only({Op::Outline});
    const int beadsShown = f.s.chart.cells.rows() * f.s.chart.cells.cols() - f.s.chart.cells.rows() / 2;
    EXPECT_EQ(static_cast<int>(outlines.size()), beadsShown);
    for (const auto& o : outlines)
        EXPECT_EQ(o.color, 255);
}

TEST(GridTypeSwitch, ToAndFromBrickAsksWhenThereIsData) {
    AppFixture f;
    f.newProject();
    f.s.chart.paletteSymbols[0].inLegend = -1;
    f.s.chart.paletteSymbols[5].inLegend = -1;
    f.paint(2, 2, "255");
    f.prompter.expectMessage(
        "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?",
        "Change Grid Type", MsgAnswer::Cancel, MsgButtons::OkCancel);
    f.app.menus().mnuGridBrick_Click();
    EXPECT_TRUE(f.s.main.mnuGridSquare);
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "255");

    f.prompter.expectMessage(
        "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?",
        "Change Grid Type", MsgAnswer::Ok, MsgButtons::OkCancel);
    f.app.menus().mnuGridBrick_Click();
    ASSERT_NE(f.app.sheets().frmGridBrick(), nullptr);
    EXPECT_EQ(f.app.sheets().frmGrid(), nullptr);
    EXPECT_EQ(f.s.gridType, "b");
    EXPECT_EQ(f.s.saveState, "new");
    EXPECT_FALSE(f.app.lists().has_data());
    EXPECT_EQ(f.s.chart.paletteSymbols[0].inLegend, -1); // entry 0 keeps its flag
    EXPECT_EQ(f.s.chart.paletteSymbols[5].inLegend, 0);
    EXPECT_TRUE(f.app.sheets().frmGridBrick()->legend.imageSymbol.empty());
    EXPECT_TRUE(f.s.main.panel.comboGridColorVisible);
    EXPECT_FALSE(f.s.main.panel.lineToolsVisible);
    EXPECT_EQ(f.s.main.comboGridColor.index, 1); // grey
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().frmGridBrick()));

    // Group buttons do nothing on a brick chart.
    f.app.pen().showSymbolGroup(2);
    EXPECT_FALSE(f.s.main.panel.frameSymbolsVisible[1]);

    // Back to knitting without data: no question.
    f.app.menus().mnuGridknitting_Click();
    ASSERT_NE(f.app.sheets().frmGrid(), nullptr);
    EXPECT_EQ(f.app.sheets().frmGridBrick(), nullptr);
    EXPECT_TRUE(f.s.main.comboLineWidthEnabled);
    EXPECT_DOUBLE_EQ(f.app.sheets().frmGrid()->legend.rect.width, 2000);
}

TEST(BrickFiles, SavedBrickChartReopensUnchanged) {
    BrickFixture f("1", "v");
    f.paint(3, 3, "8438015");
    f.prompter.expectSaveFile(f.path("beads.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    const CellGrid saved = f.s.chart.cells;
    f.app.session().mnuFileClose_Click();
    f.prompter.expectOpenFile(f.path("beads.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_NE(f.app.sheets().frmGridBrick(), nullptr);
    EXPECT_EQ(f.s.main.comboGrid.index, 1);
    EXPECT_EQ(f.s.main.comboBrickOrientation.index, 1);
    EXPECT_EQ(f.s.chart.cells, saved);
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().frmGridBrick()));
}

} // namespace
} // namespace tess::test
