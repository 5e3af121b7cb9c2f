// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"

namespace tess::test {
namespace {

TEST(Startup, ShowsTheSplashAndCreatesTheDataFolder) {
    AppFixture f;
    f.settings.set("recentFiles", "2", "/x/old.kgd");
    f.start();
    EXPECT_TRUE(f.s.main.splashVisible);
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_FALSE(f.s.main.panelsVisible);
    EXPECT_FALSE(f.s.main.projectMenusVisible);
    EXPECT_EQ(f.s.dataFolder, f.platform.appData + "/tessarineData");
    EXPECT_TRUE(f.platform.folderExists(f.s.dataFolder));
    EXPECT_EQ(f.s.documentsFolder, f.platform.docs);
    EXPECT_EQ(f.s.chart.paletteColors.size(), 19u);
    EXPECT_EQ(f.s.chart.paletteSymbols.size(), 25u);
    EXPECT_TRUE(f.app.session().recentMenuChanged());
    EXPECT_EQ(f.s.recentFiles[1], "/x/old.kgd");
}

TEST(Startup, StoredDocumentsFolderWins) {
    AppFixture f;
    f.settings.set("paths", "mydocuments", "/srv/patterns");
    f.start();
    EXPECT_EQ(f.s.documentsFolder, "/srv/patterns");
}

TEST(Startup, ReadOnlyCommandLineFileIsRefused) {
    AppFixture f;
    const std::string file = f.path("my charts/vest.kgd");
    f.platform.readOnly.insert(file);
    f.prompter.expectMessage("Can't open, read only property is set.", "Open", MsgAnswer::Ok, MsgButtons::Ok,
                             MsgIcon::Exclamation);
    f.start("  \"" + file + "\"  ");
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_EQ(f.s.fileFolder, "");
}

TEST(Startup, MissingCommandLineFileLeavesNoProject) {
    AppFixture f;
    f.prompter.expectAnyMessage("Process Error:\n53   File not found", "modMain [openProject]");
    f.prompter.expectMessage("Corrupt or Missing Project file.", "Open Project", MsgAnswer::Ok,
                             MsgButtons::Ok, MsgIcon::Exclamation);
    f.start(f.path("nothing-here.kgd"));
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_TRUE(f.s.main.splashVisible);
    // A refused start does not touch the stored defaults.
    EXPECT_FALSE(f.settings.has("defaults", "designer"));
}

TEST(Startup, UnusableDataFolderReportsAndResets) {
    AppFixture f;
    f.platform.appData = (f.root / "no" / "such" / "parent").string();
    f.prompter.expectAnyMessage("Process Error:\n75   Path/File access error", "MDIForm1 [MDIForm_Load]");
    f.start();
    EXPECT_FALSE(f.s.projectOpen());
}

TEST(Startup, AfterAFailedStartNewPaintsAndSavesAFileThatOpens) {
    AppFixture f;
    // A file where the data folder should be: the folder cannot be made.
    std::ofstream(f.platform.appData + "/tessarineData") << "in the way";
    f.prompter.expectAnyMessage("Process Error:\n75   Path/File access error", "MDIForm1 [MDIForm_Load]");
    f.start();
    EXPECT_EQ(f.s.chart.paletteColors.size(), 19u);
    EXPECT_EQ(f.s.chart.paletteSymbols.size(), 25u);

    f.app.session().mnuFileNew_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.penColor, "0"); // palette entry 0, black
    f.app.tools().chkPen_Click(true);
    GridSheet& sheet = *f.app.sheets().frmGrid();
    const GridCell& cell = f.s.chart.cells(2, 2);
    sheet.mouseDown(SheetWindow::LeftButton, cell.left + 10, cell.top + 10);
    sheet.mouseUp(SheetWindow::LeftButton, cell.left + 10, cell.top + 10);
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "0");
    f.prompter.expectSaveFile(f.path("after.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    f.app.session().fileCloseCommand();

    f.prompter.expectOpenFile(f.path("after.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.chart.cells(2, 2).color, "0");
}

TEST(Startup, PaletteOfTheWrongSizeIsNeverWritten) {
    const struct {
        const char* what;
        void (*spoil)(AppState&);
    } cases[] = {
        {"no colours", [](AppState& s) { s.chart.paletteColors.clear(); }},
        {"a symbol too many", [](AppState& s) { s.chart.paletteSymbols.emplace_back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture f;
        f.newProject();
        f.paint(2, 2, "255");
        c.spoil(f.s);
        f.prompter.expectSaveFile(f.path("bad.kgd"));
        f.prompter.expectAnyMessage("Process Error:\n9   Subscript out of range", "modMain [saveProject]");
        f.app.session().mnuFileSaveAs_Click();
        EXPECT_FALSE(std::filesystem::exists(f.path("bad.kgd")));
        EXPECT_EQ(f.s.fileName, "grid1.kgd");
        EXPECT_TRUE(f.s.projectOpen());
    }
}

TEST(Shutdown, ClosingWithTheSplashEndsAtOnce) {
    AppFixture f;
    f.start();
    EXPECT_TRUE(f.app.session().queryUnload());
    EXPECT_TRUE(f.app.session().exitProgram());
}

TEST(Shutdown, CloseBoxWithAProjectOnlyClosesIt) {
    AppFixture f;
    f.newProject();
    EXPECT_FALSE(f.app.session().queryUnload());
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_TRUE(f.s.main.splashVisible);
    EXPECT_TRUE(f.app.session().queryUnload());
}

TEST(Shutdown, CancellingTheSaveQuestionKeepsTheProgramAndProject) {
    AppFixture f;
    f.newProject();
    f.paint(2, 2, "255");
    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                             MsgButtons::YesNoCancel);
    EXPECT_FALSE(f.app.session().queryUnload());
    EXPECT_TRUE(f.s.projectOpen());
    // A cancelled close leaves a never-saved project asking for a name at the next Save.
    EXPECT_EQ(f.s.saveState, "new");

    // A cancelled Exit puts back "new" only when that was the state before it.
    f.s.saveState = "new";
    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                             MsgButtons::YesNoCancel);
    EXPECT_FALSE(f.app.session().exitProgram());
    EXPECT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.saveState, "new");
    f.s.saveState = "";
    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                             MsgButtons::YesNoCancel);
    EXPECT_FALSE(f.app.session().exitProgram());
    EXPECT_EQ(f.s.saveState, "");

    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::No, MsgButtons::YesNoCancel);
    EXPECT_TRUE(f.app.session().exitProgram());
}

} // namespace
} // namespace tess::test
