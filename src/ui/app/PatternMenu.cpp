// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/PatternMenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/PatternSettings.h"
#include "colour/LibraryCatalogue.h"
#include "model/ProcessError.h"
#include "sheet/SheetWindow.h"
#include "ui/app/ExportPath.h"
#include "ui/app/MainWindow.h"
#include "ui/legend/PatternSymbolsDialog.h"
#include "ui/print/PatternDialog.h"
#include "ui/print/PatternExport.h"

namespace tess::ui {
namespace {

struct Display {
    const char* name;
    const char* caption;
    CellDisplay display;
};
constexpr Display kDisplays[] = {
    {"mnuViewShowColors", "Show &Colors", CellDisplay::Colors},
    {"mnuViewShowSymbols", "Show &Symbols", CellDisplay::Symbols},
    {"mnuViewShowBoth", "Show Colors and Sym&bols", CellDisplay::Both},
};

// The menu an entry of the window sits in.
QMenu* menuOf(QAction* action) {
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}

// A new entry right after another.
QAction* addAfter(MainWindow& window, const char* after, const char* name, const QString& caption) {
    QAction* anchor = window.action(after);
    QMenu* menu = anchor ? menuOf(anchor) : nullptr;
    auto* a = new QAction(caption, &window);
    a->setObjectName(name);
    if (menu) {
        const QList<QAction*> all = menu->actions();
        const qsizetype at = all.indexOf(anchor);
        menu->insertAction(at + 1 < all.size() ? all[at + 1] : nullptr, a);
    }
    return a;
}

void reportError(MainController& c, const std::exception& e, const char* operation) {
    c.prompter().reportError(e, err::PathFileAccessError, processErrorTitle("MDIForm1", operation));
}

LibraryCatalogue& libraries(MainController& c) {
    return c.libraries().catalogue();
}

void showCells(MainWindow& window, CellDisplay display) {
    MainController& c = window.controller();
    AppState& s = c.state();
    storeCellDisplay(c.settings(), display);
    if (s.cellDisplay == display)
        return;
    window.run([&] {
        s.cellDisplay = display;
        if (SheetWindow* sheet = c.sheets().activeSheet()) {
            std::string errX;
            sheet->redraw(errX);
        }
    });
}

} // namespace

void connectPatternMenus(MainWindow& window) {
    MainController& c = window.controller();
    AppState& s = c.state();
    QAction* print = addAfter(window, "mnuFileExportPng", "mnuFilePrintPattern", "Print Pa&ttern...");
    QAction* exportPdf =
        addAfter(window, "mnuFilePrintPattern", "mnuFileExportPatternPdf", "E&xport Pattern PDF...");
    QAction* symbols =
        addAfter(window, "mnuProjectCustomize", "mnuProjectPatternSymbols", "Pattern S&ymbols...");
    QObject::connect(print, &QAction::triggered, &window, [&window] { printPatternCommand(window); });
    QObject::connect(exportPdf, &QAction::triggered, &window, [&window] { exportPatternCommand(window); });
    QObject::connect(symbols, &QAction::triggered, &window, [&window] { patternSymbolsCommand(window); });

    // The display choice: one of three, kept in the settings.
    QAction* view = window.action("mnuView");
    QMenu* viewMenu = view ? view->menu() : nullptr;
    auto* group = new QActionGroup(&window);
    group->setExclusive(true);
    if (viewMenu) {
        QAction* bar = viewMenu->addSeparator();
        bar->setObjectName("mnuViewBar2");
    }
    s.cellDisplay = storedCellDisplay(c.settings());
    for (const Display& d : kDisplays) {
        auto* a = new QAction(d.caption, &window);
        a->setObjectName(d.name);
        a->setCheckable(true);
        a->setChecked(d.display == s.cellDisplay);
        group->addAction(a);
        if (viewMenu)
            viewMenu->addAction(a);
        const CellDisplay display = d.display;
        QObject::connect(a, &QAction::triggered, &window, [&window, display] { showCells(window, display); });
    }
    // The entries follow the project: there only while one is open; the
    // display choice only where colours take symbols.
    QObject::connect(&window, &MainWindow::stateSynced, &window, [&window, print, exportPdf] {
        AppState& st = window.controller().state();
        const bool open = st.projectOpen();
        print->setVisible(open);
        exportPdf->setVisible(open);
        for (const Display& d : kDisplays)
            if (QAction* a = window.action(d.name)) {
                a->setEnabled(open && marksColoursWithSymbols(st.chart));
                a->setChecked(d.display == st.cellDisplay);
            }
    });
    print->setVisible(s.projectOpen());
    exportPdf->setVisible(s.projectOpen());
}

void exportPatternCommand(MainWindow& window) {
    MainController& c = window.controller();
    if (!c.state().projectOpen())
        return;
    try {
        const Chart& chart = c.state().chart;
        PatternDialog dialog(PatternDialog::Purpose::Export, chart, &libraries(c), {}, &window);
        dialog.setOptions(storedPatternOptions(chart, c.settings()));
        if (dialog.exec() != QDialog::Accepted)
            return;
        const PatternOptions options = dialog.options();
        storePatternOptions(c.settings(), options);
        const std::string path = askExportPath(c, "Export Pattern PDF", ".pdf", "PDF file (*.pdf)|*.pdf");
        if (path.empty())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        exportPatternPdf(chart, options, &libraries(c), path);
    } catch (const std::exception& e) {
        reportError(c, e, "mnuFileExportPatternPdf_Click");
    }
    window.syncFromState();
}

void printPatternCommand(MainWindow& window) {
    MainController& c = window.controller();
    if (!c.state().projectOpen())
        return;
    try {
        QStringList printers = QPrinterInfo::availablePrinterNames();
        if (printers.isEmpty()) {
            c.prompter().message(
                "No printer is set up on this computer. File > Export Pattern PDF... saves the "
                "pattern as a PDF to print from elsewhere.",
                "Print Pattern", MsgIcon::Information, MsgButtons::Ok);
            return;
        }
        // The system's default printer first.
        const QString preferred = QPrinterInfo::defaultPrinterName();
        if (printers.removeAll(preferred) > 0)
            printers.prepend(preferred);
        const Chart& chart = c.state().chart;
        PatternDialog dialog(PatternDialog::Purpose::Print, chart, &libraries(c), printers, &window);
        dialog.setOptions(storedPatternOptions(chart, c.settings()));
        if (dialog.exec() != QDialog::Accepted)
            return;
        const PatternOptions options = dialog.options();
        storePatternOptions(c.settings(), options);
        QPrinter printer(QPrinterInfo::printerInfo(dialog.printerName()), QPrinter::HighResolution);
        printer.setCopyCount(dialog.copies());
        printer.setDocName(QString::fromStdString(chart.projectInfo.projectName));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        printPattern(chart, options, &libraries(c), printer, dialog.firstPage(), dialog.lastPage());
    } catch (const std::exception& e) {
        reportError(c, e, "mnuFilePrintPattern_Click");
    }
    window.syncFromState();
}

void patternSymbolsCommand(MainWindow& window) {
    MainController& c = window.controller();
    AppState& s = c.state();
    if (!s.projectOpen())
        return;
    PatternSymbolsDialog dialog(s.chart, &window);
    if (dialog.exec() != QDialog::Accepted || !dialog.changed() || !s.chart.isDocument())
        return;
    window.run([&] {
        {
            ChartEdit edit(s.door, "Pattern Symbols");
            std::vector<LegendItem>& palette = s.door.paletteColors();
            const std::vector<std::string>& choices = dialog.choices();
            for (size_t k = 0; k < palette.size() && k < choices.size(); ++k)
                palette[k].patternSymbol = choices[k];
        }
        if (s.cellDisplay != CellDisplay::Colors)
            if (SheetWindow* sheet = c.sheets().activeSheet()) {
                std::string errX;
                sheet->redraw(errX);
            }
    });
}

} // namespace tess::ui
