// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"

namespace tess::test {
namespace {

TEST(SettingLists, EmptyChartChangesDensityWithoutAskingEvenWithNotes) {
    AppFixture f;
    f.newProject();
    f.app.sheets().frmGrid()->addNoteLabel(1, "note", 100, 1820);
    f.s.main.comboSquares.index = 7;
    f.app.lists().comboSquares_Click();
    EXPECT_EQ(f.s.chart.cells.cols(), 75);
    EXPECT_EQ(f.s.main.comboSquares.tag, "7");
    EXPECT_TRUE(f.app.takeFocusRequest());
}

TEST(SettingLists, DensityPromptsTable) {
    struct Case {
        const char* grid;
        ListState MainWindowState::*list;
        void (SettingLists::*handler)();
        const char* text;
        const char* title;
    } cases[] = {
        {"s", &MainWindowState::comboSquares, &SettingLists::comboSquares_Click,
         "Changing the number of squares per inch may cause data to be lost.", "Change Squares per inch"},
        {"k", &MainWindowState::comboStitches, &SettingLists::comboStitches_Click,
         "Changing the number of stitches per inch may cause data to be lost.", "Change Stitches per inch"},
        {"k", &MainWindowState::comboRows, &SettingLists::comboRows_Click,
         "Changing the number of rows per inch may cause data to be lost.", "Change Rows per inch"},
    };
    for (const Case& c : cases) {
        AppFixture f;
        f.settings.set("defaults", "gridtype", c.grid);
        f.newProject();
        f.paint(1, 1, "255", "circle");
        const int before = (f.s.main.*c.list).index;
        const int cols = f.s.chart.cells.cols();

        // Cancel shows the previous entry again and leaves the chart alone.
        (f.s.main.*c.list).index = 7;
        f.prompter.expectMessage(c.text, c.title, MsgAnswer::Cancel, MsgButtons::OkCancel);
        (f.app.lists().*c.handler)();
        EXPECT_EQ((f.s.main.*c.list).index, before) << c.title;
        EXPECT_EQ(f.s.chart.cells.cols(), cols);

        (f.s.main.*c.list).index = 7;
        f.prompter.expectMessage(c.text, c.title, MsgAnswer::Ok, MsgButtons::OkCancel);
        (f.app.lists().*c.handler)();
        EXPECT_EQ((f.s.main.*c.list).tag, "7") << c.title;
        EXPECT_EQ(f.s.chart.cells(1, 1).color, "255");
        EXPECT_EQ(f.s.chart.cells(1, 1).symbol, "circle");
        EXPECT_EQ(f.s.toolMode, ToolMode::None);
    }
}

TEST(SettingLists, NoChangeAndListsLoadingDoNothing) {
    AppFixture f;
    f.newProject();
    f.paint(1, 1, "255");
    f.app.lists().comboSquares_Click(); // same index as the tag: no prompt
    f.s.main.listsLoading = true;
    f.s.main.comboSquares.index = 9;
    f.app.lists().comboSquares_Click();
    EXPECT_EQ(f.s.main.comboSquares.tag, "2");
}

TEST(SettingLists, DensityReLayoutKeepsCellsAndLinesThatStillFit) {
    AppFixture f;
    f.newProject();
    f.s.main.comboSquares.index = 7; // 10 per inch: 75 x 95
    f.app.lists().comboSquares_Click();
    f.paint(90, 70, "255");
    f.paint(5, 5, "65280", "dash");
    f.s.chart.lines.push_back(ChartLine{2, 2, 1, 10, 10, 3, 2, 0});
    f.s.chart.lines.push_back(ChartLine{2, 2, 1, 10, 70, 3, 2, 0}); // ends in column 70
    f.s.main.comboSquares.index = 9;                                // 12 per inch: more cells
    f.prompter.expectAnyMessage("Changing the number of squares per inch may cause data to be lost.",
                                "Change Squares per inch", MsgAnswer::Ok);
    f.app.lists().comboSquares_Click();
    EXPECT_EQ(f.s.chart.cells(90, 70).color, "255");
    EXPECT_EQ(f.s.chart.cells(5, 5).symbol, "dash");
    EXPECT_EQ(f.s.chart.lines.size(), 3u);

    f.s.main.comboSquares.index = 5; // 8 per inch: 60 columns
    f.prompter.expectAnyMessage("Changing the number of squares per inch may cause data to be lost.",
                                "Change Squares per inch", MsgAnswer::Ok);
    f.app.lists().comboSquares_Click();
    EXPECT_EQ(f.s.chart.cells.cols(), 60);
    EXPECT_EQ(f.s.chart.cells(5, 5).color, "65280");
    ASSERT_EQ(f.s.chart.lines.size(), 2u);
    EXPECT_EQ(f.s.chart.lines[1].endCol, 10);
}

TEST(SettingLists, SheetOrientationMovesLegendAndDropsNotesOffThePage) {
    AppFixture f;
    f.newProject();
    GridSheet& sheet = *f.app.sheets().frmGrid();
    sheet.addNoteLabel(1, "low", 500, 14000);
    sheet.addNoteLabel(2, "high", 500, 3000);
    f.s.main.comboOrientation.index = 1;
    f.app.lists().comboOrientation_Click();
    EXPECT_EQ(f.s.chart.settings.sheetOrientation, 1);
    EXPECT_EQ(sheet.width(), 15840);
    EXPECT_EQ(sheet.notes.labels.count(1), 0u); // 14000 > 12240 - 100
    EXPECT_EQ(sheet.notes.labels.count(2), 1u);
    EXPECT_DOUBLE_EQ(sheet.legend.rect.top, 720 + 800);
    EXPECT_DOUBLE_EQ(sheet.legend.rect.left, 820);
    EXPECT_EQ(f.s.main.comboOrientation.tag, "Landscape");

    f.paint(1, 1, "255");
    f.s.main.comboOrientation.index = 0;
    f.prompter.expectMessage("Changing the Sheet Orientation may cause data to be lost.",
                             "Change Sheet Orientation", MsgAnswer::Cancel, MsgButtons::OkCancel);
    f.app.lists().comboOrientation_Click();
    EXPECT_EQ(f.s.main.comboOrientation.index, 1);
    EXPECT_EQ(f.s.chart.settings.sheetOrientation, 1);
}

TEST(SettingLists, ViewScaleLaysOutOnceAndKeepsContent) {
    AppFixture f;
    f.newProject();
    f.paint(4, 4, "255", "circle");
    GridSheet& sheet = *f.app.sheets().frmGrid();
    sheet.legend.rect.left = 1000;
    f.s.main.comboScale.index = 1;
    f.app.lists().comboScale_Click();
    EXPECT_DOUBLE_EQ(f.s.chart.settings.viewScale, 0.75);
    EXPECT_EQ(f.s.chart.cells(4, 4).symbol, "circle");
    EXPECT_FLOAT_EQ(f.s.chart.cells(4, 4).layoutScale, 0.75f);
    EXPECT_DOUBLE_EQ(sheet.legend.rect.left, 750);
    const auto clears = f.surfaces.last->only({Op::Clear}).size();
    f.app.lists().comboScale_Click(); // "75%" again
    EXPECT_EQ(f.surfaces.last->only({Op::Clear}).size(), clears);
    f.s.main.comboScale.index = 0;
    f.app.lists().comboScale_Click();
    EXPECT_NEAR(sheet.legend.rect.left, 1000, 1e-9);
}

TEST(SettingLists, LineWidthSetsThePenForNewLines) {
    AppFixture f;
    f.newProject();
    for (int i : {0, 2, 1}) {
        f.s.main.comboLineWidth.index = i;
        f.app.lists().comboLineWidth_Click();
        EXPECT_FLOAT_EQ(f.s.chart.settings.lineWidthPixels, float(i + 1));
    }
    f.s.main.comboLineWidth.index = -1;
    f.app.lists().applyLineWidth();
    EXPECT_FLOAT_EQ(f.s.chart.settings.lineWidthPixels, 2);
}

TEST(GridTypeMenus, SquaresAndKnittingSwitchWithoutPromptAndKeepCells) {
    AppFixture f;
    f.newProject();
    f.paint(2, 3, "255", "caret");
    f.s.saveState = "";
    f.app.menus().mnuGridknitting_Click();
    EXPECT_TRUE(f.s.main.mnuGridknitting);
    EXPECT_EQ(f.s.gridType, "k");
    EXPECT_EQ(f.s.chartSetup.gridType, "k");
    EXPECT_EQ(f.s.saveState, "new");
    EXPECT_EQ(f.s.main.comboStitches.index, 2);
    EXPECT_EQ(f.s.main.comboRows.index, 2);
    EXPECT_EQ(f.s.chart.cells(2, 3).symbol, "caret");
    EXPECT_TRUE(f.s.main.panel.comboRowsVisible);

    // Knitting at 10 stitches and 12 rows goes to 12 squares per inch.
    f.s.main.comboStitches = {7, "7"};
    f.s.main.comboRows = {9, "9"};
    f.app.menus().mnuGridSquare_Click();
    EXPECT_EQ(f.s.main.comboSquares.index, 9);
    EXPECT_EQ(f.s.main.comboSquares.tag, "9");
    EXPECT_EQ(f.s.chart.cells(2, 3).color, "255");

    f.app.menus().mnuGridSquare_Click(); // already checked: nothing
    EXPECT_TRUE(f.s.main.mnuGridSquare);
}

TEST(GridTypeMenus, SymbolGroupFourKeepsItsVisibility) {
    AppFixture f;
    f.newProject();
    f.app.pen().showSymbolGroup(4);
    f.app.menus().mnuGridknitting_Click();
    EXPECT_TRUE(f.s.main.panel.frameSymbolsVisible[3]);
    EXPECT_TRUE(f.s.main.panel.frameSymbolsVisible[0]);
}

TEST(OptionsMenu, GridAndLegendCaptionsToggle) {
    AppFixture f;
    f.newProject();
    f.app.menus().mnuShowGrid_Click();
    EXPECT_EQ(f.s.main.mnuShowGridCaption, "Show Grid");
    EXPECT_EQ(f.s.gridVisible, "h");
    f.surfaces.last->forget();
    f.app.menus().mnuShowGrid_Click();
    EXPECT_EQ(f.s.gridVisible, "v");
    EXPECT_FALSE(f.surfaces.last->only({Op::Line}).empty());

    f.app.menus().mnuOptionsHideLegend_Click();
    EXPECT_EQ(f.s.main.mnuOptionsHideLegendCaption, "Show Legend");
    EXPECT_FALSE(f.app.sheets().frmGrid()->legend.visible);
    EXPECT_EQ(f.s.legendVisible, "h");
    f.app.menus().mnuOptionsHideLegend_Click();
    EXPECT_TRUE(f.app.sheets().frmGrid()->legend.visible);

    f.app.menus().mnuOptionsConfirmCopy_Click();
    EXPECT_EQ(f.s.confirmCopy, "F");
    f.app.menus().mnuOptionsConfirmMove_Click();
    f.app.menus().mnuOptionsConfirmMove_Click();
    EXPECT_EQ(f.s.confirmMove, "T");
}

TEST(HasData, CountsColoursSymbolsAndLinesButNotNotesOrSkips) {
    AppFixture f;
    f.newProject();
    f.paint(1, 1, "skip");
    EXPECT_FALSE(f.app.lists().has_data());
    f.paint(1, 1, "", "symbol3");
    EXPECT_TRUE(f.app.lists().has_data());
    f.paint(1, 1, "");
    f.s.chart.lines.push_back(ChartLine{1, 1, 1, 2, 2, 3, 1, 0});
    EXPECT_TRUE(f.app.lists().has_data());
}

} // namespace
} // namespace tess::test
