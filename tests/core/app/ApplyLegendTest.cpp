// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ApplyLegend.h"
#include "app/ChangeTracker.h"
#include "colour/LibraryCatalogue.h"
#include "legend/CustomizeLegend.h"
#include "legend/DefaultLegend.h"

namespace tess::test {
namespace {

// The Customize dialog over the open project, applying through the one function.
struct Customize {
    explicit Customize(AppFixture& f)
        : legend(
              f.s.chart.paletteColors, f.s.chart.paletteSymbols, !f.s.usesSquareSheet(), f.prompter,
              [&f](const auto& c, const auto& s, const auto& r) { applyCustomizedLegend(f.app, c, s, r); }) {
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

// A small thread library with a colour near each of the default palette's.
ColourLibrary fewThreads(const std::string& name) {
    return {name,
            LibraryKind::Thread,
            0,
            0,
            {{"310", "Black", 0, 0, 0},
             {"321", "Red", 199, 43, 59},
             {"740", "Tangerine", 255, 131, 0},
             {"973", "Canary", 255, 227, 0},
             {"700", "Christmas Green", 7, 115, 27},
             {"797", "Royal Blue", 19, 71, 125},
             {"550", "Violet", 92, 24, 78},
             {"3326", "Rose", 251, 173, 180},
             {"433", "Brown", 122, 69, 31},
             {"Blanc", "White", 252, 251, 248},
             {"3865", "Winter White", 249, 247, 241}}};
}

ColorValue valueOf(const LoadedLibrary& lib, const std::string& code) {
    for (const LibraryColour& c : lib.library.colours)
        if (c.code == code)
            return static_cast<ColorValue>(libraryColourValue(c));
    ADD_FAILURE() << "no colour " << code;
    return 0;
}

TEST(ApplyCustomizedLegend, AMatchInTheDialogWorksOnWhatItShowsAndTheCellsFollowOnApply) {
    AppFixture f;
    f.newProject();
    LibraryCatalogue catalogue;
    const LoadedLibrary& dmc = catalogue.add(fewThreads("DMC"));
    f.s.chart.cells(1, 1).color = "255";      // the red well's colour
    f.s.chart.cells(1, 2).color = "16711680"; // the blue well's colour
    const std::vector<LegendItem> before = f.s.chart.paletteColors;

    Customize c(f);
    // Unapplied edits: words of the user's own for red, a new colour for blue.
    c.legend.colorDescriptionChanged(2, "Roses");
    c.legend.setColorBox(6, 249 + 256 * 247 + 65536 * 241);
    c.legend.colorDialogClosed(6);
    c.legend.matchToLibrary(dmc, catalogue);

    EXPECT_EQ(f.s.chart.paletteColors, before) << "the project waits for Apply";
    EXPECT_EQ(f.s.chart.cells(1, 1).color, "255");
    EXPECT_EQ(c.legend.workColors[1].color, valueOf(dmc, "321"));
    EXPECT_EQ(c.legend.workColors[1].description, "DMC 321 Red - Roses");
    EXPECT_EQ(c.legend.workColors[0].description, "DMC 310 Black"); // a colour name is no one's words
    // The picked colour, not the blue it replaced, was matched.
    EXPECT_EQ(c.legend.workColors[5].color, valueOf(dmc, "3865"));
    EXPECT_EQ(c.legend.colorRow(2)->description, "DMC 321 Red - Roses");
    EXPECT_EQ(c.legend.colorRow(2)->background, valueOf(dmc, "321"));

    c.legend.cmdApply_Click();
    EXPECT_EQ(f.s.chart.paletteColors, c.legend.workColors);
    EXPECT_EQ(f.s.chart.cells(1, 1).color, std::to_string(valueOf(dmc, "321")));
    // The blue well was given a colour of the user's before the match: its
    // cells keep theirs, as after any colour changed in the dialog.
    EXPECT_EQ(f.s.chart.cells(1, 2).color, "16711680");
    EXPECT_TRUE(c.legend.cellRecolour().empty());
    EXPECT_TRUE(c.legend.queryClose());
}

TEST(ApplyCustomizedLegend, MatchesInTheDialogAddUpAndAWellChangedAfterwardsKeepsItsCells) {
    AppFixture f;
    f.newProject();
    LibraryCatalogue catalogue;
    const LoadedLibrary& dmc = catalogue.add(fewThreads("DMC"));
    ColourLibrary other = fewThreads("Other");
    other.colours[1] = {"R1", "Deep Red", 180, 20, 40};
    const LoadedLibrary& second = catalogue.add(other);

    Customize c(f);
    c.legend.matchToLibrary(dmc, catalogue);
    EXPECT_EQ(c.legend.cellRecolour().at("255"), std::to_string(valueOf(dmc, "321")));
    c.legend.matchToLibrary(second, catalogue);
    EXPECT_EQ(c.legend.workColors[1].description, "Other R1 Deep Red");
    EXPECT_EQ(c.legend.cellRecolour().at("255"), std::to_string(valueOf(second, "R1")));
    // Once no well holds the colour the cells would take, they stay.
    c.legend.cmdClearColors_Click();
    EXPECT_TRUE(c.legend.cellRecolour().empty());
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
