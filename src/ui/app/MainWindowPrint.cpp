// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's printing commands: File > Print, Options > Margins and
// the PDF and PNG exports.
#include <QFileInfo>

#include "model/ProcessError.h"
#include "ui/app/ExportPath.h"
#include "ui/app/MainWindow.h"
#include "ui/platform/Twips.h"
#include "ui/print/ChartExport.h"
#include "ui/print/FrmMargins.h"
#include "ui/print/FrmPrint.h"
#include "ui/print/QtPrinterInfo.h"

namespace tess::ui {
namespace {

void reportExportError(MainController& c, const std::exception& e, const char* operation) {
    c.prompter().reportError(e, err::PathFileAccessError, processErrorTitle("MDIForm1", operation));
}

} // namespace

void MainWindow::connectPrintMenus() {
    connect(action("mnuFilePrint"), &QAction::triggered, this, [this] { onPrint(); });
    connect(action("mnuOptionsMargins"), &QAction::triggered, this, [this] { onMargins(); });
    connect(action("mnuFileExportPdf"), &QAction::triggered, this, [this] { onExportPdf(); });
    connect(action("mnuFileExportPng"), &QAction::triggered, this, [this] { onExportPng(); });
}

void MainWindow::onPrint() {
    // As a click on SEL: no tool and no selection, not only the button.
    controller_.tools().uncheckSelectTool();
    syncFromState();
    QtPrinterInfo printer;
    FrmPrint dialog(s_, controller_.sheets().activeSheet(), printer, printer, controller_.prompter(), this);
    if (dialog.load() && dialog.exec() == QDialog::Accepted && dialog.model().printed) {
        const PrintDialog& run = dialog.model();
        controller_.showStatus(run.printedFile.empty() ? "Sent to the printer " + run.lblPrinter
                                                       : "Printed to " + run.printedFile);
    }
    syncFromState();
}

void MainWindow::onMargins() {
    QtPrinterInfo printer;
    FrmMargins dialog(s_, controller_.settings(), printer, controller_.prompter(),
                      controller_.sheets().activeSheet(), this);
    dialog.setRelayoutHandler([this] { syncFromState(); });
    dialog.load();
    dialog.exec();
    syncFromState();
}

void MainWindow::onExportPdf() {
    SheetWindow* sheet = controller_.sheets().activeSheet();
    if (!sheet)
        return;
    try {
        const std::string path = askExportPath(controller_, "Export PDF", ".pdf", "PDF file (*.pdf)|*.pdf");
        if (!path.empty()) {
            exportPdf(*sheet, path, ExportSheets::Both, screenTwipsPerPixel());
            controller_.showStatus("Exported to " + path);
        }
    } catch (const std::exception& e) {
        reportExportError(controller_, e, "mnuFileExportPdf_Click");
    }
    syncFromState();
}

void MainWindow::onExportPng() {
    SheetWindow* sheet = controller_.sheets().activeSheet();
    if (!sheet)
        return;
    try {
        const std::string path = askExportPath(controller_, "Export PNG", ".png", "PNG image (*.png)|*.png");
        if (!path.empty()) {
            exportPng(*sheet, path, ExportSheets::Chart, kDefaultPngDpi, screenTwipsPerPixel());
            controller_.showStatus("Exported to " + path);
        }
    } catch (const std::exception& e) {
        reportExportError(controller_, e, "mnuFileExportPng_Click");
    }
    syncFromState();
}

} // namespace tess::ui
