// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "chart/SymbolTable.h"
#include "legend/DefaultLegend.h"
#include "legend/GridColors.h"

namespace tess::test {
namespace {

TEST(Palette, WellsSetThePenColourOnly) {
    AppFixture f;
    f.newProject();
    f.app.pen().pictureSymbolClicked(1); // circle
    f.app.pen().wellClicked(9);
    EXPECT_EQ(f.s.penColor, "16777215");
    EXPECT_EQ(f.s.penSymbol, "circle");
    f.app.pen().wellClicked(0);
    EXPECT_EQ(f.s.penColor, "0"); // black, not "no colour"
    f.app.pen().cmdNoColor_Click();
    EXPECT_EQ(f.s.penColor, "");
    EXPECT_EQ(f.s.main.pen.colorTip, "No Color is Selected");
    EXPECT_FALSE(f.s.main.pen.colorOpaque);
    EXPECT_EQ(f.s.penSymbol, "circle");
}

TEST(Palette, SymbolIndicatorFollowsTheSpan) {
    AppFixture f;
    f.newProject();
    f.app.pen().wellClicked(1);
    f.app.pen().pictureSymbolClicked(12); // cable3leftleft
    EXPECT_EQ(f.s.penSymbol, "cable3leftleft");
    EXPECT_DOUBLE_EQ(f.s.main.pen.imageWidth, 900);
    EXPECT_TRUE(f.s.main.pen.imageVisible);
    EXPECT_FALSE(f.s.main.panel.lblNoSymbVisible);
    f.app.pen().pictureSymbolClicked(8);
    EXPECT_DOUBLE_EQ(f.s.main.pen.imageWidth, 600);
    f.app.pen().pictureSymbolClicked(5); // dash
    EXPECT_DOUBLE_EQ(f.s.main.pen.imageWidth, 300);
    f.app.pen().textSymbolClicked(7);
    EXPECT_EQ(f.s.penSymbol, "symbol7");
    EXPECT_FALSE(f.s.main.pen.imageVisible);
    EXPECT_TRUE(f.s.main.panel.lblNoSymbVisible);
    EXPECT_EQ(f.s.main.pen.noSymbCaption, "7");
    EXPECT_TRUE(f.s.main.pen.noSymbOpaque);
    f.app.pen().cmdNoSymbol_Click();
    EXPECT_EQ(f.s.penSymbol, "");
    EXPECT_EQ(f.s.main.pen.noSymbCaption, "");
    EXPECT_FALSE(f.s.main.pen.noSymbOpaque);
    EXPECT_EQ(f.s.penColor, "255");
}

TEST(Palette, GroupButtonsShowOneGroupAndClearTheSymbol) {
    AppFixture f;
    f.newProject();
    f.app.pen().textSymbolClicked(3);
    f.app.pen().showSymbolGroup(2);
    const PanelLayout& p = f.s.main.panel;
    EXPECT_EQ(p.frameSymbolsVisible, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(f.s.penSymbol, "");
    EXPECT_EQ(f.s.main.pen.noSymbCaption, "");
    EXPECT_DOUBLE_EQ(p.frameSymbolsTop, 4900);
    EXPECT_DOUBLE_EQ(p.frameMoreTop, 4900 + 1460 - 615);
    EXPECT_DOUBLE_EQ(p.comboSquaresTop, 4900 + 1460 + 150);

    // Nothing happens on a brick chart.
    f.s.gridType = "b";
    f.app.pen().showSymbolGroup(3);
    EXPECT_TRUE(p.frameSymbolsVisible[1]);
}

TEST(DefaultLegend, StartupAndDialogLists) {
    const auto colors = startupDefaultColors();
    ASSERT_EQ(colors.size(), 19u);
    EXPECT_EQ(colors[0].description, "Black");
    EXPECT_EQ(colors[2].color, 8438015);
    EXPECT_EQ(colors[8].color, 32896);
    for (int i = 9; i < 19; ++i)
        EXPECT_EQ(colors[i].description, "White");
    const auto dialog = dialogDefaultColors();
    ASSERT_EQ(dialog.size(), 19u);
    EXPECT_EQ(dialog[0].description, "White");
    EXPECT_EQ(dialog[1].description, "Black");
    EXPECT_EQ(dialog[9].description, "Brown");
    const auto symbols = defaultSymbols();
    ASSERT_EQ(symbols.size(), 25u);
    EXPECT_EQ(symbols[7].description, "Knit one back");
    EXPECT_EQ(symbols[9].description, "Cable 2 Left");
    EXPECT_EQ(symbols[12].span, 3);
    EXPECT_EQ(symbols[16].description, "1");
    EXPECT_EQ(symbols[24].symbolKey, "lblsymb9");
    for (const auto& c : colors)
        EXPECT_EQ(c.inLegend, 0);
    for (const auto& s : symbols)
        EXPECT_EQ(s.inLegend, 0);
}

TEST(DefaultLegend, PaletteControlsAreFoundIgnoringCase) {
    ASSERT_NE(findPaletteSymbolByControl("ImageCircle"), nullptr);
    EXPECT_EQ(findPaletteSymbolByControl("imagecircle")->key, "circle");
    EXPECT_EQ(findPaletteSymbolByControl("LBLSYMB4")->index, 19);
    EXPECT_EQ(findPaletteSymbolByControl("imageNothing"), nullptr);
}

TEST(GridColors, NamesAreExactAndCaseSensitive) {
    AppState s;
    s.chart.settings.gridColorName = "grey";
    int pos = 0;
    EXPECT_EQ(gridColorFromName(s, "Grey", pos), 0);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(s.chart.settings.gridColorName, "grey");
    EXPECT_EQ(gridColorFromName(s, "light grey", pos), 13816530);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(s.chart.settings.gridColorName, "light grey");
    EXPECT_EQ(gridColorFromName(s, "brown", pos), 32896);
    EXPECT_EQ(pos, 11);
}

} // namespace
} // namespace tess::test
