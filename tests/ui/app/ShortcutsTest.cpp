// SPDX-License-Identifier: GPL-3.0-or-later
// The standard keys run exactly what their menu entries run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "UiFixture.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

// Presses the entry's first key on the active main window.
void press(UiFixture& f, const char* entry) {
    QAction* a = f.window.action(entry);
    ASSERT_NE(a, nullptr) << entry;
    ASSERT_FALSE(a->shortcut().isEmpty()) << entry;
    QTest::keySequence(&f.window, a->shortcut());
}

void activate(UiFixture& f) {
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
}

TEST(Shortcuts, MenusShowTheStandardKeysAndKeepTheirCaptions) {
    UiFixture f;
    const std::pair<const char*, const char*> entries[] = {
        {"mnuFileNew", "&New"},        {"mnuFileOpen", "&Open"},   {"mnuFileSave", "&Save"},
        {"mnuFileSaveAs", "Save &As"}, {"mnuFilePrint", "&Print"}, {"mnuFileClose", "&Close"},
        {"mnuFileExit", "&Exit"},      {"mnuHelpHelp", "&Help"},
    };
    QList<QKeySequence> seen;
    for (const auto& [name, caption] : entries) {
        QAction* a = f.window.action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text(), caption);
        EXPECT_FALSE(a->shortcut().isEmpty()) << name;
        EXPECT_FALSE(seen.contains(a->shortcut())) << name << " shares a key";
        seen << a->shortcut();
    }
    EXPECT_EQ(f.window.action("mnuHelpHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(f.window.action("mnuFileNew")->shortcut(), QKeySequence(QKeySequence::New));
}

TEST(Shortcuts, EachKeyRunsItsMenuCommand) {
    UiFixture f;
    activate(f);

    // Without a project Save has no menu entry, and its key does nothing either.
    press(f, "mnuFileSave");
    EXPECT_TRUE(f.prompter.shown().empty());

    press(f, "mnuFileNew");
    ASSERT_TRUE(f.state.projectOpen());
    EXPECT_NE(f.sheetView(), nullptr);
    activate(f);

    // Save on a new chart asks for a name, as the menu does.
    f.prompter.expectSaveFile("");
    press(f, "mnuFileSave");
    EXPECT_EQ(f.state.saveState, "abort");

    const std::string vest = (f.folder.path / "docs" / "vest.kgd").string();
    f.prompter.expectSaveFile(vest);
    press(f, "mnuFileSaveAs");
    EXPECT_TRUE(fs::exists(vest));
    EXPECT_EQ(f.state.fileName, "vest.kgd");

    // Print opens its dialog; close it as soon as it shows.
    QSignalSpy printed(f.window.action("mnuFilePrint"), &QAction::triggered);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = w->windowTitle();
            w->close();
        }
    });
    press(f, "mnuFilePrint");
    EXPECT_EQ(printed.count(), 1);
    EXPECT_EQ(shown, "Print");
    activate(f); // the dialog had the focus

    f.prompter.expectAnyMessage("Help file not found in:\n\n" + f.platform.sharedData + "/help/\n" +
                                    f.platform.program + "/help/",
                                "Tessarine");
    press(f, "mnuHelpHelp");

    press(f, "mnuFileClose");
    EXPECT_FALSE(f.state.projectOpen());
    EXPECT_NE(f.window.splash(), nullptr);
    EXPECT_TRUE(f.window.isVisible());

    f.prompter.expectOpenFile(vest);
    press(f, "mnuFileOpen");
    EXPECT_EQ(f.prompter.fileRequests().back().title, "Open");
    EXPECT_EQ(f.state.fileName, "vest.kgd");

    press(f, "mnuFileExit");
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_TRUE(f.prompter.done());
}

} // namespace
} // namespace tess::test
