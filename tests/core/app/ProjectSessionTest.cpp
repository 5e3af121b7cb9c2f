// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "AppFixture.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

// Save, Save As and Close tell their caller what happened; the callers (Exit,
// the close box, the save question before New and Open) act on that alone, so
// the answer must agree with the save state the user sees and with the disk.
TEST(ProjectSession, SaveAndCloseReportWhatHappened) {
    struct Case {
        const char* name;
        bool savedFirst; // the chart was saved as a.kgd before the change
        std::function<void(AppFixture&)> script;
        std::function<int(AppFixture&)> run; // 1 wrote / closed, 0 not, 2 cancelled
        int result;
        const char* saveState;
        bool open;
    };
    auto save = [](AppFixture& f) { return f.app.session().mnuFileSave_Click() ? 1 : 0; };
    auto saveAs = [](AppFixture& f) { return f.app.session().mnuFileSaveAs_Click() ? 1 : 0; };
    auto close = [](AppFixture& f) {
        const CloseResult r = f.app.session().mnuFileClose_Click();
        return r == CloseResult::Closed ? 1 : r == CloseResult::NotSaved ? 0 : 2;
    };
    const Case cases[] = {
        {"Save As, name dialog cancelled", false, [](AppFixture& f) { f.prompter.expectSaveFile(""); },
         saveAs, 0, "abort", true},
        {"Save As, existing file kept", true,
         [](AppFixture& f) {
             f.prompter.expectSaveFile(f.path("a.kgd"));
             f.prompter.expectAnyMessage("File Name already exists...do you wish to replace?\n[" +
                                             f.path("a.kgd") + "]",
                                         "Save", MsgAnswer::No);
         },
         saveAs, 0, "", true},
        {"Save As, written", false, [](AppFixture& f) { f.prompter.expectSaveFile(f.path("b.kgd")); }, saveAs,
         1, "", true},
        {"Save, write fails", true,
         [](AppFixture& f) {
             fs::create_directories(f.path("a.kgd.saving") + "/inner");
             f.prompter.expectAnyMessage("Process Error:\n75   Path/File access error",
                                         "modMain [saveProject]");
         },
         save, 0, "abort", true},
        {"Save of a never-saved chart asks for a name, written", false,
         [](AppFixture& f) { f.prompter.expectSaveFile(f.path("c.kgd")); }, save, 1, "", true},
        {"Close, cancelled", true,
         [](AppFixture& f) {
             f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel);
         },
         close, 2, "abort", true},
        {"Close, save asked for but its name dialog cancelled", false,
         [](AppFixture& f) {
             f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::Yes);
             f.prompter.expectSaveFile("");
         },
         close, 0, "new", true},
        {"Close, changes dropped", true,
         [](AppFixture& f) {
             f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::No);
         },
         close, 1, "", false},
        {"Close, saved first", true,
         [](AppFixture& f) {
             f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::Yes);
         },
         close, 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        f.newProject();
        if (c.savedFirst) {
            f.prompter.expectSaveFile(f.path("a.kgd"));
            ASSERT_TRUE(f.app.session().mnuFileSaveAs_Click());
        }
        f.paint(2, 3, "255");
        c.script(f);
        EXPECT_EQ(c.run(f), c.result);
        EXPECT_EQ(f.s.saveState, c.saveState);
        EXPECT_EQ(f.s.projectOpen(), c.open);
    }
}

} // namespace
} // namespace tess::test
