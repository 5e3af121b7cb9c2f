// SPDX-License-Identifier: GPL-3.0-or-later
// What a user or a hostile file can throw at opening and saving: each case
// ends in the documented message, with nothing lost.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AppFixture.h"
#include "app/ChangeTracker.h"
#include "codec/ProjectFile.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

const char* const kCorrupt = "Corrupt or Missing Project file.";
const char* const kNotKept = "Some characters could not be kept in the project file and were saved as \"?\".";

struct Message {
    std::string text, title;
};

struct Case {
    const char* what;
    // true: a chart saved as chart.kgd is open with an unsaved change.
    bool projectOpen;
    // The files and the faults.
    std::function<void(AppFixture&)> arrange;
    // The answer of the command's file dialog, if it has one.
    std::function<void(AppFixture&)> dialog;
    std::function<void(AppFixture&)> act;
    std::vector<Message> messages;
    std::function<void(AppFixture&)> nothingLost;
};

// The file dialog answering with the named file.
std::function<void(AppFixture&)> opening(const std::string& name) {
    return [=](AppFixture& f) { f.prompter.expectOpenFile(f.path(name)); };
}
void fileOpen(AppFixture& f) {
    f.app.session().mnuFileOpen_Click();
}
void fileSave(AppFixture& f) {
    f.app.session().mnuFileSave_Click();
}

// Opening left the program as it was: no project, the splash, the file as it lay.
std::function<void(AppFixture&)> refusedOpen(const std::string& name,
                                             std::function<void(const fs::path&)> same) {
    return [=](AppFixture& f) {
        EXPECT_FALSE(f.s.projectOpen());
        EXPECT_TRUE(f.s.main.splashVisible);
        EXPECT_EQ(f.s.recentFiles[0], "");
        same(f.path(name));
    };
}

// The chart is still open and changed, and the file on disk is the one saved before.
std::function<void(AppFixture&)> keptChart(std::function<void(AppFixture&)> more = nullptr) {
    return [=](AppFixture& f) {
        EXPECT_TRUE(f.s.projectOpen());
        EXPECT_EQ(f.s.fileName, "chart.kgd");
        EXPECT_EQ(f.s.chart.cells(2, 2).color, "255");
        EXPECT_TRUE(has_change(f.s, *f.app.sheets().activeSheet()));
        const Bytes onDisk = fileBytes(f.path("chart.kgd"));
        const ProjectFileData d = decodeProjectFile(onDisk.data(), onDisk.size());
        EXPECT_EQ(d.cells(2, 2).color, "");
        for (const auto& e : fs::recursive_directory_iterator(f.platform.docs))
            EXPECT_NE(e.path().extension(), ".saving") << e.path(); // no temporary file left
        if (more)
            more(f);
    };
}

TEST(BadInput, EachCaseEndsInItsMessageWithNothingLost) {
    const Case cases[] = {
        {"a .kgd of 0 bytes",
         false,
         [](AppFixture& f) { std::ofstream(f.path("empty.kgd")); },
         opening("empty.kgd"),
         fileOpen,
         {{"Process Error:\n62   Input past end of file", "modMain [openProject]"},
          {kCorrupt, "Open Project"}},
         refusedOpen("empty.kgd", [](const fs::path& p) { EXPECT_EQ(fs::file_size(p), 0u); })},

        {"a sparse file of a gigabyte",
         false,
         [](AppFixture& f) {
             std::ofstream(f.path("huge.kgd"));
             fs::resize_file(f.path("huge.kgd"), 1ull << 30);
         },
         opening("huge.kgd"),
         fileOpen,
         // Refused by its size, before a byte of it is read.
         {{"Process Error:\n75   File too large for a project", "modMain [openProject]"},
          {kCorrupt, "Open Project"}},
         refusedOpen("huge.kgd", [](const fs::path& p) { EXPECT_EQ(fs::file_size(p), 1ull << 30); })},

        {"a folder named x.kgd",
         false,
         [](AppFixture& f) { fs::create_directory(f.path("x.kgd")); },
         opening("x.kgd"),
         fileOpen,
         {{"Process Error:\n75   Path/File access error", "modMain [openProject]"},
          {kCorrupt, "Open Project"}},
         refusedOpen("x.kgd", [](const fs::path& p) { EXPECT_TRUE(fs::is_directory(p)); })},

        {"a file gone between the dialog and the read",
         false,
         [](AppFixture& f) {
             std::ofstream(f.path("gone.kgd")) << "soon gone";
             fs::remove(f.path("gone.kgd"));
         },
         opening("gone.kgd"),
         fileOpen,
         {{"Process Error:\n53   File not found", "modMain [openProject]"}, {kCorrupt, "Open Project"}},
         refusedOpen("gone.kgd", [](const fs::path& p) { EXPECT_FALSE(fs::exists(p)); })},

        {"a full disk on Save",
         true,
         [](AppFixture& f) { f.platform.disk.spaceLeft = 2000; },
         nullptr,
         fileSave,
         {{"Process Error:\n61   Disk full", "modMain [saveProject]"}},
         keptChart()},

        {"a read-only folder on Save As",
         true,
         [](AppFixture& f) {
             fs::create_directory(f.path("locked"));
             f.platform.disk.readOnlyFolders.insert(f.path("locked"));
         },
         [](AppFixture& f) { f.prompter.expectSaveFile(f.path("locked/copy.kgd")); },
         [](AppFixture& f) { f.app.session().mnuFileSaveAs_Click(); },
         {{"Process Error:\n70   Permission denied", "modMain [saveProject]"}},
         keptChart([](AppFixture& f) {
             EXPECT_TRUE(fs::is_empty(f.path("locked")));
             EXPECT_EQ(f.s.fileFolder, f.platform.docs); // the name it has a file under
         })},

        {"a read-only file on Save",
         true,
         [](AppFixture& f) { f.platform.readOnly.insert(f.path("chart.kgd")); },
         nullptr,
         fileSave,
         {{"Process Error:\n70   Permission denied", "modMain [saveProject]"}},
         keptChart()},

        {"texts outside Windows-1252",
         true,
         [](AppFixture& f) {
             f.s.chart.projectInfo.projectName = "\xCE\xA9mega caf\xC3\xA9";      // Omega, e acute
             f.s.chart.projectInfo.description = "\xE2\x98\x83 and \xE2\x98\x83"; // two snowmen
             f.s.chart.paletteColors[3].description = "\xE9\x9B\xAA";             // a CJK character
         },
         nullptr,
         fileSave,
         // One message for the whole save, however many texts lost characters.
         {{kNotKept, "Save"}},
         [](AppFixture& f) {
             EXPECT_TRUE(f.s.projectOpen());
             EXPECT_FALSE(has_change(f.s, *f.app.sheets().activeSheet()));
             const Bytes onDisk = fileBytes(f.path("chart.kgd"));
             const ProjectFileData d = decodeProjectFile(onDisk.data(), onDisk.size());
             EXPECT_EQ(d.info.projectName, "?mega caf\xC3\xA9");
             EXPECT_EQ(d.info.description, "? and ?");
             EXPECT_EQ(d.paletteColors[3].description, "?");
             EXPECT_EQ(d.cells(2, 2).color, "255");
             // The open chart keeps what the user typed.
             EXPECT_EQ(f.s.chart.projectInfo.projectName, "\xCE\xA9mega caf\xC3\xA9");
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture f;
        if (c.projectOpen) {
            f.newProject();
            f.prompter.expectSaveFile(f.path("chart.kgd"));
            f.app.session().mnuFileSaveAs_Click();
            f.paint(2, 2, "255");
        } else {
            f.start();
        }
        c.arrange(f);
        if (c.dialog)
            c.dialog(f);
        for (const Message& m : c.messages)
            f.prompter.expectAnyMessage(m.text, m.title);
        const size_t before = f.prompter.shown().size();
        c.act(f);
        // Exactly the messages listed, each once (the prompter checks text and order).
        size_t shown = 0;
        for (size_t k = before; k < f.prompter.shown().size(); ++k)
            shown += f.prompter.shown()[k].kind == "message";
        EXPECT_EQ(shown, c.messages.size());
        EXPECT_TRUE(f.prompter.done());
        c.nothingLost(f);
    }
}

// A second save of the same texts tells the user again: once per save.
TEST(BadInput, CharactersThatCannotBeKeptAreToldOncePerSave) {
    AppFixture f;
    f.newProject();
    f.s.chart.projectInfo.designer = "\xE2\x98\x83";
    f.prompter.expectSaveFile(f.path("snow.kgd"));
    f.prompter.expectMessage(kNotKept, "Save", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.app.session().mnuFileSaveAs_Click();
    f.prompter.expectMessage(kNotKept, "Save", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
    f.app.session().mnuFileSave_Click();
    EXPECT_TRUE(f.prompter.done());
    // The recovery copy is written without a word.
    f.app.recovery().setRecoveryInterval(std::chrono::seconds(0));
    f.paint(1, 1, "0");
    f.app.recovery().noteChartChanged();
    f.app.recovery().recoveryTick();
    EXPECT_TRUE(fs::exists(f.app.recovery().recoveryStore().copyPath()));
}

} // namespace
} // namespace tess::test
