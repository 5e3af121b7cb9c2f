// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that saves on the user's behalf before dropping the project
// stops when that save wrote nothing, and leaves the project as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/ChangeTracker.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The commands that ask "save first?" and then drop the project.
struct Caller {
    const char* name;
    bool closeQuestion; // "Do you wish to Save changes?" rather than the New/Open one
    // Runs the command; false when the command itself says the program must
    // end (Exit) or the window may close (close box).
    bool (*run)(AppFixture& f);
};

const Caller kCallers[] = {
    {"New", false,
     [](AppFixture& f) {
         f.app.session().mnuFileNew_Click();
         return true;
     }},
    {"Open", false,
     [](AppFixture& f) {
         f.app.session().mnuFileOpen_Click();
         return true;
     }},
    {"recent list", false,
     [](AppFixture& f) {
         f.app.session().openFromRecentList(f.path("other.kgd"));
         return true;
     }},
    {"Close", true,
     [](AppFixture& f) {
         f.app.session().fileCloseCommand();
         return true;
     }},
    {"Exit", true, [](AppFixture& f) { return !f.app.session().exitProgram(); }},
    {"close box", true, [](AppFixture& f) { return !f.app.session().queryUnload(); }},
};

enum class Way { DeclinedReplace, CancelledDialog, FailedWriteSaveAs, FailedWriteSave };

struct WayCase {
    const char* name;
    Way way;
};

const WayCase kWays[] = {
    {"declined replace", Way::DeclinedReplace},
    {"cancelled Save As dialog", Way::CancelledDialog},
    {"failed write in Save As", Way::FailedWriteSaveAs},
    {"failed write in Save", Way::FailedWriteSave},
};

TEST(SaveOnBehalf, NothingWrittenKeepsTheProjectOpenChangedAndPainted) {
    for (const Caller& caller : kCallers)
        for (const WayCase& w : kWays) {
            SCOPED_TRACE(std::string(caller.name) + " / " + w.name);
            AppFixture f;
            f.newProject();
            write(f.path("other.kgd"), "a file on the recent list");
            write(f.path("taken.kgd"), "someone else's chart");
            write(f.path("grid1.kgd"), "another chart called grid1");
            if (w.way == Way::FailedWriteSave) {
                f.prompter.expectSaveFile(f.path("mine.kgd"));
                f.app.session().mnuFileSaveAs_Click();
                ASSERT_EQ(f.s.saveState, "");
                // The temporary file beside the target cannot be made.
                fs::create_directories(f.path("mine.kgd.saving") + "/inner");
            }
            f.paint(3, 3, "255");
            const std::string name = f.s.fileName, folder = f.s.fileFolder;
            const std::string mineBefore = contents(f.path("mine.kgd"));

            if (caller.closeQuestion)
                f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Yes,
                                         MsgButtons::YesNoCancel);
            else
                f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?",
                                         "Open New Project", MsgAnswer::Yes, MsgButtons::YesNoCancel);
            switch (w.way) {
            case Way::DeclinedReplace:
                f.prompter.expectSaveFile(f.path("taken.kgd"));
                f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" +
                                             f.path("taken.kgd") + "]",
                                         "Save", MsgAnswer::No, MsgButtons::YesNo);
                break;
            case Way::CancelledDialog:
                f.prompter.expectSaveFile("");
                break;
            case Way::FailedWriteSaveAs:
                fs::create_directories(f.path("fail.kgd.saving") + "/inner");
                f.prompter.expectSaveFile(f.path("fail.kgd"));
                f.prompter.expectAnyMessage("Process Error:\n75   Path/File access error",
                                            "modMain [saveProject]");
                break;
            case Way::FailedWriteSave:
                f.prompter.expectAnyMessage("Process Error:\n75   Path/File access error",
                                            "modMain [saveProject]");
                break;
            }
            EXPECT_TRUE(caller.run(f));

            ASSERT_TRUE(f.s.projectOpen());
            ASSERT_NE(f.app.sheets().frmGrid(), nullptr);
            EXPECT_TRUE(has_change(f.s, *f.app.sheets().frmGrid()));
            EXPECT_EQ(f.s.chart.cells(3, 3).color, "255");
            EXPECT_EQ(f.s.fileName, name);
            EXPECT_EQ(f.s.fileFolder, folder);
            EXPECT_FALSE(f.s.main.splashVisible);
            EXPECT_NE(f.s.saveState, "abort");
            // Nothing was written anywhere.
            EXPECT_EQ(contents(f.path("taken.kgd")), "someone else's chart");
            EXPECT_EQ(contents(f.path("mine.kgd")), mineBefore);
            EXPECT_FALSE(fs::exists(f.path("fail.kgd")));
            ASSERT_TRUE(f.prompter.done());

            if (w.way != Way::FailedWriteSave) {
                // A never-saved chart still asks for a name at the next Save,
                // so grid1.kgd in the documents folder is not written over.
                EXPECT_EQ(f.s.saveState, "new");
                f.prompter.expectSaveFile("");
                f.app.session().mnuFileSave_Click();
                EXPECT_EQ(contents(f.path("grid1.kgd")), "another chart called grid1");
            }
        }
}

TEST(SaveOnBehalf, AnsweringYesAndSavingStillDropsTheProject) {
    // The other side of the table: a save that wrote lets the command go on.
    AppFixture f;
    f.newProject();
    f.paint(3, 3, "255");
    f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Yes,
                             MsgButtons::YesNoCancel);
    f.prompter.expectSaveFile(f.path("kept.kgd"));
    f.app.session().fileCloseCommand();
    EXPECT_FALSE(f.s.projectOpen());
    EXPECT_TRUE(fs::exists(f.path("kept.kgd")));

    f.prompter.expectOpenFile(f.path("kept.kgd"));
    f.app.session().mnuFileOpen_Click();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.chart.cells(3, 3).color, "255");
    f.paint(4, 4, "255");
    f.prompter.expectMessage("Do you wish to SAVE Current Project before Opening New?", "Open New Project",
                             MsgAnswer::Yes, MsgButtons::YesNoCancel);
    f.app.session().mnuFileNew_Click(); // Save writes kept.kgd in place, then New goes on
    EXPECT_EQ(f.s.fileName, "grid1.kgd");
    EXPECT_EQ(f.s.chart.cells(4, 4).color, "");
}

TEST(SaveOnBehalf, CancelledSaveAsFromTheMenuDoesNotLetSaveWriteOverAFile) {
    // File > Save As cancelled on a never-saved chart, then File > Save: the
    // name is asked for again rather than writing over grid1.kgd.
    AppFixture f;
    f.newProject();
    write(f.path("grid1.kgd"), "another chart called grid1");
    f.prompter.expectSaveFile("");
    f.app.session().mnuFileSaveAs_Click();
    f.prompter.expectSaveFile(f.path("grid1.kgd"));
    f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + f.path("grid1.kgd") +
                                 "]",
                             "Save", MsgAnswer::No, MsgButtons::YesNo);
    f.app.session().mnuFileSave_Click();
    EXPECT_EQ(contents(f.path("grid1.kgd")), "another chart called grid1");
}

} // namespace
} // namespace tess::test
