// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print, Options > Margins and the exports, reached through the menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "UiFixture.h"
#include "ui/print/FrmMargins.h"
#include "ui/print/FrmPrint.h"

namespace tess::test {
namespace {

// Runs step on the modal dialog of type D once it is showing.
template <typename D, typename F> void whenShown(F step) {
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

TEST(PrintMenus, ExportPdfAndPngWriteWhereTheUserSays) {
    UiFixture f;
    f.newProject();
    const std::string pdf = (f.folder.path / "chart.pdf").string();
    f.prompter.expectSaveFile(pdf);
    f.window.action("mnuFileExportPdf")->trigger();
    ASSERT_EQ(f.prompter.fileRequests().size(), 1u);
    EXPECT_EQ(f.prompter.fileRequests()[0].initialName, "Project1.pdf");
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    const std::string png = (f.folder.path / "chart.png").string();
    f.prompter.expectSaveFile(png);
    f.window.action("mnuFileExportPng")->trigger();
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), QSize(2550, 3300)) << "Letter at 300 dpi";

    // Replacing a file asks first; No leaves it alone.
    f.prompter.expectSaveFile(png);
    f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + png + "]",
                             "Export PNG", MsgAnswer::No, MsgButtons::YesNo);
    const auto before = std::filesystem::last_write_time(png);
    f.window.action("mnuFileExportPng")->trigger();
    EXPECT_EQ(std::filesystem::last_write_time(png), before);
    EXPECT_TRUE(f.prompter.done());
}

TEST(PrintMenus, ExportsAddTheirExtensionToABareName) {
    const struct {
        const char* menu;
        const char* title;
        const char* extension;
    } exports[] = {{"mnuFileExportPdf", "Export PDF", ".pdf"}, {"mnuFileExportPng", "Export PNG", ".png"}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.title);
        UiFixture f;
        f.newProject();
        const std::string bare = (f.folder.path / "chart").string();
        const std::string written = bare + e.extension;
        f.prompter.expectSaveFile(bare);
        f.window.action(e.menu)->trigger();
        EXPECT_FALSE(std::filesystem::exists(bare));
        ASSERT_TRUE(std::filesystem::exists(written));
        EXPECT_GT(std::filesystem::file_size(written), 0u);

        // The replace question is about the file that would be written.
        f.prompter.expectSaveFile(bare);
        f.prompter.expectMessage("File Name already exists...do you wish to replace?\n[" + written + "]",
                                 e.title, MsgAnswer::No, MsgButtons::YesNo);
        f.window.action(e.menu)->trigger();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_FALSE(std::filesystem::exists(bare));
    }
}

TEST(PrintMenus, TheStatusBarSaysWhereEachFileWasWritten) {
    UiFixture f;
    f.newProject();
    QStatusBar* bar = f.window.statusBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->currentMessage(), "");

    const std::string kgd = (f.folder.path / "chart.kgd").string();
    f.prompter.expectSaveFile(kgd);
    f.window.action("mnuFileSave")->trigger();
    ASSERT_TRUE(std::filesystem::exists(kgd));
    EXPECT_EQ(bar->currentMessage().toStdString(), "Saved to " + kgd);

    for (const auto& [menu, name] :
         {std::pair{"mnuFileExportPdf", "chart.pdf"}, {"mnuFileExportPng", "chart.png"}}) {
        const std::string path = (f.folder.path / name).string();
        f.prompter.expectSaveFile(path);
        f.window.action(menu)->trigger();
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(bar->currentMessage().toStdString(), "Exported to " + path);
    }
    // Nothing written, nothing claimed.
    f.prompter.expectSaveFile("");
    f.window.action("mnuFileExportPdf")->trigger();
    EXPECT_EQ(bar->currentMessage().toStdString(), "Exported to " + (f.folder.path / "chart.png").string());

    const std::string printed = (f.folder.path / "printed.pdf").string();
    QString printer;
    whenShown<ui::FrmPrint>([&](ui::FrmPrint& d) {
        printer = d.lblPrinter->text();
        if (QPrinterInfo::defaultPrinter().isNull())
            f.prompter.expectSaveFile(printed); // the PDF stand-in asks where
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    f.window.action("mnuFilePrint")->trigger();
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ASSERT_TRUE(std::filesystem::exists(printed));
        EXPECT_EQ(bar->currentMessage().toStdString(), "Printed to " + printed);
    } else {
        EXPECT_EQ(bar->currentMessage(), "Sent to the printer " + printer);
    }
    EXPECT_TRUE(f.prompter.done());
}

TEST(PrintMenus, MarginsDialogAppliesToTheSheet) {
    UiFixture f;
    f.newProject();
    const double topBefore = f.state.chart.cells(1, 1).top;
    whenShown<ui::FrmMargins>([](ui::FrmMargins& d) {
        EXPECT_EQ(d.windowTitle(), "Paper Margins");
        EXPECT_EQ(d.txtTopBottom->text(), "0.50");
        d.txtTopBottom->selectAll();
        QTest::keyClicks(d.txtTopBottom, "0x.7-5");
        EXPECT_EQ(d.txtTopBottom->text(), "0.75");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    f.window.action("mnuOptionsMargins")->trigger();
    EXPECT_EQ(f.state.chart.settings.marginTop, 1080);
    EXPECT_EQ(f.state.chart.cells(1, 1).top, topBefore + 360);
    EXPECT_EQ(f.settings.get("margins", "top", ""), "1080");
}

TEST(PrintMenus, PrintOpensTheDialogOnTheDefaultPrinter) {
    UiFixture f;
    f.newProject();
    f.state.main.chkSelect.checked = true;
    bool shown = false;
    whenShown<ui::FrmPrint>([&shown](ui::FrmPrint& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), "Print");
        EXPECT_FALSE(d.lblPrinter->text().isEmpty());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    f.window.action("mnuFilePrint")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(f.state.main.chkSelect.checked);
}

// Print ends the selection tool as a click on SEL does: no tool, no
// selection, Fill off; a press in the old rectangle fills nothing.
TEST(PrintMenus, PrintEndsTheSelectionToolAsAClickOnSelDoes) {
    UiFixture f;
    f.newProject();
    QTest::mouseClick(f.control<QToolButton>("chkSelect"), Qt::LeftButton);
    ui::SheetView* view = f.sheetView();
    QTest::mousePress(view, Qt::LeftButton, {}, f.cellCentre(2, 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, f.cellCentre(4, 4));
    QTest::mouseClick(f.control<QToolButton>("chkFill"), Qt::LeftButton);
    ASSERT_EQ(f.state.toolMode, ToolMode::SelFill);
    SheetWindow& sheet = *f.controller.sheets().activeSheet();
    ASSERT_TRUE(sheet.shapeSelectVisible);

    whenShown<ui::FrmPrint>([](ui::FrmPrint& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    f.window.action("mnuFilePrint")->trigger();

    EXPECT_EQ(f.state.toolMode, ToolMode::None);
    EXPECT_FALSE(f.control<QToolButton>("chkSelect")->isChecked());
    EXPECT_FALSE(f.control<QToolButton>("chkFill")->isChecked());
    EXPECT_FALSE(f.control<QToolButton>("chkFill")->isEnabled());
    EXPECT_FALSE(sheet.shapeSelectVisible);
    EXPECT_EQ(sheet.selStartRow, 0);
    EXPECT_EQ(sheet.selEndCol, 0);
    QTest::mouseClick(view, Qt::LeftButton, {}, f.cellCentre(3, 3));
    EXPECT_EQ(f.state.chart.cells(3, 3).color, "");
    EXPECT_EQ(f.state.chart.cells(3, 3).symbol, "");
}

} // namespace
} // namespace tess::test
