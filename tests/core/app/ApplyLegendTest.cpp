// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ApplyLegend.h"
#include "app/ChangeTracker.h"
#include "legend/CustomizeLegend.h"
#include "legend/DefaultLegend.h"

namespace tess::test {
namespace {

// The Customize dialog over the open project, applying through the one function.
struct Customize {
    explicit Customize(AppFixture& f)
        : legend(f.s.chart.paletteColors, f.s.chart.paletteSymbols, !f.s.usesSquareSheet(), f.prompter,
                 [&f](const auto& c, const auto& s) { applyCustomizedLegend(f.app, c, s); }) {
        legend.Form_Load();
    }
    CustomizeLegend legend;
};

TEST(ApplyCustomizedLegend, ListsPaletteAndLegendBoxFollowAndThePenStays) {
    AppFixture f;
    f.newProject();
    f.app.pen().wellClicked(2);
    SheetWindow& sheet = *f.app.sheets().activeSheet();
    sheet.legend.rect.width = 3300;
    sheet.legend.rect.height = 500;
    const double top = sheet.legend.rect.top, left = sheet.legend.rect.left;

    Customize c(f);
    c.legend.colorShowClicked(3);
    c.legend.colorDescriptionChanged(3, "Tangerine");
    c.legend.symbolShowClicked(20);
    c.legend.cmdApply_Click();

    EXPECT_EQ(f.s.chart.paletteColors[2].description, "Tangerine");
    EXPECT_EQ(f.s.chart.paletteColors[2].inLegend, kTrue16);
    EXPECT_EQ(f.s.chart.paletteSymbols[20].inLegend, kTrue16);
    EXPECT_EQ(f.s.penColor, "8438015");
    EXPECT_EQ(sheet.legend.rect.width, 2000);
    EXPECT_EQ(sheet.legend.rect.top, top);
    EXPECT_EQ(sheet.legend.rect.left, left);
    // A colour swatch, then the text symbol's box.
    ASSERT_EQ(sheet.legend.lblColor.size(), 2u);
    EXPECT_EQ(sheet.legend.lblColor[0].background, 8438015);
    EXPECT_EQ(sheet.legend.lblColor[1].tag, "lblsymb5");
    ASSERT_EQ(sheet.legend.lblText.size(), 2u);
    EXPECT_EQ(sheet.legend.lblText[0].text, "Tangerine");
    EXPECT_LT(sheet.legend.rect.height, 3945); // fitted to its two entries
    // The change tracker sees the new lists; the dialog closes without asking.
    EXPECT_TRUE(has_change(f.s, sheet));
    EXPECT_TRUE(c.legend.queryClose());
}

TEST(ApplyCustomizedLegend, RestoredDefaultsEmptyTheLegendBox) {
    AppFixture f;
    f.newProject();
    f.s.chart.paletteColors[0].inLegend = kTrue16;
    f.app.sheets().activeSheet()->configLegend(false);
    ASSERT_EQ(f.app.sheets().activeSheet()->legend.lblColor.size(), 1u);

    Customize c(f);
    c.legend.cmdRestore_Click();
    c.legend.cmdApply_Click();
    EXPECT_EQ(f.s.chart.paletteColors, dialogDefaultColors());
    EXPECT_EQ(f.s.chart.paletteColors[0].color, 16777215);
    EXPECT_EQ(f.s.chart.paletteColors[1].color, 0);
    EXPECT_TRUE(f.app.sheets().activeSheet()->legend.lblColor.empty());
    EXPECT_TRUE(f.app.sheets().activeSheet()->legend.imageSymbol.empty());
}

TEST(ApplyCustomizedLegend, BrickSheetsAndTheSmallerScale) {
    AppFixture f;
    f.newProject();
    f.app.menus().mnuGridBrick_Click();
    ASSERT_EQ(f.app.sheets().activeSheet()->name(), "frmGridBrick");
    f.s.chart.settings.viewScale = 0.75;
    Customize c(f);
    EXPECT_EQ(c.legend.caption, "Customize Color Pallet");
    c.legend.colorShowClicked(1);
    c.legend.cmdApply_Click();
    EXPECT_DOUBLE_EQ(f.app.sheets().activeSheet()->legend.rect.width, 1200 * 0.75);
    EXPECT_EQ(f.app.sheets().activeSheet()->legend.lblColor.size(), 1u);
}

} // namespace
} // namespace tess::test
