// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting a few cells (an undone stroke) must cover every pixel that what
// the cells held could have lit, strokes reaching past the cell included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AppFixture.h"
#include "RecordingSurface.h"
#include "chart/ChartDoor.h"
#include "render/CableSpan.h"
#include "render/CellPainter.h"
#include "sheet/GridSheet.h"

namespace tess::test {
namespace {

struct Pixels {
    int left, top, right, bottom; // inclusive
};

// The pixels a screen stroke lights: its ends land on whole pixels, and a pen
// of width w lights w / 2 pixels before the line and (w - 1) / 2 after it.
Pixels strokePixels(const DrawCall& call, double tpp) {
    const int w = std::max(call.n, 1);
    if (call.op == Op::Circle) {
        const double r = call.c / tpp;
        return {int(std::floor(call.a / tpp - r)) - w / 2, int(std::floor(call.b / tpp - r)) - w / 2,
                int(std::ceil(call.a / tpp + r)) + (w - 1) / 2,
                int(std::ceil(call.b / tpp + r)) + (w - 1) / 2};
    }
    const int x1 = int(std::lround(call.a / tpp)), y1 = int(std::lround(call.b / tpp));
    const int x2 = int(std::lround(call.c / tpp)), y2 = int(std::lround(call.d / tpp));
    return {std::min(x1, x2) - w / 2, std::min(y1, y2) - w / 2, std::max(x1, x2) + (w - 1) / 2,
            std::max(y1, y2) + (w - 1) / 2};
}

TEST(RepaintArea, CoversEveryPixelTheCellsStrokesLit) {
    AppFixture f;
    f.newProject();
    auto& sheet = dynamic_cast<GridSheet&>(*f.app.sheets().activeSheet());
    RecordingSurface& surface = *f.surfaces.last;
    const int rows = f.s.chart.cells.rows(), cols = f.s.chart.cells.cols();
    ASSERT_GE(cols, 8);
    const double tpp = surface.twipsPerPixelX();

    struct Case {
        const char* name;
        int row, col;
        const char* cable; // three cells from col, or one cell of a line symbol
    };
    const Case cases[] = {
        {"cable in the middle", 5, 4, "cable3leftright"},
        {"cable at the left edge", 3, 1, "cable3rightleft"},
        {"cable at the right edge, bottom row", rows, cols - 2, "cable3leftleft"},
        {"two-cell cable in the top row", 1, 6, "cable2rightright"},
        {"slash in the last column", 2, cols, ""},
        {"circle in the first row and column", 1, 1, "circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellRange range;
        const std::string key = c.cable;
        if (key.rfind("cable", 0) == 0) {
            const int count = key[5] - '0';
            for (int k = 1; k <= count; ++k) {
                f.paint(c.row, c.col + k - 1, "", key + "_cell" + std::to_string(k));
                range.include(c.row, c.col + k - 1);
            }
        } else {
            f.paint(c.row, c.col, "255", key.empty() ? "backwardslash" : key);
            range.include(c.row, c.col);
        }
        surface.forget();
        for (int j = range.left; j <= range.right; ++j)
            drawStoredCell(f.s, surface, c.row, j);
        const std::vector<DrawCall> strokes = surface.only({Op::Line, Op::Circle});
        ASSERT_FALSE(strokes.empty());

        const PixelRect area = sheet.repaintArea(range);
        for (const DrawCall& stroke : strokes) {
            const Pixels lit = strokePixels(stroke, tpp);
            EXPECT_GE(lit.left, area.left) << stroke;
            EXPECT_GE(lit.top, area.top) << stroke;
            EXPECT_LT(lit.right, area.right) << stroke;
            EXPECT_LT(lit.bottom, area.bottom) << stroke;
        }
        // Never beyond the grid's outer lines by more than the strokes reach:
        // the row and column numbers stand there.
        const CellPixels last = cellPixels(f.s.chart.cells(rows, cols), tpp, tpp);
        const StrokeReach reach = symbolStrokeReach();
        EXPECT_LE(area.right, last.right + 1 + reach.after);
        EXPECT_LE(area.bottom, last.bottom + 1 + reach.after);

        // The repaint clears the whole area first, then draws it again.
        surface.forget();
        sheet.repaintCells(range);
        const std::vector<DrawCall> fills = surface.only({Op::Fill});
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].a, area.left);
        EXPECT_EQ(fills[0].b, area.top);
        EXPECT_EQ(fills[0].c, area.right);
        EXPECT_EQ(fills[0].d, area.bottom);
        EXPECT_EQ(fills[0].color, surface.backColor());

        for (int j = range.left; j <= range.right; ++j)
            f.paint(c.row, j, "", "");
    }
}

TEST(RepaintArea, NothingForAnEmptyRangeOrOneOffTheGrid) {
    AppFixture f;
    f.newProject();
    auto& sheet = dynamic_cast<GridSheet&>(*f.app.sheets().activeSheet());
    const int rows = f.s.chart.cells.rows();
    for (const CellRange& r : {CellRange{}, CellRange{rows + 1, 1, rows + 3, 2}}) {
        const PixelRect area = sheet.repaintArea(r);
        EXPECT_TRUE(area.right <= area.left || area.bottom <= area.top);
        f.surfaces.last->forget();
        sheet.repaintCells(r);
        EXPECT_TRUE(f.surfaces.last->only({Op::Fill}).empty());
    }
}

} // namespace
} // namespace tess::test
