// SPDX-License-Identifier: GPL-3.0-or-later
// The window caption, where the file dialogs open, and the guide without a
// desktop viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/DesktopConventions.h"
#include "app/Help.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

const std::string kDash = "\xE2\x80\x94";

std::string caption(AppFixture& f) {
    return windowCaption(f.s, f.app.sheets().activeSheet());
}

TEST(WindowCaption, FileNameAndUnsavedMarkFromTheChangeTracker) {
    AppFixture f;
    f.start();
    EXPECT_EQ(caption(f), "Tessarine");

    f.app.session().mnuFileNew_Click();
    EXPECT_EQ(caption(f), "grid1.kgd " + kDash + " Tessarine") << "a new chart has nothing to save yet";
    f.paint(2, 2, "255");
    EXPECT_EQ(caption(f), "grid1.kgd* " + kDash + " Tessarine");

    f.prompter.expectSaveFile(f.path("scarf.kgd"));
    ASSERT_TRUE(f.app.session().mnuFileSaveAs_Click());
    EXPECT_EQ(caption(f), "scarf.kgd " + kDash + " Tessarine");
    // Putting the cell back as it was saved leaves nothing to save.
    f.paint(2, 2, "");
    EXPECT_EQ(caption(f), "scarf.kgd* " + kDash + " Tessarine");
    f.paint(2, 2, "255");
    EXPECT_EQ(caption(f), "scarf.kgd " + kDash + " Tessarine");

    f.app.session().mnuFileClose_Click();
    EXPECT_EQ(caption(f), "Tessarine");
    EXPECT_TRUE(f.prompter.done());
}

TEST(FileDialogFolder, ChartFolderElseDocumentsElseHome) {
    struct Case {
        const char* name;
        bool project, chartFolderThere, documentsThere;
        const char* expected; // "chart", "docs" or "home"
    };
    const Case cases[] = {
        {"open chart in its folder", true, true, true, "chart"},
        {"the chart's folder was removed", true, false, true, "docs"},
        {"no chart", false, true, true, "docs"},
        {"no documents folder", false, true, false, "home"},
        {"neither folder", true, false, false, "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.start();
        const std::string chart = (f.root / "charts").string();
        if (c.chartFolderThere)
            fs::create_directories(chart);
        if (!c.documentsThere)
            fs::remove_all(f.platform.docs);
        if (c.project) {
            f.s.fileName = "a.kgd";
            f.s.fileFolder = chart;
        }
        const std::string expected = std::string(c.expected) == "chart"  ? chart
                                     : std::string(c.expected) == "docs" ? f.s.documentsFolder
                                                                         : f.platform.home;
        EXPECT_EQ(fileDialogFolder(f.s, f.platform), expected);
        f.s.fileName.clear();
    }
}

TEST(FileDialogFolder, OpenStartsWhereTheChartIsWithNoNameTyped) {
    AppFixture f;
    f.newProject();
    const fs::path other = f.root / "elsewhere";
    fs::create_directories(other);
    f.prompter.expectSaveFile((other / "mitten.kgd").string());
    ASSERT_TRUE(f.app.session().mnuFileSaveAs_Click());

    // Open starts in the open chart's folder; cancelled, it leaves the chart open.
    f.prompter.expectOpenFile("");
    f.app.session().mnuFileOpen_Click();
    ASSERT_EQ(f.prompter.fileRequests().size(), 2u);
    EXPECT_EQ(f.prompter.fileRequests()[1].title, "Open");
    EXPECT_EQ(f.prompter.fileRequests()[1].initialFolder, other.string());
    EXPECT_EQ(f.prompter.fileRequests()[1].initialName, "");

    // Without a chart and without a documents folder: home, still no name.
    ASSERT_TRUE(f.s.projectOpen());
    ASSERT_EQ(f.app.session().mnuFileClose_Click(), CloseResult::Closed);
    fs::remove_all(f.platform.docs);
    f.prompter.expectOpenFile("");
    f.app.session().mnuFileOpen_Click();
    ASSERT_EQ(f.prompter.fileRequests().size(), 3u);
    EXPECT_EQ(f.prompter.fileRequests()[2].initialFolder, f.platform.home);
    EXPECT_EQ(f.prompter.fileRequests()[2].initialName, "");

    // Save As of a new chart whose documents folder is gone starts at home too.
    f.s.documentsFolder = f.platform.docs;
    f.app.session().mnuFileNew_Click();
    f.prompter.expectSaveFile("");
    f.app.session().mnuFileSaveAs_Click();
    ASSERT_EQ(f.prompter.fileRequests().size(), 4u);
    EXPECT_EQ(f.prompter.fileRequests()[3].initialFolder, f.platform.home);
    EXPECT_EQ(f.prompter.fileRequests()[3].initialName, "grid1.kgd");
    EXPECT_TRUE(f.prompter.done());
}

TEST(Help, WithoutADesktopViewerTheGuideOpensInTheProgramsOwnWindow) {
    struct Case {
        const char* name;
        bool desktopShows, ownWindowShows;
        bool errorBox;
    };
    const Case cases[] = {
        {"the desktop shows it", true, true, false},
        {"only the own window can", false, true, false},
        {"nothing can show it", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        const std::string folder = f.platform.sharedData + "/help/";
        fs::create_directories(folder);
        std::ofstream(folder + "index.html") << "<html></html>";
        f.platform.canOpenDocuments = c.desktopShows;
        std::vector<std::string> ownWindow;
        const OwnHelpWindow show = [&](const std::string& page) {
            ownWindow.push_back(page);
            return c.ownWindowShows;
        };
        if (c.errorBox)
            f.prompter.expectMessage("Help File Error:\n75   No program could show " + folder + "index.html",
                                     "MDIForm1 [mnuHelpOpenHelp_Click]", MsgAnswer::Ok, MsgButtons::Ok,
                                     MsgIcon::Exclamation);
        openHelp(f.platform, f.prompter, show);
        // The desktop's viewer is always asked first.
        EXPECT_EQ(f.platform.opened, std::vector<std::string>{folder + "index.html"});
        EXPECT_EQ(ownWindow, c.desktopShows ? std::vector<std::string>{}
                                            : std::vector<std::string>{folder + "index.html"});
        EXPECT_TRUE(f.prompter.done());
    }
}

} // namespace
} // namespace tess::test
