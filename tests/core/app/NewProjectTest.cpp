// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "model/TextUtil.h"
#include "print/MarginCheck.h"

namespace tess::test {
namespace {

TEST(NewProject, FirstStartGivesTheDocumentedChart) {
    AppFixture f;
    f.newProject();
    const AppState& s = f.s;
    EXPECT_EQ(s.fileName, "grid1.kgd");
    EXPECT_EQ(s.fileFolder, f.platform.docs);
    EXPECT_EQ(s.saveState, "new");
    EXPECT_EQ(s.chart.projectInfo.projectName, "Project1");
    EXPECT_EQ(s.chart.projectInfo.created, todayMmmDdYyyy());
    EXPECT_EQ(s.chart.projectInfo.revised, "");
    EXPECT_EQ(s.chart.lines.size(), 1u);
    EXPECT_TRUE(s.main.mnuGridSquare);
    EXPECT_FALSE(s.main.mnuGridknitting);
    EXPECT_EQ(s.main.comboSquares.index, 2); // 5 squares/in
    EXPECT_EQ(s.main.comboSquares.tag, "2");
    EXPECT_EQ(s.main.comboLineWidth.index, 1);
    EXPECT_FLOAT_EQ(s.chart.settings.lineWidthPixels, 2);
    EXPECT_EQ(s.main.comboOrientation.index, 0);
    EXPECT_EQ(s.main.comboScale.index, 0);
    EXPECT_EQ(s.main.comboGrid.tag, "Grid .25");
    EXPECT_EQ(s.main.mnuShowGridCaption, "Hide Grid");
    EXPECT_EQ(s.main.mnuOptionsHideLegendCaption, "Hide Legend");
    EXPECT_TRUE(s.main.mnuConfirmCopy);
    EXPECT_TRUE(s.main.projectMenusVisible);
    EXPECT_TRUE(s.main.panelsVisible);
    EXPECT_FALSE(s.main.splashVisible);
    EXPECT_FALSE(s.main.listsLoading);
    // Palette entry 0 (black) is on the pen.
    EXPECT_EQ(s.penColor, "0");
    EXPECT_EQ(s.main.pen.colorTip, "Selected Color");
    EXPECT_TRUE(s.main.pen.colorOpaque);

    GridSheet* sheet = f.app.sheets().frmGrid();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->left, 200);
    EXPECT_EQ(s.chart.cells.cols(), 37); // 5 squares/in: 288-twip cells
    EXPECT_EQ(s.chart.cells.rows(), 47);
    // Legend box: 250 below the header, 200 right of the left margin.
    EXPECT_DOUBLE_EQ(sheet->legend.rect.top, 720 + 600 + 250);
    EXPECT_DOUBLE_EQ(sheet->legend.rect.left, 920);
    EXPECT_DOUBLE_EQ(sheet->legend.rect.width, 2000);
    EXPECT_DOUBLE_EQ(sheet->legend.rect.height, 240 + 100); // nothing marked
    EXPECT_TRUE(sheet->legend.visible);
    EXPECT_EQ(f.printer.setUps, 1);
    EXPECT_FALSE(f.app.lists().has_data());
}

TEST(NewProject, StoredDefaultsShapeTheChart) {
    AppFixture f;
    f.settings.set("defaults", "gridtype", "k");
    f.settings.set("defaults", "stitches", "2");
    f.settings.set("defaults", "rows", "4");
    f.settings.set("defaults", "scale", "1");
    f.settings.set("defaults", "orient", "1");
    f.settings.set("defaults", "legendvisible", "h");
    f.settings.set("defaults", "gridvisible", "h");
    f.settings.set("defaults", "designer", "Ann");
    f.newProject();
    EXPECT_TRUE(f.s.main.mnuGridknitting);
    EXPECT_DOUBLE_EQ(f.s.chart.settings.viewScale, 0.75);
    EXPECT_EQ(f.s.chart.settings.sheetOrientation, 1);
    EXPECT_EQ(f.s.chart.projectInfo.designer, "Ann");
    EXPECT_EQ(f.s.main.mnuOptionsHideLegendCaption, "Show Legend");
    EXPECT_EQ(f.s.main.mnuShowGridCaption, "Show Grid");
    EXPECT_FALSE(f.app.sheets().frmGrid()->legend.visible);
    EXPECT_DOUBLE_EQ(f.app.sheets().frmGrid()->legend.rect.width, 1500);
    const GridCell& c = f.s.chart.cells(1, 1);
    EXPECT_NEAR(c.right - c.left, 288 * 0.75, 1e-3);
    EXPECT_NEAR(c.bottom - c.top, 205.92 * 0.75, 1e-3);
    // Knitting shows the stitches and rows lists below the symbol group.
    const PanelLayout& p = f.s.main.panel;
    EXPECT_FALSE(p.comboSquaresVisible);
    EXPECT_TRUE(p.comboStitchesVisible);
    EXPECT_DOUBLE_EQ(p.comboStitchesTop, 2950 + 1950 + 1460 + 150);
    EXPECT_DOUBLE_EQ(p.comboRowsTop, p.comboStitchesTop + 315 + 50);
}

TEST(NewProject, MarginsOutsideThePrinterAreReported) {
    AppFixture f;
    f.printer.offsetX = 600; // one inch unprintable on the left
    f.start();
    f.prompter.expectMessage(
        "The Left-Right margin setting of your Project is outside your Default Printer margins.\r\n\r\n"
        "The above margin error(s) will cause unpredicable results when printing.\r\n"
        "To correct this error change the appropriate margin(s).",
        "Margin Error", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    f.app.session().mnuFileNew_Click();
    EXPECT_TRUE(f.s.projectOpen());
}

TEST(NewProject, NoPrinterShowsThePrinterErrorAndKeepsTheProject) {
    AppFixture f;
    f.printer.present = false;
    f.start();
    f.prompter.expectMessage(
        "Process Error:\n482   Printer error\nThis Error might occur if a Default Printer driver "
        "does not exist for your computer.",
        "modTestMargins [verify_margin]", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
    f.app.session().mnuFileNew_Click();
    EXPECT_TRUE(f.s.projectOpen());
}

TEST(NewProject, ChangedProjectAsksFirstAndCancelKeepsIt) {
    AppFixture f;
    f.newProject();
    f.paint(3, 3, "255");
    f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?", "Open New Project",
                             MsgAnswer::Cancel, MsgButtons::YesNoCancel);
    f.app.session().mnuFileNew_Click();
    EXPECT_EQ(f.s.chart.cells(3, 3).color, "255");

    f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?", "Open New Project",
                             MsgAnswer::No, MsgButtons::YesNoCancel);
    f.app.session().mnuFileNew_Click();
    EXPECT_EQ(f.s.chart.cells(3, 3).color, "");
    EXPECT_TRUE(f.s.projectOpen());
}

TEST(NewProject, YesOnANewProjectRunsSaveAsAndCancelStops) {
    AppFixture f;
    f.newProject();
    f.paint(3, 3, "255");
    f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?", "Open New Project",
                             MsgAnswer::Yes, MsgButtons::YesNoCancel);
    f.prompter.expectSaveFile("");
    f.app.session().mnuFileNew_Click();
    EXPECT_EQ(f.s.saveState, "new");
    EXPECT_EQ(f.s.chart.cells(3, 3).color, "255");
}

} // namespace
} // namespace tess::test
