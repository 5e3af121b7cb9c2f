// SPDX-License-Identifier: GPL-3.0-or-later
// Project properties, the default data folder and the help command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/ChangeTracker.h"
#include "app/DataFolder.h"
#include "app/Help.h"
#include "app/ProjectProperties.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

TEST(ProjectProperties, OkRefreshesTheHeaderOfEitherSheetAndIsAChange) {
    for (const char* gridType : {"s", "b"}) {
        SCOPED_TRACE(gridType);
        AppFixture f;
        f.settings.set("defaults", "gridtype", gridType);
        f.newProject();
        SheetWindow* sheet = f.app.sheets().activeSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->surface().windowName(), gridType[0] == 'b' ? "frmGridBrick" : "frmGrid");

        const ProjectTexts shown = projectProperties(f.s);
        EXPECT_EQ(shown.projectName, "Project1");
        EXPECT_EQ(shown.designer, "");
        EXPECT_EQ(shown.description, "");

        applyProjectProperties(f.app, "Aran vest", "Mary Brown", "Front\r\nand back");
        EXPECT_EQ(f.s.chart.projectInfo.projectName, "Aran vest");
        EXPECT_EQ(f.s.chart.projectInfo.designer, "Mary Brown");
        EXPECT_EQ(f.s.chart.projectInfo.description, "Front\r\nand back");
        EXPECT_EQ(sheet->header().caption, "Project Name:  [Aran vest]       ...FileName:  [grid1.kgd]");
        EXPECT_EQ(sheet->header().lblDesigner.text, "Mary Brown");
        EXPECT_EQ(sheet->header().lblDescription.text, "Front and back");
        EXPECT_TRUE(has_change(f.s, *sheet));

        // The designer becomes the default for the next chart at Close.
        f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::No);
        f.app.session().mnuFileClose_Click();
        EXPECT_EQ(f.settings.get("defaults", "designer", "?"), "Mary Brown");
    }
}

TEST(ProjectProperties, UnchangedTextsLeaveTheProjectUnchanged) {
    AppFixture f;
    f.newProject();
    const ProjectTexts t = projectProperties(f.s);
    applyProjectProperties(f.app, t.projectName, t.designer, t.description);
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().activeSheet()));
    f.app.session().mnuFileClose_Click(); // no save question
    EXPECT_FALSE(f.s.projectOpen());
}

TEST(DataFolder, DialogLeavesSelectModeAndShowsTheDocumentsFolder) {
    AppFixture f;
    f.newProject();
    f.app.tools().chkSelect_Click(true);
    ASSERT_EQ(f.s.toolMode, ToolMode::Select);
    EXPECT_EQ(openDataFolderDialog(f.app), f.platform.docs);
    EXPECT_FALSE(f.s.main.chkSelect.checked);
    EXPECT_EQ(f.s.toolMode, ToolMode::None);
}

TEST(DataFolder, ChangeStartsAtTheShownFolderAndCancelKeepsIt) {
    AppFixture f;
    f.prompter.expectFolder("");
    EXPECT_EQ(browseDataFolder(f.prompter, "/home/mary/Charts"), "/home/mary/Charts");
    f.prompter.expectFolder("/home/mary/Beads");
    EXPECT_EQ(browseDataFolder(f.prompter, "/home/mary/Charts"), "/home/mary/Beads");
    ASSERT_EQ(f.prompter.shown().size(), 2u);
    for (const PromptRecord& r : f.prompter.shown()) {
        EXPECT_EQ(r.kind, "folder");
        EXPECT_EQ(r.title, "Browse Directories");
        EXPECT_EQ(r.text, "/home/mary/Charts"); // where the chooser starts
    }
}

TEST(DataFolder, OkStoresTheFolderAndTheNextSaveLooksThere) {
    AppFixture f;
    f.newProject();
    f.prompter.expectSaveFile(f.path("vest.kgd"));
    f.app.session().mnuFileSaveAs_Click();
    ASSERT_EQ(f.s.saveState, "");

    const fs::path other = f.root / "beads";
    fs::create_directories(other);
    applyDataFolder(f.app, other.string());
    EXPECT_EQ(f.s.documentsFolder, other.string());
    EXPECT_EQ(f.s.fileFolder, other.string());
    EXPECT_EQ(f.settings.get("paths", "mydocuments", "?"), other.string());

    // vest.kgd is not in the new folder: Save becomes Save As, starting there.
    f.prompter.expectSaveFile("");
    f.app.session().mnuFileSave_Click();
    ASSERT_EQ(f.prompter.fileRequests().size(), 2u);
    EXPECT_EQ(f.prompter.fileRequests()[1].title, "Save As");
    EXPECT_EQ(f.prompter.fileRequests()[1].initialFolder, other.string());
    EXPECT_EQ(f.prompter.fileRequests()[1].initialName, "vest.kgd");

    // A program started later reads the stored folder.
    AppFixture g;
    g.settings.set("paths", "mydocuments", other.string());
    g.start();
    EXPECT_EQ(g.s.documentsFolder, other.string());
}

void writeGuide(const std::string& folder) {
    fs::create_directories(folder);
    std::ofstream(folder + "/index.html") << "<html></html>";
}

TEST(Help, OpensTheFirstGuideFoundOrSaysWhereItLooked) {
    struct Case {
        const char* name;
        bool installed, beside, canOpen;
        const char* opened; // "shared", "program" or ""
    };
    const Case cases[] = {
        {"installed guide", true, true, true, "shared"},
        {"build tree guide", false, true, true, "program"},
        {"no guide", false, false, true, ""},
        {"no viewer", true, false, false, "shared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        const std::string shared = f.platform.sharedData + "/help/", beside = f.platform.program + "/help/";
        if (c.installed)
            writeGuide(shared);
        if (c.beside)
            writeGuide(beside);
        f.platform.canOpenDocuments = c.canOpen;
        const std::string opened = std::string(c.opened) == "shared"    ? shared + "index.html"
                                   : std::string(c.opened) == "program" ? beside + "index.html"
                                                                        : "";
        if (opened.empty())
            f.prompter.expectMessage("Help file not found in:\n\n" + shared + "\n" + beside, "Tessarine",
                                     MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::None);
        else if (!c.canOpen)
            f.prompter.expectMessage("Help File Error:\n75   No program could show " + opened,
                                     "MDIForm1 [mnuHelpOpenHelp_Click]", MsgAnswer::Ok, MsgButtons::Ok,
                                     MsgIcon::Exclamation);
        openHelp(f.platform, f.prompter);
        if (opened.empty())
            EXPECT_TRUE(f.platform.opened.empty());
        else
            EXPECT_EQ(f.platform.opened, std::vector<std::string>{opened});
        EXPECT_TRUE(f.prompter.done());
    }
}

TEST(Help, FoldersAreNamedOnceWithTheirHelpSubfolder) {
    AppFixture f;
    f.platform.sharedData = f.platform.program; // a program run from its own data folder
    EXPECT_EQ(helpFolders(f.platform), std::vector<std::string>{f.platform.program + "/help/"});
    f.platform.sharedData = "";
    f.platform.program = "/opt/tessarine/";
    EXPECT_EQ(helpFolders(f.platform), std::vector<std::string>{"/opt/tessarine/help/"});
}

} // namespace
} // namespace tess::test
