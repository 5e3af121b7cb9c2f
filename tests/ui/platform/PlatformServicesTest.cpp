// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of settings, the single-instance lock, folders and file facts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "app/Settings.h"
#include "ui/platform/InstanceLock.h"
#include "ui/platform/QtPlatform.h"
#include "ui/platform/QtPrompter.h"
#include "ui/platform/QtSettingsStore.h"

namespace tess::ui {
namespace {

TEST(QtSettingsStore, SectionsAreGroupsAndValuesSurviveARestart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("Tessarine.ini");
    {
        QtSettingsStore store(ini);
        EXPECT_EQ(store.get("defaults", "squares", "2"), "2"); // missing: the fallback
        AppState s;
        s.chart.settings.squaresIndex = 9;
        s.chart.projectInfo.designer = "Zoë & Co";
        saveDefaults(s, store);
        addRecentFile(s, store, "/home/u/Documents/vest.kgd");
        store.sync();
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[defaults]"));
    EXPECT_TRUE(text.contains("[recentFiles]"));

    QtSettingsStore again(ini);
    AppState s;
    readSettings(s, again);
    EXPECT_EQ(s.defaultSquares, "9");
    EXPECT_EQ(s.defaultDesigner, "Zoë & Co");
    EXPECT_EQ(s.recentFiles[0], "/home/u/Documents/vest.kgd");
}

TEST(InstanceLock, ASecondInstanceIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tessarine.lock");
    auto first = std::make_unique<InstanceLock>(path);
    EXPECT_TRUE(first->acquire());
    InstanceLock second(path);
    EXPECT_FALSE(second.acquire());
    first.reset();
    InstanceLock third(path);
    EXPECT_TRUE(third.acquire());
}

TEST(QtPlatform, FoldersAndFileFacts) {
    QTemporaryDir dir;
    QtPlatform platform;
    const std::string root = dir.path().toStdString();
    EXPECT_TRUE(platform.folderExists(root));
    EXPECT_FALSE(platform.createFolder(root + "/a/b")); // one level only
    EXPECT_TRUE(platform.createFolder(root + "/a"));
    EXPECT_TRUE(platform.folderExists(root + "/a"));
    EXPECT_FALSE(platform.fileExists(root + "/a")); // a folder is no file
    QFile f(dir.filePath("chart.kgd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(platform.fileExists(root + "/chart.kgd"));
    EXPECT_FALSE(platform.isReadOnlyFile(root + "/missing.kgd"));
    EXPECT_FALSE(platform.documentsFolder().empty());
}

TEST(QtPrompter, InputBoxHandsBackLongTextsWhole) {
    QtPrompter prompter;
    std::string text(40000, 'x');
    // Accept the box as soon as it shows.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QInputDialog*>(w); box && box->isVisible())
                box->accept();
    });
    timer.start(10);
    ASSERT_TRUE(prompter.inputText("Enter Note text.", "Add Note", text));
    EXPECT_EQ(text.size(), 40000u);
    EXPECT_EQ(text.find_first_not_of('x'), std::string::npos);
}

TEST(QtPrompter, FiltersBecomeQtFilters) {
    EXPECT_EQ(qtFilter("Project file (*.kgd)|*.kgd"), "Project file (*.kgd)");
    EXPECT_EQ(qtFilter("Legend|*.kgl"), "Legend (*.kgl)");
}

} // namespace
} // namespace tess::ui
