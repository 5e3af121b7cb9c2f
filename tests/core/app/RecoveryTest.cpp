// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: when it is written, what removes it, what the next start
// does with it, and a real crash in a child process.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "AppFixture.h"
#include "app/ChangeTracker.h"
#include "codec/ProjectFile.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr int L = SheetWindow::LeftButton;

std::string question(const std::string& name) {
    return "Tessarine did not close normally. Recover your unsaved changes to " + name + "?";
}

Bytes fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A chart saved as chart.kgd, a clock the test moves, and a painting pen.
struct RecoveryFixture : AppFixture {
    explicit RecoveryFixture(fs::path folder) : AppFixture(std::move(folder)) { setUp(); }
    RecoveryFixture() { setUp(); }
    void setUp() {
        app.recovery().setRecoveryClock([this] { return now; });
        newProject();
        prompter.expectSaveFile(path("chart.kgd"));
        app.session().mnuFileSaveAs_Click();
        app.tools().chkPen_Click(true);
        app.pen().wellClicked(1);
    }
    SheetWindow& sheet() { return *app.sheets().activeSheet(); }
    void stroke(int row, int fromCol, int toCol) {
        sheet().mouseDown(L, cellX(row, fromCol), cellY(row, fromCol));
        sheet().mouseMove(L, cellX(row, toCol), cellY(row, toCol));
        sheet().mouseUp(L, cellX(row, toCol), cellY(row, toCol));
        app.recovery().noteChartChanged();
    }
    bool copyThere() { return fs::exists(app.recovery().recoveryStore().copyPath()); }
    Bytes copyBytes() { return fileBytes(app.recovery().recoveryStore().copyPath()); }
    Bytes projectBytes() { return encodeProjectFile(app.files().projectFileData(sheet())); }

    Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
};

TEST(RecoveryCopy, FollowsTheChangesAtMostOncePerMinuteAndNeverMidStroke) {
    RecoveryFixture f;
    const std::string copy = f.app.recovery().recoveryStore().copyPath();
    EXPECT_EQ(copy, f.s.dataFolder + "/recovery/unsaved.kgd");

    // Nothing changed since the save: no copy, whatever the clock says.
    f.app.recovery().recoveryTick();
    EXPECT_FALSE(f.copyThere());

    f.stroke(2, 1, 4);
    f.app.recovery().recoveryTick();
    ASSERT_TRUE(f.copyThere());
    EXPECT_EQ(f.copyBytes(), f.projectBytes());
    const Bytes first = f.copyBytes();

    // Within the minute a further change waits...
    f.stroke(3, 1, 4);
    f.now += std::chrono::seconds(50);
    f.app.recovery().recoveryTick();
    EXPECT_EQ(f.copyBytes(), first);
    // ...and a stroke still in progress waits too, however late it is.
    f.now += std::chrono::seconds(9); // a minute, give or take the timer's slack
    f.sheet().mouseDown(L, f.cellX(5, 1), f.cellY(5, 1));
    f.app.recovery().noteChartChanged();
    f.app.recovery().recoveryTick();
    EXPECT_EQ(f.copyBytes(), first);
    f.sheet().mouseUp(L, f.cellX(5, 1), f.cellY(5, 1));
    f.app.recovery().noteChartChanged();
    f.app.recovery().recoveryTick();
    EXPECT_EQ(f.copyBytes(), f.projectBytes());
    EXPECT_NE(f.copyBytes(), first);

    // Without a new change nothing is rewritten.
    const auto written = fs::last_write_time(copy);
    f.now += std::chrono::minutes(5);
    f.app.recovery().recoveryTick();
    EXPECT_EQ(fs::last_write_time(copy), written);

    // Changed back to the saved cells: nothing left to recover, the copy goes.
    f.s.chart.cells = f.s.snapshot.cells;
    f.app.recovery().noteChartChanged();
    f.app.recovery().recoveryTick();
    EXPECT_FALSE(f.copyThere());
}

TEST(RecoveryCopy, CompletedSaveCloseAndExitRemoveIt) {
    struct Case {
        const char* what;
        std::function<void(RecoveryFixture&)> finish;
        bool removed;
    };
    const Case cases[] = {
        {"Save", [](RecoveryFixture& f) { f.app.session().mnuFileSave_Click(); }, true},
        {"Save As",
         [](RecoveryFixture& f) {
             f.prompter.expectSaveFile(f.path("other.kgd"));
             f.app.session().mnuFileSaveAs_Click();
         },
         true},
        {"Close, not saving",
         [](RecoveryFixture& f) {
             f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::No,
                                      MsgButtons::YesNoCancel);
             f.app.session().fileCloseCommand();
         },
         true},
        {"Exit, saving",
         [](RecoveryFixture& f) {
             f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Yes,
                                      MsgButtons::YesNoCancel);
             EXPECT_TRUE(f.app.session().exitProgram());
         },
         true},
        {"Close, cancelled",
         [](RecoveryFixture& f) {
             f.prompter.expectMessage("Do you wish to Save changes?", "Close", MsgAnswer::Cancel,
                                      MsgButtons::YesNoCancel);
             f.app.session().fileCloseCommand();
         },
         false},
        {"Save on a full disk",
         [](RecoveryFixture& f) {
             f.platform.disk.spaceLeft = 10;
             f.prompter.expectAnyMessage("Process Error:\n61   Disk full", "modMain [saveProject]");
             f.app.session().mnuFileSave_Click();
         },
         false},
    };
    for (const Case& c : cases) {
        RecoveryFixture f;
        f.stroke(2, 1, 3);
        f.app.recovery().recoveryTick();
        ASSERT_TRUE(f.copyThere()) << c.what;
        c.finish(f);
        EXPECT_EQ(!f.copyThere(), c.removed) << c.what;
        EXPECT_EQ(fs::exists(f.app.recovery().recoveryStore().originPath()), !c.removed) << c.what;
    }
}

TEST(RecoveryAtStart, YesBringsBackTheChangesUnderTheOriginalName) {
    const fs::path root =
        fs::temp_directory_path() / ("tessarine-recovery-yes-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Bytes expected, saved;
    {
        RecoveryFixture before(root);
        before.stroke(4, 2, 6);
        before.s.chart.projectInfo.designer = "Someone";
        before.app.recovery().noteChartChanged();
        before.app.recovery().recoveryTick();
        expected = before.projectBytes();
        saved = fileBytes(before.path("chart.kgd"));
        before.keepRoot = true; // the program never got to close
    }
    AppFixture f(root);
    f.prompter.expectMessage(question("chart.kgd"), "Tessarine", MsgAnswer::Yes, MsgButtons::YesNo,
                             MsgIcon::Question);
    f.start();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_FALSE(f.s.main.splashVisible);
    EXPECT_EQ(f.s.fileName, "chart.kgd");
    EXPECT_EQ(f.s.fileFolder, f.platform.docs);
    EXPECT_EQ(f.s.saveState, "");
    EXPECT_EQ(encodeProjectFile(f.app.files().projectFileData(*f.app.sheets().activeSheet())), expected);
    // Marked changed, and the original file is untouched until the user saves.
    EXPECT_TRUE(has_change(f.s, *f.app.sheets().activeSheet()));
    EXPECT_EQ(fileBytes(f.path("chart.kgd")), saved);
    EXPECT_TRUE(fs::exists(f.app.recovery().recoveryStore().copyPath()));

    f.app.session().mnuFileSave_Click();
    const Bytes now = fileBytes(f.path("chart.kgd"));
    EXPECT_EQ(decodeProjectFile(now.data(), now.size()).info.designer, "Someone");
    EXPECT_FALSE(fs::exists(f.app.recovery().recoveryStore().copyPath()));
    EXPECT_FALSE(has_change(f.s, *f.app.sheets().activeSheet()));
}

TEST(RecoveryAtStart, NoDeletesTheCopyAndANeverSavedChartAsksForAName) {
    for (bool recover : {false, true}) {
        const fs::path root =
            fs::temp_directory_path() /
            ("tessarine-recovery-new-" + std::to_string(::getpid()) + std::to_string(recover));
        fs::remove_all(root);
        {
            AppFixture before(root);
            before.app.recovery().setRecoveryInterval(std::chrono::seconds(0));
            before.newProject();
            before.paint(3, 3, "255");
            before.app.recovery().noteChartChanged();
            before.app.recovery().recoveryTick();
            ASSERT_TRUE(fs::exists(before.app.recovery().recoveryStore().copyPath()));
            before.keepRoot = true;
        }
        AppFixture f(root);
        f.prompter.expectMessage(question("grid1.kgd"), "Tessarine", recover ? MsgAnswer::Yes : MsgAnswer::No,
                                 MsgButtons::YesNo, MsgIcon::Question);
        f.start();
        if (!recover) {
            EXPECT_FALSE(f.s.projectOpen());
            EXPECT_TRUE(f.s.main.splashVisible);
            EXPECT_TRUE(fs::is_empty(f.s.dataFolder + "/recovery"));
            continue;
        }
        ASSERT_TRUE(f.s.projectOpen());
        EXPECT_EQ(f.s.chart.cells(3, 3).color, "255");
        EXPECT_EQ(f.s.saveState, "new");
        // Save of a chart that never had a file asks where to put it.
        f.prompter.expectSaveFile(f.path("named.kgd"));
        f.app.session().mnuFileSave_Click();
        EXPECT_TRUE(fs::exists(f.path("named.kgd")));
        EXPECT_FALSE(fs::exists(f.app.recovery().recoveryStore().copyPath()));
    }
}

TEST(RecoveryAtStart, AnUnreadableCopyIsKeptAsideAndReportedOnce) {
    const struct {
        const char* what;
        std::string copy;
        std::string origin;
    } cases[] = {
        {"copy of 0 bytes", "", "0:\n9:chart.kgd\n0:\n"},
        {"copy cut short", std::string(300, '\0'), "0:\n9:chart.kgd\n0:\n"},
        {"origin damaged", "x", "12:short\n"},
        {"origin missing", "x", ""},
    };
    for (const auto& c : cases) {
        AppFixture f;
        const std::string folder = f.platform.appData + "/tessarineData/recovery";
        fs::create_directories(folder);
        std::ofstream(folder + "/unsaved.kgd", std::ios::binary) << c.copy;
        if (!c.origin.empty())
            std::ofstream(folder + "/unsaved.origin", std::ios::binary) << c.origin;
        f.prompter.expectMessage(
            "A recovery copy of unsaved changes could not be read. It has been kept as " + folder +
                "/unreadable-1.kgd.",
            "Tessarine", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Exclamation);
        f.start();
        EXPECT_FALSE(f.s.projectOpen()) << c.what;
        EXPECT_TRUE(f.s.main.splashVisible) << c.what;
        EXPECT_FALSE(fs::exists(folder + "/unsaved.kgd")) << c.what;
        std::ifstream kept(folder + "/unreadable-1.kgd", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.copy) << c.what;

        // Reported once: the next start finds nothing to offer.
        AppFixture again(f.root);
        again.start();
        EXPECT_TRUE(again.prompter.shown().empty()) << c.what;
        again.keepRoot = true; // f removes the folders
    }
}

// A real crash: a child process edits, lets the copy be written, and dies by
// SIGKILL in the middle of a stroke. The next start offers the copy and
// brings back exactly the project as it was when the copy was taken.
TEST(RecoveryAfterCrash, KilledMidStrokeTheNextStartRestoresTheChangesByteForByte) {
    const fs::path root = fs::temp_directory_path() / ("tessarine-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(TESSARINE_RECOVERY_DRIVER, TESSARINE_RECOVERY_DRIVER, root.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string said;
    char buf[64];
    ssize_t n;
    while (said.find("ready\n") == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0)
        said.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    // Let the unfinished stroke run a while, then kill it mid-edit.
    ::usleep(200 * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(said, "ready\n");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the driver ended by itself: " << status;

    const Bytes expected = fileBytes(root / "expected.kgd");
    ASSERT_FALSE(expected.empty());
    AppFixture f(root);
    f.prompter.expectMessage(question("chart.kgd"), "Tessarine", MsgAnswer::Yes, MsgButtons::YesNo,
                             MsgIcon::Question);
    f.start();
    ASSERT_TRUE(f.s.projectOpen());
    EXPECT_EQ(f.s.fileName, "chart.kgd");
    EXPECT_EQ(f.s.fileFolder, (root / "docs").string());
    EXPECT_EQ(encodeProjectFile(f.app.files().projectFileData(*f.app.sheets().activeSheet())), expected);
    EXPECT_EQ(fileBytes(f.app.recovery().recoveryStore().copyPath()), expected);
    EXPECT_TRUE(has_change(f.s, *f.app.sheets().activeSheet()));
}

} // namespace
} // namespace tess::test
