// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"

namespace tess::test {
namespace {

struct LegendFixture : AppFixture {
    LegendFixture() { newProject(); }
    GridSheet& sheet() { return *app.sheets().frmGrid(); }
};

TEST(ConfigLegend, FiveColoursAtFullScale) {
    LegendFixture f;
    for (int i : {0, 1, 3, 5, 8})
        f.s.chart.paletteColors[i].inLegend = -1;
    f.sheet().configLegend(false);
    const LegendBox& box = f.sheet().legend;
    ASSERT_EQ(box.lblColor.size(), 5u);
    const double tops[] = {240, 480, 720, 960, 1200};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(box.lblColor[k].rect.top, tops[k]);
        EXPECT_DOUBLE_EQ(box.lblColor[k].rect.left, 120);
        EXPECT_DOUBLE_EQ(box.lblColor[k].rect.width, 210);
        EXPECT_EQ(box.lblColor[k].tag, "color");
        EXPECT_DOUBLE_EQ(box.lblText[k].rect.left, 360);
        EXPECT_DOUBLE_EQ(box.lblText[k].rect.width, 2000 - 360 - 75);
    }
    EXPECT_EQ(box.lblColor[2].background, 65535);
    EXPECT_EQ(box.lblText[4].text, "Brown");
    EXPECT_DOUBLE_EQ(box.rect.height, 1540);
}

TEST(ConfigLegend, ThreeCellCableShiftsTheColumns) {
    LegendFixture f;
    f.s.chart.paletteColors[1].inLegend = -1;
    f.s.chart.paletteSymbols[14].inLegend = -1; // cable 3 right-left
    f.s.chart.paletteSymbols[9].inLegend = -1;  // cable 2
    f.s.chart.paletteSymbols[1].inLegend = -1;  // circle
    f.s.chart.paletteSymbols[20].inLegend = -1; // text symbol "5"
    f.sheet().configLegend(false);
    const LegendBox& box = f.sheet().legend;
    ASSERT_EQ(box.lblColor.size(), 2u); // the colour and the text symbol
    EXPECT_DOUBLE_EQ(box.lblColor[0].rect.left, 540);
    ASSERT_EQ(box.imageSymbol.size(), 3u);
    // Symbols in palette order: circle (1), cable 2 (9), cable 3 (14).
    EXPECT_EQ(box.imageSymbol[0].tag, "imagecircle");
    EXPECT_DOUBLE_EQ(box.imageSymbol[0].rect.left, 540);
    EXPECT_DOUBLE_EQ(box.imageSymbol[1].rect.left, 330);
    EXPECT_DOUBLE_EQ(box.imageSymbol[1].rect.width, 420);
    EXPECT_DOUBLE_EQ(box.imageSymbol[2].rect.left, 120);
    EXPECT_DOUBLE_EQ(box.imageSymbol[2].rect.width, 630);
    EXPECT_EQ(box.lblColor[1].tag, "lblsymb5");
    EXPECT_EQ(box.lblColor[1].caption, "5");
    EXPECT_DOUBLE_EQ(box.lblText[0].rect.width, 2000 - 780 - 75);
    // Every entry ends on the same right edge.
    for (const auto& p : box.imageSymbol)
        EXPECT_DOUBLE_EQ(p.rect.right(), 750);
    EXPECT_DOUBLE_EQ(box.rect.height, 240 + 5 * 240 + 100);
}

TEST(ConfigLegend, RescaleRoundTrips) {
    LegendFixture f;
    LegendBox& box = f.sheet().legend;
    box.rect = {1333, 2111, 2000, 3000};
    f.s.chart.settings.viewScale = 0.75;
    f.sheet().configLegend(true);
    EXPECT_DOUBLE_EQ(box.rect.left, 1333 * 0.75);
    EXPECT_DOUBLE_EQ(box.rect.width, 1500);
    f.s.chart.settings.viewScale = 1;
    f.sheet().configLegend(true);
    EXPECT_NEAR(box.rect.left, 1333, 1e-9);
    EXPECT_NEAR(box.rect.top, 2111, 1e-9);
    EXPECT_NEAR(box.rect.width, 2000, 1e-9);
}

TEST(LegendMouse, MovingStopsAtTheLimitsPerDirection) {
    LegendFixture f;
    GridSheet& sheet = f.sheet();
    LegendBox& box = sheet.legend;
    box.rect = {1000, 2000, 2000, 340}; // left, top, width, height
    sheet.legendMouseMove(0, 500, 100);
    EXPECT_EQ(box.pointer, Pointer::Arrow);
    sheet.legendMouseDown(SheetWindow::LeftButton, 500, 100);
    EXPECT_TRUE(box.legendMoving);
    EXPECT_EQ(box.pointer, Pointer::SizeAll);

    // Into the header's 50-twip band and past the left margin: neither applies.
    sheet.legendMouseMove(SheetWindow::LeftButton, 0, -600);
    EXPECT_DOUBLE_EQ(box.rect.top, 2000);
    EXPECT_DOUBLE_EQ(box.rect.left, 1000);
    sheet.legendMouseMove(SheetWindow::LeftButton, 300, -400);
    EXPECT_DOUBLE_EQ(box.rect.top, 1500);
    EXPECT_DOUBLE_EQ(box.rect.left, 800);
    // Diagonally against the left margin still moves it down.
    sheet.legendMouseMove(SheetWindow::LeftButton, 100, 400);
    EXPECT_DOUBLE_EQ(box.rect.left, 800);
    EXPECT_DOUBLE_EQ(box.rect.top, 1800);
    // Not below the bottom margin.
    sheet.legendMouseMove(SheetWindow::LeftButton, 500, 100 + 15120 - 1800);
    EXPECT_DOUBLE_EQ(box.rect.top, 1800);
    sheet.legendMouseUp();
    EXPECT_FALSE(box.legendMoving);
    EXPECT_EQ(box.legendGrabX, 0);
    EXPECT_EQ(box.pointer, Pointer::Arrow);
}

TEST(LegendMouse, WideningFromTheRightEdge) {
    LegendFixture f;
    GridSheet& sheet = f.sheet();
    LegendBox& box = sheet.legend;
    f.s.chart.paletteColors[0].inLegend = -1;
    box.rect = {800, 2000, 2000, 340};
    sheet.configLegend(false);
    sheet.legendMouseMove(0, 1950, 250);
    EXPECT_EQ(box.pointer, Pointer::SizeWE);
    sheet.legendMouseDown(SheetWindow::LeftButton, 1950, 250);
    EXPECT_TRUE(box.legendResizing);
    EXPECT_EQ(box.legendRightGap, 50);

    sheet.legendMouseMove(SheetWindow::LeftButton, 1000, 250); // 1050 is below 1200
    EXPECT_DOUBLE_EQ(box.rect.width, 2000);
    sheet.legendMouseMove(SheetWindow::LeftButton, 1150, 250); // exactly 1200
    EXPECT_DOUBLE_EQ(box.rect.width, 1200);
    sheet.legendMouseMove(SheetWindow::LeftButton, 3000, 250);
    EXPECT_DOUBLE_EQ(box.rect.width, 3050);
    EXPECT_DOUBLE_EQ(box.lblText[0].rect.width, 3050 - 360 - 75);
    // Not within 50 twips of the window's right edge.
    sheet.legendMouseMove(SheetWindow::LeftButton, 12240 - 50 - 800 - 50 + 1, 250);
    EXPECT_DOUBLE_EQ(box.rect.width, 3050);
    sheet.legendMouseMove(SheetWindow::LeftButton, 12240 - 50 - 800 - 50, 250);
    EXPECT_DOUBLE_EQ(box.rect.width, 12240 - 50 - 800);
}

} // namespace
} // namespace tess::test
