// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print Pattern... and Export Pattern PDF..., Project > Pattern
// Symbols... and View > Show Colors / Symbols / Colors and Symbols, used
// through the menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QTimer>

#include "UiFixture.h"
#include "ui/app/ToolPanel.h"
#include "ui/legend/PatternSymbolsDialog.h"
#include "ui/print/PatternDialog.h"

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

// A project with the red pen (palette well 1) in hand.
void redPen(UiFixture& f) {
    f.newProject();
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    ASSERT_EQ(f.state.penColor, "255");
}

void click(UiFixture& f, int row, int col) {
    const QPoint at = f.cellCentre(row, col);
    QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST(PatternMenus, TheFileEntriesAreThereWhileAProjectIsOpen) {
    UiFixture f;
    for (const char* name : {"mnuFilePrintPattern", "mnuFileExportPatternPdf"}) {
        ASSERT_NE(f.window.action(name), nullptr) << name;
        EXPECT_FALSE(f.window.action(name)->isVisible()) << name;
    }
    f.newProject();
    for (const char* name : {"mnuFilePrintPattern", "mnuFileExportPatternPdf"})
        EXPECT_TRUE(f.window.action(name)->isVisible()) << name;
    EXPECT_EQ(f.window.action("mnuFilePrintPattern")->text().remove('&'), "Print Pattern...");
    EXPECT_EQ(f.window.action("mnuFileExportPatternPdf")->text().remove('&'), "Export Pattern PDF...");
}

TEST(PatternMenus, ExportPatternPdfWritesWhatTheDialogSetAndRemembersIt) {
    UiFixture f;
    redPen(f);
    click(f, 3, 4);
    const std::string pdf = (f.folder.path / "pattern.pdf").string();
    whenShown<ui::PatternDialog>([](ui::PatternDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Export Pattern PDF");
        EXPECT_EQ(d.spinCellsPerInch->value(), 10);
        d.spinCellsPerInch->setValue(6);
        d.comboPaper->setCurrentIndex(1);
        EXPECT_TRUE(d.lblPages->text().startsWith("3 pages: cover, 1 key page, 1 chart page"))
            << d.lblPages->text().toStdString();
        d.cmdOK->click();
    });
    f.prompter.expectSaveFile(pdf);
    f.window.action("mnuFileExportPatternPdf")->trigger();
    EXPECT_TRUE(f.prompter.done());
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    EXPECT_EQ(f.settings.get("pattern", "cellsPerInch", ""), "6");
    EXPECT_EQ(f.settings.get("pattern", "paper", ""), "a4");

    // The next time starts from there; Cancel writes nothing.
    std::filesystem::remove(pdf);
    whenShown<ui::PatternDialog>([](ui::PatternDialog& d) {
        EXPECT_EQ(d.spinCellsPerInch->value(), 6);
        EXPECT_EQ(d.comboPaper->currentText(), "A4");
        d.cmdCancel->click();
    });
    f.window.action("mnuFileExportPatternPdf")->trigger();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(PatternMenus, PrintPatternNeedsAPrinter) {
    UiFixture f;
    f.newProject();
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        f.prompter.expectMessage(
            "No printer is set up on this computer. File > Export Pattern PDF... saves the "
            "pattern as a PDF to print from elsewhere.",
            "Print Pattern", MsgAnswer::Ok, MsgButtons::Ok, MsgIcon::Information);
    } else {
        // A machine with printers (CI's PDF printer): the dialog offers them.
        whenShown<ui::PatternDialog>([](ui::PatternDialog& d) {
            ASSERT_NE(d.comboPrinter, nullptr);
            EXPECT_GT(d.comboPrinter->count(), 0);
            EXPECT_EQ(d.firstPage(), 1);
            EXPECT_EQ(d.lastPage(), d.pageCount());
            d.spinFromPage->setValue(2);
            EXPECT_TRUE(d.optPageRange->isChecked());
            d.cmdCancel->click();
        });
    }
    f.window.action("mnuFilePrintPattern")->trigger();
    EXPECT_TRUE(f.prompter.done());
}

TEST(PatternMenus, TheViewShowsColoursSymbolsOrBoth) {
    UiFixture f;
    redPen(f);
    click(f, 3, 4);
    const QPoint at = f.cellCentre(3, 4);
    const QColor red(255, 0, 0);
    EXPECT_EQ(f.sheetImage().pixelColor(at), red);

    // Red is the second colour of the palette: its symbol is the solid square.
    f.window.action("mnuViewShowSymbols")->trigger();
    EXPECT_EQ(f.state.cellDisplay, CellDisplay::Symbols);
    EXPECT_EQ(f.settings.get("view", "cells", ""), "symbols");
    EXPECT_TRUE(f.window.action("mnuViewShowSymbols")->isChecked());
    EXPECT_EQ(f.sheetImage().pixelColor(at), QColor(0, 0, 0)) << "the square in black";
    // Off the symbol the cell shows the sheet, not red.
    const GridCell& cell = f.state.chart.cells(3, 4);
    const double tpp = ui::screenTwipsPerPixel();
    const QPoint corner(int(cell.left / tpp) + 2, int(cell.top / tpp) + 2);
    EXPECT_NE(f.sheetImage().pixelColor(corner), red);

    // A stroke shows as the view does.
    click(f, 5, 6);
    EXPECT_EQ(f.sheetImage().pixelColor(f.cellCentre(5, 6)), QColor(0, 0, 0));

    // Both: red with the square in white on it.
    f.window.action("mnuViewShowBoth")->trigger();
    EXPECT_EQ(f.sheetImage().pixelColor(at), QColor(255, 255, 255));
    EXPECT_EQ(f.sheetImage().pixelColor(corner), red);
    f.window.action("mnuViewShowColors")->trigger();
    EXPECT_EQ(f.sheetImage().pixelColor(at), red);
    EXPECT_EQ(f.settings.get("view", "cells", ""), "colours");
}

TEST(PatternMenus, ADocumentKeepsTheSymbolsChosenAndUndoTakesThemBack) {
    UiFixture f;
    f.newProject();
    // A .kgd only shows them.
    whenShown<ui::PatternSymbolsDialog>([](ui::PatternSymbolsDialog& d) {
        EXPECT_FALSE(d.symbolButtons[5]->isEnabled());
        EXPECT_TRUE(d.lblNote->text().startsWith("A .kgd chart keeps no chosen symbols"));
        d.cmdOK->click();
    });
    f.window.action("mnuProjectPatternSymbols")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].patternSymbol, "");

    f.state.chart.format = ChartFormat::Document;
    whenShown<ui::PatternSymbolsDialog>([](ui::PatternSymbolsDialog& d) {
        d.tableColors->selectRow(1);
        EXPECT_TRUE(d.symbolButtons[1]->isChecked()) << "the colour's own symbol is shown";
        d.symbolButtons[20]->click();
        EXPECT_EQ(d.tableColors->item(1, 2)->text().toStdString(), patternSymbols()[20].text);
        d.cmdOK->click();
    });
    f.window.action("mnuProjectPatternSymbols")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].patternSymbol, patternSymbols()[20].text);
    ASSERT_TRUE(f.window.action("mnuEditUndo")->isEnabled());
    f.window.action("mnuEditUndo")->trigger();
    EXPECT_EQ(f.state.chart.paletteColors[1].patternSymbol, "");
}

} // namespace
} // namespace tess::test
