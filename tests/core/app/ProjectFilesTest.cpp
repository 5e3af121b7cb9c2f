// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/ChangeTracker.h"
#include "codec/ProjectFile.h"
#include "model/TextUtil.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

// A new chart with some content, saved as name.
void saveNew(AppFixture& f, const std::string& name) {
    f.prompter.expectSaveFile(f.path(name));
    f.app.session().mnuFileSaveAs_Click();
    ASSERT_EQ(f.s.saveState, "");
}

TEST(SaveAs, ExtensionRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"vest", "vest.kgd"}, {"vest.txt", "vest.kgd"}, {"my.vest.old", "my.kgd"}, {"vest.kgd", "vest.kgd"}};
    for (const auto& [typed, stored] : cases) {
        AppFixture f;
        f.newProject();
        f.prompter.expectSaveFile(f.path(typed));
        f.app.session().mnuFileSaveAs_Click();
        EXPECT_EQ(f.s.fileName, stored) << typed;
        EXPECT_TRUE(fs::exists(f.path(stored))) << typed;
        EXPECT_EQ(f.s.saveState, "");
        EXPECT_EQ(f.s.recentFiles[0], f.path(stored));
    }
}

TEST(SaveAs, CancelSetsAbort) {
    AppFixture f;
    f.newProject();
    f.prompter.expectSaveFile("");
    f.app.session().mnuFileSaveAs_Click();
    EXPECT_EQ(f.s.saveState, "abort");
}

TEST(SaveAs, DecliningToReplaceKeepsTheOldNameAndTheFile) {
    AppFixture f;
    f.newProject();
    { std::ofstream(f.path("other.kgd")) << "keep me"; }
    f.prompter.expectSaveFile(f.path("other.kgd"));
    f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + f.path("other.kgd") +
                                 "]",
                             "Save", MsgAnswer::No, MsgButtons::YesNo);
    f.app.session().mnuFileSaveAs_Click();
    EXPECT_EQ(f.s.fileName, "grid1.kgd");
    EXPECT_EQ(f.s.fileFolder, f.platform.docs);
    EXPECT_EQ(f.s.saveState, "new");
    std::ifstream in(f.path("other.kgd"));
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
}

TEST(Save, SavedProjectReopensUnchanged) {
    AppFixture f;
    f.newProject();
    f.paint(3, 4, "255", "cable3leftleft_cell1");
    f.s.chart.lines.push_back(ChartLine{1, 1, 1, 5, 5, 3, 2, 0});
    f.app.sheets().frmGrid()->addNoteLabel(1, "Cast on", 300, 2000);
    f.s.chart.projectInfo.description = "Front\r\nand back";
    f.s.chart.paletteColors[2].inLegend = -1;
    saveNew(f, "vest.kgd");
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().frmGrid()));
    EXPECT_EQ(f.s.chart.projectInfo.created, todayMmmDdYyyy());
    EXPECT_EQ(f.s.chart.projectInfo.revised, todayMmmDdYyyy()); // created was already set by New
    EXPECT_EQ(f.settings.get("defaults", "squares", "?"), "2");

    f.app.session().mnuFileClose_Click();
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_EQ(f.s.chart.paletteColors[2].inLegend, 0); // palette back to the defaults

    f.prompter.expectOpenFile(f.path("vest.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.fileName, "vest.kgd");
    EXPECT_EQ(f.s.saveState, "");
    EXPECT_EQ(f.s.chart.cells(3, 4).symbol, "cable3leftleft_cell1");
    EXPECT_EQ(f.s.chart.lines.size(), 2u);
    EXPECT_EQ(f.s.chart.projectInfo.description, "Front\r\nand back");
    EXPECT_EQ(f.s.chart.paletteColors[2].inLegend, -1);
    ASSERT_EQ(f.app.sheets().frmGrid()->notes.labels.size(), 1u);
    EXPECT_EQ(f.app.sheets().frmGrid()->notes.labels.at(1).text, "Cast on");
    EXPECT_EQ(f.app.sheets().frmGrid()->legend.lblColor.size(), 1u);
    EXPECT_EQ(f.s.chart.notes,
              f.app.sheets().frmGrid()->gatherNotes()); // the chart holds what the sheet shows
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().frmGrid()));
    EXPECT_EQ(f.s.recentFiles[0], f.path("vest.kgd"));

    // Closing an unchanged, freshly opened project asks nothing.
    f.app.session().mnuFileClose_Click();
    EXPECT_FALSE(f.s.projectOpen());
}

TEST(Save, LegendHiddenInTheFileBecomesTheDefaultAtClose) {
    AppFixture f;
    f.newProject();
    f.app.menus().mnuOptionsHideLegend_Click();
    saveNew(f, "hidden.kgd");
    f.app.menus().mnuOptionsHideLegend_Click(); // shown again: not a change the tracker sees
    f.app.session().mnuFileClose_Click();
    EXPECT_EQ(f.settings.get("defaults", "legendvisible", "?"), "v");
    f.prompter.expectOpenFile(f.path("hidden.kgd"));
    f.app.session().mnuFileOpen_Click();
    EXPECT_EQ(f.s.legendVisible, "h");
    EXPECT_FALSE(f.app.sheets().frmGrid()->legend.visible);
    f.app.session().mnuFileClose_Click();
    EXPECT_EQ(f.settings.get("defaults", "legendvisible", "?"), "h");
}

TEST(Save, FailedWriteKeepsTheProjectChangedAndStopsClose) {
    AppFixture f;
    f.newProject();
    saveNew(f, "vest.kgd");
    f.paint(1, 1, "255");
    // The temporary file beside the target cannot be made: the write fails.
    fs::create_directories(f.path("vest.kgd.saving") + "/inner");
    f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::Yes);
    f.prompter.expectAnyMessage("Process Error:\n75   Path/File access error", "modMain [saveProject]");
    f.app.session().mnuFileClose_Click();
    EXPECT_TRUE(f.s.projectOpen());
    EXPECT_TRUE(has_change(f.s, *f.app.sheets().frmGrid()));
    EXPECT_EQ(f.s.saveState, "new");
    EXPECT_GT(fs::file_size(f.path("vest.kgd")), 0u); // the old file is intact
}

TEST(Save, SaveSaveAsAndCloseEndTheSelectionToolAsAClickOnSelDoes) {
    const struct {
        const char* name;
        void (*run)(AppFixture& f);
    } commands[] = {
        {"Save",
         [](AppFixture& f) {
             f.prompter.expectSaveFile(f.path("a.kgd"));
             f.app.session().mnuFileSave_Click();
         }},
        {"Save As",
         [](AppFixture& f) {
             f.prompter.expectSaveFile(f.path("a.kgd"));
             f.app.session().mnuFileSaveAs_Click();
         }},
        {"Close, cancelled",
         [](AppFixture& f) {
             f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                                      MsgButtons::YesNoCancel);
             f.app.session().fileCloseCommand();
         }},
    };
    constexpr int L = SheetWindow::LeftButton;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.newProject();
        f.paint(9, 9, "65280");
        GridSheet& sheet = *f.app.sheets().frmGrid();
        auto x = [&](int col) { return f.s.chart.cells(1, col).left + 100.0; };
        auto y = [&](int row) { return f.s.chart.cells(row, 1).top + 100.0; };
        f.app.tools().chkSelect_Click(true);
        sheet.mouseDown(L, x(2), y(2));
        sheet.mouseMove(L, x(4), y(4));
        sheet.mouseUp(L, x(4), y(4));
        f.app.tools().chkFill_Click(true);
        ASSERT_EQ(f.s.toolMode, ToolMode::SelFill);
        ASSERT_TRUE(f.s.main.chkSelect.checked);

        c.run(f);
        ASSERT_TRUE(f.s.projectOpen());
        EXPECT_EQ(f.s.toolMode, ToolMode::None);
        EXPECT_FALSE(f.s.main.chkSelect.checked);
        EXPECT_FALSE(f.s.main.chkFill.checked);
        EXPECT_FALSE(f.s.main.chkFill.enabled);
        EXPECT_FALSE(sheet.shapeSelectVisible);
        EXPECT_EQ(sheet.selStartRow, 0);
        EXPECT_EQ(sheet.selEndCol, 0);
        // The next press inside the old rectangle fills nothing.
        sheet.mouseDown(L, x(3), y(3));
        sheet.mouseUp(L, x(3), y(3));
        EXPECT_EQ(f.s.chart.cells(3, 3).color, "");
    }

    // With SEL not checked there is no click: the pen stays the tool.
    AppFixture f;
    f.newProject();
    f.app.tools().chkPen_Click(true);
    f.prompter.expectSaveFile(f.path("b.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    EXPECT_EQ(f.s.toolMode, ToolMode::Pen);
    EXPECT_TRUE(f.s.main.chkPen.checked);
}

TEST(Open, CorruptFileGivesTheMessageAndNoProject) {
    AppFixture f;
    f.start();
    { std::ofstream(f.path("bad.kgd"), std::ios::binary) << std::string("\x08\x00Proj", 6); }
    f.prompter.expectOpenFile(f.path("bad.kgd"));
    f.prompter.expectAnyMessage("Process Error:\n62   Input past end of file", "modMain [openProject]");
    f.prompter.expectMessage("Corrupt or Missing Project file.", "Open Project", MsgAnswer::Ok,
                             MsgButtons::Ok, MsgIcon::Exclamation);
    f.app.session().mnuFileOpen_Click();
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_TRUE(f.s.main.splashVisible);
}

TEST(Open, CellsWrittenForOtherSettingsAreFittedByPosition) {
    AppFixture f;
    f.newProject();
    f.paint(2, 3, "255");
    f.paint(47, 37, "65280"); // the last cell at 5 squares/in
    f.s.chart.lines.push_back(ChartLine{1, 1, 1, 47, 37, 3, 2, 0});
    f.s.chart.lines.push_back(ChartLine{1, 1, 1, 2, 2, 3, 2, 0});
    saveNew(f, "ok.kgd");
    f.app.session().mnuFileClose_Click();
    const std::vector<uint8_t> bytes = readWholeFile(f.path("ok.kgd"));
    ProjectFileData d = decodeProjectFile(bytes.data(), bytes.size());
    d.setup.squaresIndex = "0"; // 3 squares/in: fewer cells than written
    writeFileAtomically(f.platform, f.path("refit.kgd"), encodeProjectFile(d));

    f.prompter.expectOpenFile(f.path("refit.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.chart.cells.cols(), 22);
    EXPECT_EQ(f.s.chart.cells(2, 3).color, "255");
    ASSERT_EQ(f.s.chart.lines.size(), 2u); // the line to the lost corner is dropped
    EXPECT_EQ(f.s.chart.lines[1].endRow, 2);
}

TEST(Open, FileTheProgramCannotUseIsRefused) {
    const struct {
        const char* what;
        void (*edit)(ProjectFileData&);
        const char* readerError;
    } cases[] = {
        {"density out of the list", [](ProjectFileData& d) { d.setup.squaresIndex = "40"; },
         "Process Error:\n380   Invalid density list index"},
        {"margin beyond an inch", [](ProjectFileData& d) { d.setup.marginTop = 5000; },
         "Process Error:\n380   Invalid margin"},
        {"line to a cell outside",
         [](ProjectFileData& d) {
             d.lines.push_back(ChartLine{1, 1, 1, 999, 1, 1, 1, 0});
         },
         "Process Error:\n380   Line outside the grid"},
    };
    for (const auto& c : cases) {
        AppFixture f;
        f.newProject();
        saveNew(f, "ok.kgd");
        f.app.session().mnuFileClose_Click();
        const std::vector<uint8_t> bytes = readWholeFile(f.path("ok.kgd"));
        ProjectFileData d = decodeProjectFile(bytes.data(), bytes.size());
        c.edit(d);
        writeFileAtomically(f.platform, f.path("bad.kgd"), encodeProjectFile(d));

        f.prompter.expectOpenFile(f.path("bad.kgd"));
        f.prompter.expectAnyMessage(c.readerError, "modMain [openProject]");
        f.prompter.expectMessage("Corrupt or Missing Project file.", "Open Project", MsgAnswer::Ok,
                                 MsgButtons::Ok, MsgIcon::Exclamation);
        f.app.session().mnuFileOpen_Click();
        EXPECT_FALSE(f.s.projectOpen()) << c.what;
        EXPECT_TRUE(f.s.main.splashVisible) << c.what;
    }
}

TEST(Open, ReadOnlyFileIsRefusedWithoutAHalfOpenProject) {
    AppFixture f;
    f.newProject();
    saveNew(f, "locked.kgd");
    f.app.session().mnuFileClose_Click();
    f.platform.readOnly.insert(f.path("locked.kgd"));
    f.prompter.expectOpenFile(f.path("locked.kgd"));
    f.prompter.expectMessage("Can't open, read only property is set.", "Open", MsgAnswer::Ok, MsgButtons::Ok,
                             MsgIcon::Exclamation);
    f.app.session().mnuFileOpen_Click();
    EXPECT_EQ(f.s.fileName, "");
    EXPECT_EQ(f.s.fileFolder, "");
    EXPECT_TRUE(f.s.main.splashVisible);
}

TEST(Open, CancelledDialogAsksInTheDocumentsFolder) {
    AppFixture f;
    f.newProject();
    f.prompter.expectOpenFile("");
    f.app.session().mnuFileOpen_Click();
    ASSERT_EQ(f.prompter.fileRequests().size(), 1u);
    EXPECT_EQ(f.prompter.fileRequests()[0].initialFolder, f.platform.docs);
    EXPECT_EQ(f.prompter.fileRequests()[0].filter,
              "Charts (*.kgd *.tessarine)|*.kgd;*.tessarine|Project file (*.kgd)|*.kgd|"
              "Tessarine chart (*.tessarine)|*.tessarine");
}

// Answering No to saving only agrees to lose the changes for another chart:
// until a file has been chosen and read, the edited chart stays as it was,
// still changed, with its recovery copy.
TEST(Open, EditedChartStaysUntilAnotherFileIsRead) {
    const struct {
        const char* what;
        void (*run)(AppFixture& f);
    } cases[] = {
        {"Open, dialog cancelled",
         [](AppFixture& f) {
             f.prompter.expectOpenFile("");
             f.app.session().mnuFileOpen_Click();
         }},
        {"Open, unreadable file",
         [](AppFixture& f) {
             f.prompter.expectOpenFile(f.path("junk.kgd"));
             f.prompter.expectAnyMessage("Process Error:\n62   Input past end of file",
                                         "modMain [openProject]");
             f.prompter.expectMessage("Corrupt or Missing Project file.", "Open Project", MsgAnswer::Ok,
                                      MsgButtons::Ok, MsgIcon::Exclamation);
             f.app.session().mnuFileOpen_Click();
         }},
        {"Open, read-only file",
         [](AppFixture& f) {
             f.platform.readOnly.insert(f.path("other.kgd"));
             f.prompter.expectOpenFile(f.path("other.kgd"));
             f.prompter.expectMessage("Can't open, read only property is set.", "Open", MsgAnswer::Ok,
                                      MsgButtons::Ok, MsgIcon::Exclamation);
             f.app.session().mnuFileOpen_Click();
         }},
        {"recent list, unreadable file",
         [](AppFixture& f) {
             f.prompter.expectAnyMessage("Process Error:\n62   Input past end of file",
                                         "modMain [openProject]");
             f.prompter.expectAnyMessage("Corrupt or Missing Project file.", "Open Project");
             f.app.session().openFromRecentList(f.path("junk.kgd"));
         }},
    };
    for (const auto& c : cases) {
        AppFixture f;
        f.newProject();
        saveNew(f, "other.kgd");
        saveNew(f, "mine.kgd");
        { std::ofstream(f.path("junk.kgd")) << "junk"; }
        f.paint(4, 5, "255", "circle");
        f.app.recovery().noteChartChanged();
        f.app.recovery().recoveryTick();
        const std::string copy = f.app.recovery().recoveryStore().copyPath();
        ASSERT_TRUE(fs::exists(copy)) << c.what;

        f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?",
                                 "Open New Project", MsgAnswer::No, MsgButtons::YesNoCancel);
        c.run(f);
        EXPECT_TRUE(f.prompter.done()) << c.what;
        ASSERT_TRUE(f.s.projectOpen()) << c.what;
        EXPECT_EQ(f.s.fileName, "mine.kgd") << c.what;
        EXPECT_EQ(f.s.fileFolder, f.platform.docs) << c.what;
        EXPECT_EQ(f.s.saveState, "") << c.what;
        ASSERT_NE(f.app.sheets().frmGrid(), nullptr) << c.what;
        EXPECT_EQ(f.s.chart.cells(4, 5).color, "255") << c.what;
        EXPECT_EQ(f.s.chart.cells(4, 5).symbol, "circle") << c.what;
        EXPECT_TRUE(has_change(f.s, *f.app.sheets().frmGrid())) << c.what;
        EXPECT_FALSE(f.s.main.splashVisible) << c.what;
        EXPECT_TRUE(fs::exists(copy)) << c.what;

        // Closing now still asks, and answering No drops the changes.
        f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::No,
                                 MsgButtons::YesNoCancel);
        f.app.session().fileCloseCommand();
        EXPECT_FALSE(f.s.projectOpen()) << c.what;
    }
}

TEST(Open, ReadFileReplacesTheEditedChart) {
    AppFixture f;
    f.newProject();
    f.paint(2, 2, "65280");
    saveNew(f, "other.kgd");
    f.paint(2, 2, "");
    saveNew(f, "mine.kgd");
    f.paint(4, 5, "255");
    f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?", "Open New Project",
                             MsgAnswer::No, MsgButtons::YesNoCancel);
    f.prompter.expectOpenFile(f.path("other.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.fileName, "other.kgd");
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "65280");
    EXPECT_EQ(f.s.chart.cells(4, 5).color, "");
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().frmGrid()));
}

TEST(RecentList, MissingFileAndSlotOrder) {
    AppFixture f;
    f.newProject();
    saveNew(f, "a.kgd");
    f.prompter.expectSaveFile(f.path("b.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    f.prompter.expectSaveFile(f.path("c.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    // Slots now: c, b, a.
    f.prompter.expectMessage("Could not find file.", "Tessarine", MsgAnswer::Ok);
    f.app.session().openFromRecentList(f.path("zzz.kgd"));
    EXPECT_EQ(f.s.fileName, "c.kgd");

    f.app.session().openFromRecentList(f.s.recentFiles[2]); // a.kgd, unchanged project: no question
    EXPECT_EQ(f.s.fileName, "a.kgd");
    EXPECT_EQ(f.s.recentFiles[0], f.path("a.kgd"));
    EXPECT_EQ(f.s.recentFiles[1], f.path("c.kgd"));
    EXPECT_EQ(f.s.recentFiles[3], f.path("a.kgd")); // listed twice
}

TEST(RecentList, UnreadableFileKeepsItsEntry) {
    AppFixture f;
    f.start();
    { std::ofstream(f.path("junk.kgd")) << "junk"; }
    f.s.recentFiles[0] = f.path("junk.kgd");
    f.prompter.expectAnyMessage("Process Error:\n62   Input past end of file", "modMain [openProject]");
    f.prompter.expectAnyMessage("Corrupt or Missing Project file.", "Open Project");
    f.app.session().openFromRecentList(f.s.recentFiles[0]);
    EXPECT_EQ(f.s.recentFiles[0], f.path("junk.kgd"));
    EXPECT_FALSE(f.s.projectOpen());
}

TEST(Open, CommandLineOpensTheProject) {
    AppFixture f;
    f.newProject();
    f.paint(2, 2, "65535");
    saveNew(f, "with space.kgd");
    AppFixture g;
    fs::copy_file(f.path("with space.kgd"), g.path("with space.kgd"));
    g.start("\"" + g.path("with space.kgd") + "\"");
    ASSERT_TRUE(g.s.projectOpen());
    EXPECT_EQ(g.s.fileName, "with space.kgd");
    EXPECT_EQ(g.s.fileFolder, g.platform.docs);
    EXPECT_EQ(g.s.chart.cells(2, 2).color, "65535");
}

// At start the window asks for the check: until then opening a chart does
// not ask the printer, and the check runs once for the chart left open.
TEST(Open, HeldMarginCheckRunsWhenReleased) {
    AppFixture f;
    f.newProject();
    saveNew(f, "narrow.kgd");
    for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "closed before the release" : "still open");
        AppFixture g;
        fs::copy_file(f.path("narrow.kgd"), g.path("narrow.kgd"));
        g.printer.offsetX = 600; // one inch unprintable on the left
        g.app.session().holdMarginChecks();
        g.start("\"" + g.path("narrow.kgd") + "\"");
        ASSERT_TRUE(g.s.projectOpen());
        EXPECT_EQ(g.printer.setUps, 0);
        if (closedFirst) {
            g.app.session().mnuFileClose_Click();
            ASSERT_FALSE(g.s.projectOpen());
        } else {
            g.prompter.expectMessage(
                "The Left-Right margin setting of your Project is outside your Default Printer "
                "margins.\r\n\r\n"
                "The above margin error(s) will cause unpredicable results when printing.\r\n"
                "To correct this error change the appropriate margin(s).",
                "Margin Error", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Critical);
        }
        g.app.session().releaseMarginChecks();
        EXPECT_EQ(g.printer.setUps, closedFirst ? 0 : 1);
        // A second release has nothing waiting.
        g.app.session().releaseMarginChecks();
        EXPECT_EQ(g.printer.setUps, closedFirst ? 0 : 1);
    }
}

} // namespace
} // namespace tess::test
