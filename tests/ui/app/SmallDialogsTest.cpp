// SPDX-License-Identifier: GPL-3.0-or-later
// Project > Properties, Options > Default Data file Path, Help > Help and
// Help > About through the real menus and dialogs, every prompt scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BuildInfo.h"
#include "UiFixture.h"
#include "app/ChangeTracker.h"
#include "ui/app/ToolPanel.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

// Runs act on the modal dialog named name once it shows; the dialog's own
// event loop runs the timer. The act must close the dialog.
void whenShown(const char* name, std::function<void(QDialog*)> act) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    // The poll holds itself until it is done; then it lets go, so nothing leaks.
    *poll = [name, act, tries, poll] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == name) {
            *poll = nullptr;
            act(dialog);
            return;
        }
        if (++*tries > 200) {
            *poll = nullptr;
            ADD_FAILURE() << "dialog " << name << " never showed";
            if (dialog)
                dialog->reject();
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

template <typename W> W* child(QDialog* d, const char* name) {
    W* w = d->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QString headerText(UiFixture& f, const char* label) {
    auto* l = f.sheetView()->findChild<QLabel*>(label);
    return l ? l->text() : QString("<no %1>").arg(label);
}

TEST(SmallDialogs, PropertiesOkRefreshesTheHeaderAndCancelChangesNothing) {
    UiFixture f;
    f.newProject();
    f.state.chart.projectInfo.description = "Front\r\nand back";
    f.controller.sheets().activeSheet()->write_header();
    save_mirror(f.state, *f.controller.sheets().activeSheet());

    // Cancel after editing every text: nothing changes, nothing to save.
    bool seen = false;
    whenShown("frmSaveProperties", [&](QDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Save Properties");
        EXPECT_EQ(child<QLineEdit>(d, "txtProject")->text(), "Project1");
        EXPECT_EQ(child<QPlainTextEdit>(d, "txtDescription")->toPlainText(), "Front\nand back");
        child<QLineEdit>(d, "txtProject")->setText("Other");
        child<QLineEdit>(d, "txtDesigner")->setText("Somebody");
        child<QPlainTextEdit>(d, "txtDescription")->setPlainText("Else");
        child<QPushButton>(d, "cmdCancel")->click();
    });
    f.window.action("mnuProjectProperties")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.state.chart.projectInfo.projectName, "Project1");
    EXPECT_EQ(f.state.chart.projectInfo.description, "Front\r\nand back");
    EXPECT_FALSE(has_change(f.state, *f.controller.sheets().activeSheet()));

    // OK with the description untouched keeps its line breaks.
    whenShown("frmSaveProperties", [&](QDialog* d) {
        child<QLineEdit>(d, "txtProject")->setText("Aran vest");
        child<QLineEdit>(d, "txtDesigner")->setText("Mary Brown");
        child<QPushButton>(d, "cmdOK")->click();
    });
    f.window.action("mnuProjectProperties")->trigger();
    EXPECT_EQ(f.state.chart.projectInfo.projectName, "Aran vest");
    EXPECT_EQ(f.state.chart.projectInfo.designer, "Mary Brown");
    EXPECT_EQ(f.state.chart.projectInfo.description, "Front\r\nand back");
    EXPECT_EQ(headerText(f, "lblDesigner"), "Mary Brown");
    EXPECT_TRUE(f.sheetView()->findChild<QGroupBox*>("frameHeader")->title().contains("[Aran vest]"));
    EXPECT_TRUE(has_change(f.state, *f.controller.sheets().activeSheet()));

    // A new multi-line description comes back with the project's line breaks.
    whenShown("frmSaveProperties", [&](QDialog* d) {
        child<QPlainTextEdit>(d, "txtDescription")->setPlainText("Sleeves\nin the round");
        child<QPushButton>(d, "cmdOK")->click();
    });
    f.window.action("mnuProjectProperties")->trigger();
    EXPECT_EQ(f.state.chart.projectInfo.description, "Sleeves\r\nin the round");
    EXPECT_EQ(headerText(f, "lblDescription"), "Sleeves in the round");
    EXPECT_TRUE(f.prompter.done());
}

TEST(SmallDialogs, DataFolderChangeUsesTheFolderChooserAndOkStoresIt) {
    UiFixture f;
    f.newProject();
    f.window.toolPanel()->chkSelect->click();
    ASSERT_EQ(f.state.toolMode, ToolMode::Select);
    const std::string docs = f.platform.docs;
    const std::string beads = (f.folder.path / "beads").string();

    // Change, then Cancel: the folder stays.
    f.prompter.expectFolder(beads);
    whenShown("frmDataFilePath", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Data File Path");
        // SEL was let go before the dialog showed.
        EXPECT_FALSE(f.window.toolPanel()->chkSelect->isChecked());
        auto* text = child<QLineEdit>(d, "txtDataFilePath");
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->text().toStdString(), docs);
        child<QPushButton>(d, "cmdChange")->click();
        EXPECT_EQ(text->text().toStdString(), beads);
        child<QPushButton>(d, "cmdCancel")->click();
    });
    f.window.action("mnuOptionsDataPath")->trigger();
    EXPECT_EQ(f.state.toolMode, ToolMode::None);
    EXPECT_EQ(f.state.documentsFolder, docs);
    EXPECT_EQ(f.settings.get("paths", "mydocuments", "unset"), "unset");
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    EXPECT_EQ(f.prompter.shown()[0].text, docs); // the chooser started at the shown folder

    // A cancelled chooser keeps the text; OK stores what is shown.
    f.prompter.expectFolder("").expectFolder(beads);
    whenShown("frmDataFilePath", [&](QDialog* d) {
        auto* text = child<QLineEdit>(d, "txtDataFilePath");
        child<QPushButton>(d, "cmdChange")->click();
        EXPECT_EQ(text->text().toStdString(), docs);
        child<QPushButton>(d, "cmdChange")->click();
        child<QPushButton>(d, "cmdOK")->click();
    });
    f.window.action("mnuOptionsDataPath")->trigger();
    EXPECT_EQ(f.state.documentsFolder, beads);
    EXPECT_EQ(f.state.fileFolder, beads);
    EXPECT_EQ(f.settings.get("paths", "mydocuments", "unset"), beads);
    EXPECT_TRUE(f.prompter.done());
}

TEST(SmallDialogs, HelpOpensTheGuideOrSaysWhereItLooked) {
    UiFixture f;
    const std::string shared = f.platform.sharedData + "/help/", beside = f.platform.program + "/help/";
    f.prompter.expectMessage("Help file not found in:\n\n" + shared + "\n" + beside, "Tessarine",
                             MsgAnswer::Ok);
    f.window.action("mnuHelpHelp")->trigger();
    EXPECT_TRUE(f.platform.opened.empty());

    fs::create_directories(beside);
    std::ofstream(beside + "index.html") << "<html></html>";
    f.window.action("mnuHelpHelp")->trigger();
    EXPECT_EQ(f.platform.opened, std::vector<std::string>{beside + "index.html"});
    EXPECT_TRUE(f.prompter.done());
}

TEST(SmallDialogs, AboutShowsTheBuildVersion) {
    UiFixture f;
    bool seen = false;
    whenShown("frmAbout", [&](QDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "About Tessarine");
        EXPECT_EQ(child<QGroupBox>(d, "frameAbout")->title(), "Tessarine");
        const QString version = child<QLabel>(d, "lblVerMajor")->text() + "." +
                                child<QLabel>(d, "lblVerMinor")->text() + "." +
                                child<QLabel>(d, "lblRev")->text();
        // The project version as CMake knows it, missing parts read as 0.
        QString expected = TESSARINE_PROJECT_VERSION;
        while (expected.count('.') < 2)
            expected += ".0";
        EXPECT_EQ(version, expected);
        auto* build = child<QLineEdit>(d, "txtBuild");
        EXPECT_EQ(build->text(), "11.23.7");
        EXPECT_TRUE(build->isReadOnly());
        EXPECT_EQ(d->size(), QSize(ui::px(9480), ui::px(4875)));
        auto* ok = child<QPushButton>(d, "cmdOK");
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(ok->pos(), QPoint(ui::px(7900), ui::px(3875)));
        ok->click();
    });
    f.window.action("mnuHelpAbout")->trigger();
    EXPECT_TRUE(seen);
}

TEST(SmallDialogs, AboutNamesTheLicenceInFullView) {
    UiFixture f;
    bool seen = false;
    whenShown("frmAbout", [&](QDialog* d) {
        seen = true;
        auto* frame = child<QGroupBox>(d, "frameAbout");
        auto* licence = child<QLabel>(d, "lblLicense");
        EXPECT_TRUE(licence->text().contains("GPL-3.0-or-later")) << licence->text().toStdString();
        EXPECT_TRUE(licence->text().contains("GNU General Public License, version 3 or later"));
        EXPECT_TRUE(licence->text().contains("no warranty"));
        EXPECT_EQ(licence->parentWidget(), frame);
        // The whole text is readable: it fits its box when wrapped, the box lies
        // inside the frame, and no other part of the frame covers it.
        EXPECT_TRUE(licence->wordWrap());
        EXPECT_LE(licence->heightForWidth(licence->width()), licence->height());
        EXPECT_TRUE(frame->contentsRect().contains(licence->geometry()));
        for (QWidget* other : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != licence) {
                EXPECT_FALSE(other->geometry().intersects(licence->geometry()))
                    << other->objectName().toStdString();
            }
        }
        child<QPushButton>(d, "cmdOK")->click();
    });
    f.window.action("mnuHelpAbout")->trigger();
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace tess::test
