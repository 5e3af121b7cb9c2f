// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "model/TextUtil.h"
#include "sheet/GridGeometry.h"
#include "sheet/GridSheet.h"

namespace tess {
namespace {

using test::DrawCall;
using test::Op;
using test::RecordingSurface;
using test::ScriptedPrompter;

// A square chart at the given density, portrait, 100 %, margins 720.
struct SheetFixture {
    EditorState s;
    RecordingSurface surface;
    ScriptedPrompter prompter;
    GridSheet sheet{s, surface, prompter};

    explicit SheetFixture(int squaresIndex = 7, double scale = 1) {
        s.chart.settings.viewScale = scale;
        s.chart.settings.squaresIndex = squaresIndex;
        sheet.load();
        sheet.size_form();
    }
    std::string layout(CellsOnLayout cells = CellsOnLayout::Recreate) {
        std::string errX;
        sheet.draw_grid(errX, cells);
        return errX;
    }
};

TEST(CellSide, PitchIsRoundedToThreeDecimals) {
    const double expected[] = {479.52, 360,    288,    240.48, 205.92, 180,  159.84,
                               144,    131.04, 119.52, 110.88, 102.24, 96.48};
    for (int n = 3; n <= 15; ++n) {
        EXPECT_NEAR(cellSideTwips(n, 1), expected[n - 3], 1e-9) << n << " per inch";
        EXPECT_NEAR(cellSideTwips(n, 0.75), expected[n - 3] * 0.75, 1e-9) << n << " per inch at 75 %";
    }
}

TEST(DrawGrid, TenSquaresPerInchPortraitGives75By95) {
    for (double scale : {1.0, 0.75}) {
        SheetFixture f(7, scale);
        ASSERT_EQ(f.layout(), "");
        const CellGrid& c = f.s.chart.cells;
        EXPECT_EQ(c.cols(), 75) << scale;
        EXPECT_EQ(c.rows(), 95) << scale;
        EXPECT_FLOAT_EQ(c(1, 1).left, 720 * scale);
        EXPECT_FLOAT_EQ(c(1, 1).top, 1420 * scale);
        EXPECT_NEAR(c(1, 75).right, 11520 * scale, 1e-3);
        EXPECT_NEAR(c(95, 1).bottom, 15100 * scale, 1e-3);
        EXPECT_NEAR(c(3, 3).right - c(3, 3).left, 144 * scale, 1e-3);
        EXPECT_FLOAT_EQ(c(40, 20).layoutScale, static_cast<float>(scale));
    }
}

TEST(DrawGrid, NeighboursShareTheirEdgesExactly) {
    SheetFixture f(12); // 15 per inch, the densest
    ASSERT_EQ(f.layout(), "");
    const CellGrid& c = f.s.chart.cells;
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            if (j < c.cols()) {
                ASSERT_EQ(c(i, j).right, c(i, j + 1).left) << i << "," << j;
            }
            if (i < c.rows()) {
                ASSERT_EQ(c(i, j).bottom, c(i + 1, j).top) << i << "," << j;
            }
            ASSERT_EQ(c(i, j).top, c(i, 1).top);
            ASSERT_EQ(c(i, j).left, c(1, j).left);
        }
    // Row 0 and column 0 stay empty.
    EXPECT_EQ(c(0, 5), GridCell{});
    EXPECT_EQ(c(5, 0), GridCell{});
}

TEST(DrawGrid, KnittingUsesStitchesForWidthAndRowsForHeight) {
    SheetFixture f;
    f.s.chart.settings.gridKind = GridKind::Knitting;
    f.s.chart.settings.stitchesIndex = 2; // 5 stitches/in
    f.s.chart.settings.rowsIndex = 4;     // 7 rows/in
    ASSERT_EQ(f.layout(), "");
    const GridCell& c = f.s.chart.cells(1, 1);
    EXPECT_NEAR(c.right - c.left, 288, 1e-3);
    EXPECT_NEAR(c.bottom - c.top, 205.92, 1e-3);
}

TEST(DrawGrid, LandscapeSwapsThePage) {
    SheetFixture f;
    f.s.chart.settings.sheetOrientation = 1;
    f.sheet.size_form();
    EXPECT_EQ(f.sheet.width(), 15840);
    EXPECT_EQ(f.sheet.height(), 12240);
    ASSERT_EQ(f.layout(), "");
    EXPECT_EQ(f.s.chart.cells.cols(), countCells(720, 144, 15840 - 720));
    EXPECT_EQ(f.s.chart.cells.cols(), 100);
    EXPECT_EQ(f.s.chart.cells.rows(), countCells(1420, 144, 12240 - 720));
}

TEST(DrawGrid, NoListSelectionReportsErrAndLaysNothingOut) {
    SheetFixture f;
    f.s.chart.settings.squaresIndex = -1;
    EXPECT_EQ(f.layout(), "err");
    EXPECT_FALSE(f.s.chart.cells.allocated());
    f.s.chart.settings.squaresIndex = 13; // past "15 squares/in"
    EXPECT_EQ(f.layout(), "err");
    f.s.chart.settings.gridKind = GridKind::Knitting;
    f.s.chart.settings.stitchesIndex = 2;
    f.s.chart.settings.rowsIndex = -1;
    EXPECT_EQ(f.layout(), "err");
}

TEST(DrawGrid, KeepCellsUpdatesOnlyRectanglesAndScale) {
    SheetFixture f;
    ASSERT_EQ(f.layout(), "");
    f.s.chart.cells(4, 9).color = "255";
    f.s.chart.cells(4, 9).symbol = "circle";
    f.s.chart.settings.viewScale = 0.75;
    f.sheet.size_form();
    ASSERT_EQ(f.layout(CellsOnLayout::Keep), "");
    const GridCell& c = f.s.chart.cells(4, 9);
    EXPECT_EQ(c.color, "255");
    EXPECT_EQ(c.symbol, "circle");
    EXPECT_FLOAT_EQ(c.layoutScale, 0.75f);
    EXPECT_NEAR(c.left, (720 + 8 * 144) * 0.75, 1e-3);

    ASSERT_EQ(f.layout(), "");
    EXPECT_EQ(f.s.chart.cells(4, 9).color, "");
}

TEST(DrawGrid, GridLinesOnlyWhenTheGridIsShown) {
    SheetFixture f;
    f.surface.forget();
    ASSERT_EQ(f.layout(), "");
    auto lines = f.surface.only({Op::Line});
    ASSERT_EQ(lines.size(), 76u + 96u);
    for (const DrawCall& l : lines) {
        EXPECT_EQ(l.color, 13816530);
        EXPECT_EQ(l.n, 1);
    }
    // The first vertical runs down the left edge, the last horizontal along the bottom.
    EXPECT_DOUBLE_EQ(lines.front().a, 720);
    EXPECT_DOUBLE_EQ(lines.front().b, 1420);
    EXPECT_NEAR(lines.front().d, 15100, 1e-3);
    EXPECT_NEAR(lines.back().b, 15100, 1e-3);
    EXPECT_NEAR(lines.back().c, 11520, 1e-3);

    f.s.chart.settings.gridShown = false;
    f.surface.forget();
    ASSERT_EQ(f.layout(), "");
    EXPECT_TRUE(f.surface.only({Op::Line}).empty());
}

TEST(NumberRowsCols, RowsCountFromTheBottomAndColumnsFromTheRight) {
    SheetFixture f(2); // 5 squares/in: every number
    ASSERT_EQ(f.layout(), "");
    f.surface.forget();
    f.sheet.numberRowsCols(false);
    const CellGrid& c = f.s.chart.cells;
    const int rows = c.rows(), cols = c.cols();
    auto texts = f.surface.only({Op::Text});
    ASSERT_EQ(texts.size(), static_cast<size_t>(rows + cols));
    EXPECT_DOUBLE_EQ(f.surface.fontSize(), 6);

    // W(k) = digits x 12 twips x 6 points with the recording surface's metric.
    auto W = [](int k) { return std::to_string(k).size() * 72.0; };
    const double lineHeight = 24 * 6;
    // Top row carries the highest number, right-aligned 20 twips past the widest.
    EXPECT_EQ(texts[0].text, " " + std::to_string(rows));
    EXPECT_NEAR(texts[0].a, c(1, cols).right + W(rows) + 20 - W(rows), 1e-6);
    EXPECT_NEAR(texts[0].b, c(1, cols).top + 144 - lineHeight / 2, 1e-3);
    EXPECT_EQ(texts[rows - 1].text, " 1");
    EXPECT_NEAR(texts[rows - 1].a, c(1, cols).right + W(rows) + 20 - W(1), 1e-6);
    // Columns: leftmost carries cols, centred under its cell, 10 twips below the grid.
    EXPECT_EQ(texts[rows].text, " " + std::to_string(cols));
    EXPECT_NEAR(texts[rows].a, c(1, 1).left + 144 - W(cols) / 2, 1e-3);
    EXPECT_NEAR(texts[rows].b, c(rows, 1).bottom + 10, 1e-3);
    EXPECT_EQ(texts.back().text, " 1");
}

TEST(NumberRowsCols, SmallCellsCarryEvenNumbersOnly) {
    struct Case {
        bool knitting;
        int a, b; // squares index, or stitches and rows
        int step;
    } cases[] = {{false, 4, 0, 1}, {false, 5, 0, 2}, {false, 7, 0, 2},
                 {true, 2, 4, 1},  {true, 2, 5, 2},  {true, 6, 1, 2}};
    for (const Case& k : cases) {
        SheetFixture f;
        f.s.chart.settings.gridKind = k.knitting ? GridKind::Knitting : GridKind::Squares;
        f.s.chart.settings.squaresIndex = k.a;
        f.s.chart.settings.stitchesIndex = k.a;
        f.s.chart.settings.rowsIndex = k.b;
        ASSERT_EQ(f.layout(), "");
        f.surface.forget();
        f.sheet.numberRowsCols(false);
        auto texts = f.surface.only({Op::Text});
        const int rows = f.s.chart.cells.rows(), cols = f.s.chart.cells.cols();
        if (k.step == 1) {
            EXPECT_EQ(texts.size(), static_cast<size_t>(rows + cols));
        } else {
            EXPECT_EQ(texts.size(), static_cast<size_t>(rows / 2 + cols / 2));
            for (const DrawCall& t : texts)
                EXPECT_EQ(std::stoi(t.text) % 2, 0) << t.text;
        }
    }
}

TEST(NumberRowsCols, ClearModeBlanksBesideAndBelowTheGrid) {
    SheetFixture f(7);
    ASSERT_EQ(f.layout(), "");
    f.surface.forget();
    f.sheet.numberRowsCols(true);
    auto fills = f.surface.only({Op::Fill});
    ASSERT_EQ(fills.size(), 2u);
    // Right of the grid: from row 1's top and 10 twips past the grid's right edge.
    EXPECT_EQ(fills[0].a, std::lround((11520 + 10) / 15.0));
    EXPECT_EQ(fills[0].b, std::lround(1420 / 15.0));
    EXPECT_EQ(fills[0].c, 816);
    EXPECT_EQ(fills[0].d, 1056);
    EXPECT_EQ(fills[1].a, 0);
    EXPECT_EQ(fills[1].b, std::lround((15100 + 10) / 15.0));
    for (const DrawCall& d : fills)
        EXPECT_EQ(d.color, 16514043);
    EXPECT_TRUE(f.surface.only({Op::Text}).empty());
}

TEST(SizeForm, HeaderBoxGeometry) {
    struct Case {
        double scale;
        int orientation;
    } cases[] = {{1, 0}, {0.75, 0}, {1, 1}};
    for (const Case& k : cases) {
        SheetFixture f(7, k.scale);
        f.s.chart.settings.sheetOrientation = static_cast<int16_t>(k.orientation);
        f.sheet.size_form();
        const double vs = k.scale;
        const double width = (k.orientation ? 15840 : 12240) * vs;
        const HeaderBox& h = f.sheet.header();
        EXPECT_DOUBLE_EQ(h.frame.top, 720 * vs);
        EXPECT_DOUBLE_EQ(h.frame.width, width - 1440 * vs);
        EXPECT_DOUBLE_EQ(h.frame.left, 720 * vs);
        EXPECT_DOUBLE_EQ(h.frame.height, 600 * vs);
        EXPECT_DOUBLE_EQ(h.lblDesigner.rect.left, 100 * vs);
        EXPECT_DOUBLE_EQ(h.lblDesigner.rect.width, 2000 * vs);
        EXPECT_DOUBLE_EQ(h.lblRev.rect.left, h.frame.width - 1300 * vs - 100 * vs);
        EXPECT_DOUBLE_EQ(h.lblCreated.rect.left, h.lblRev.rect.left - 1300 * vs - 30);
        EXPECT_DOUBLE_EQ(h.lblDescription.rect.left, 2100 * vs + 30);
        EXPECT_DOUBLE_EQ(h.lblDescription.rect.width,
                         h.lblCreated.rect.left - h.lblDescription.rect.left - 30);
        EXPECT_DOUBLE_EQ(h.lblRev.rect.top, 280 * vs);
        EXPECT_DOUBLE_EQ(h.lblRev.rect.height, 255 * vs);
        EXPECT_DOUBLE_EQ(h.lblRev.fontSize, 8 * vs);
        EXPECT_DOUBLE_EQ(h.label1.rect.top, 280 * vs - 195 * vs - 20);
        EXPECT_DOUBLE_EQ(h.label1.rect.left, h.lblRev.rect.left);
        EXPECT_DOUBLE_EQ(h.label2.rect.left, h.lblCreated.rect.left);
        EXPECT_EQ(h.label1.text, "Revision:");
        EXPECT_EQ(h.label2.text, "Created:");
    }
}

TEST(WriteHeader, CaptionAndTexts) {
    SheetFixture f;
    f.s.chart.projectInfo = {"Aran Vest", "Mary", "Dec 13, 2026", "", "Front\r\npanel\nwith\rbreaks", "", ""};
    f.s.fileName = "vest.kgd";
    f.sheet.write_header();
    const HeaderBox& h = f.sheet.header();
    EXPECT_EQ(h.caption, "Project Name:  [Aran Vest]       ...FileName:  [vest.kgd]");
    EXPECT_EQ(h.lblDesigner.text, "Mary");
    EXPECT_EQ(h.lblDescription.text, "Front panel\nwith\rbreaks");
    EXPECT_EQ(h.lblCreated.text, "Dec 13, 2026");
    EXPECT_EQ(h.lblRev.text, "");
}

TEST(FlattenLineBreaks, PairsBecomeOneBlank) {
    EXPECT_EQ(flattenLineBreaks("a\r\nb\r\n\r\nc"), "a b  c");
    EXPECT_EQ(flattenLineBreaks("\r\r\n\n"), "\r \n");
    EXPECT_EQ(flattenLineBreaks(""), "");
}

TEST(GridSheetLoad, StartsWithoutToolOrSelection) {
    SheetFixture f;
    f.sheet.selStartRow = 3;
    f.s.toolMode = ToolMode::Pen;
    f.sheet.load();
    EXPECT_EQ(f.s.toolMode, ToolMode::None);
    EXPECT_EQ(f.sheet.selStartRow, 0);
    EXPECT_EQ(f.sheet.left, 200);
    EXPECT_EQ(f.sheet.top, 200);
    EXPECT_EQ(f.surface.fontName(), "Arial");
}

} // namespace
} // namespace tess

namespace tess {
namespace {

// A change of view scale keeps the cells it has, so every layout must give the
// same rows and columns at 100 % and 75 %.
TEST(DrawGrid, ScaleNeverChangesTheCellCount) {
    for (int orientation : {0, 1})
        for (int stitches = 0; stitches <= 12; ++stitches)
            for (int rowsIndex = 0; rowsIndex <= 12; ++rowsIndex) {
                int dims[2][2];
                for (int k = 0; k < 2; ++k) {
                    SheetFixture f(0, k == 0 ? 1 : 0.75);
                    f.s.chart.settings.sheetOrientation = static_cast<int16_t>(orientation);
                    f.s.chart.settings.gridKind = GridKind::Knitting;
                    f.s.chart.settings.stitchesIndex = stitches;
                    f.s.chart.settings.rowsIndex = rowsIndex;
                    f.sheet.size_form();
                    ASSERT_EQ(f.layout(), "");
                    dims[k][0] = f.s.chart.cells.rows();
                    dims[k][1] = f.s.chart.cells.cols();
                }
                EXPECT_EQ(dims[0][0], dims[1][0]) << orientation << " " << stitches << " " << rowsIndex;
                EXPECT_EQ(dims[0][1], dims[1][1]) << orientation << " " << stitches << " " << rowsIndex;
            }
}

} // namespace
} // namespace tess
