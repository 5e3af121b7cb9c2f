// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintDialog.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/CommandLine.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "print/MarginCheck.h"
#include "print/PagePrint.h"
#include "print/PrintJob.h"
#include "print/PrinterInfo.h"
#include "sheet/SheetWindow.h"

namespace tess {
namespace {

const char* const kDriverHint =
    "This Error might occur if a Default Printer driver does not exist for your computer.";

// The largest copy count a printer's copies field holds.
constexpr double kMostCopies = 32767;

void reportRunError(Prompter& prompter, const std::exception& e, const char* operation) {
    prompter.reportError(e, err::SubscriptOutOfRange, processErrorTitle("frmPrint", operation));
}

// Device units at 600 dots per inch to whole twips.
double offsetTwips(double deviceUnits) {
    return deviceUnits > 0 ? std::nearbyint(deviceUnits / 600 * 1440) : 0;
}

} // namespace

int copiesFromText(const std::string& text) {
    // A number as a whole: blanks around it, an optional sign, digits with at
    // most one decimal point.
    size_t i = text.find_first_not_of(' ');
    const size_t end = text.find_last_not_of(' ');
    if (i == std::string::npos)
        return 0;
    const std::string core = text.substr(i, end - i + 1);
    char* stop = nullptr;
    const double v = std::strtod(core.c_str(), &stop);
    if (stop != core.c_str() + core.size() || core.find_first_of("eExXnNiI") != std::string::npos)
        return 0;
    if (!(v >= 1) || v > kMostCopies)
        return 0;
    return static_cast<int>(v);
}

PrintDialog::PrintDialog(EditorState& state, SheetWindow* sheet, PrinterInfo& printer, PrintJob& job,
                         Prompter& prompter, double screenTwipsPerPixel)
    : s_(state), sheet_(sheet), printer_(printer), job_(job), prompter_(prompter),
      screenTpp_(screenTwipsPerPixel) {}

void PrintDialog::status(const std::string& text) {
    txtStatus = text;
    if (statusChanged)
        statusChanged(text);
}

bool PrintDialog::acceptCopiesKey(int character) {
    return character >= '0' && character <= '9';
}

void PrintDialog::checkMargins() {
    s_.marginCheck.topBottom = s_.chart.settings.marginTop / 1440;
    s_.marginCheck.leftRight = s_.chart.settings.marginLeft / 1440;
    verify_margin(s_.marginCheck, printer_, prompter_, landscape(), s_.usesSquareSheet());
}

bool PrintDialog::load() {
    try {
        printer_.setUp(landscape());
        lblPrinter = printer_.deviceName();
        txtCopies = "1";
        txtStatus = "waiting...";
        checkMargins();
        if (s_.marginCheck.topBottomTooSmall || s_.marginCheck.leftRightTooSmall)
            prompter_.message(marginErrorText(s_.marginCheck), "Margin Error", MsgIcon::Critical,
                              MsgButtons::Ok);
        return true;
    } catch (const std::exception& e) {
        prompter_.message(processErrorText(errorNumber(e, err::SubscriptOutOfRange), e.what()) + "\n\n" +
                              kDriverHint,
                          processErrorTitle("frmPrint", "Form_Load"), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
}

bool PrintDialog::cmdOK() {
    const int copies = copiesFromText(txtCopies);
    if (copies < 1) {
        prompter_.message("Invalid number of copies.", "Print error", MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    checkMargins();
    if (s_.marginCheck.topBottomTooSmall || s_.marginCheck.leftRightTooSmall) {
        const MsgAnswer a =
            prompter_.message(marginErrorText(s_.marginCheck) + "\r\n\r\nDo you wish to continue?",
                              "Margin Error", MsgIcon::None, MsgButtons::YesNo);
        if (a != MsgAnswer::Yes)
            return false;
    }
    const bool anything = chkGrid || chkPrintLegend;
    printed = false;
    printedFile.clear();
    bool failed = false;
    try {
        // Without a system printer the pages go to a PDF file the user names.
        if (anything && job_.writesToFile()) {
            const std::string folder = s_.documentsFolder;
            std::string path = prompter_.saveFile({"Print", s_.chart.projectInfo.projectName + ".pdf", folder,
                                                   "PDF file (*.pdf)|*.pdf", false});
            if (path.empty())
                return false;
            path = withExtensionWhenNone(path, ".pdf");
            // Replacing a file asks first; No keeps the file and the dialog open.
            std::error_code ec;
            if (std::filesystem::exists(path, ec) &&
                prompter_.message("File Name already exists...do you wish to replace?\n[" + path + "]",
                                  "Print", MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes)
                return false;
            job_.setOutputFile(path);
            printedFile = path;
        }
        status("Set copies = " + std::to_string(copies));
        job_.setCopies(copies);
        printOffsetX = offsetTwips(printer_.physicalOffsetX());
        printOffsetY = offsetTwips(printer_.physicalOffsetY());
    } catch (const std::exception& e) {
        reportRunError(prompter_, e, "cmdOK_Click");
        return false;
    }

    const StatusSink sink = [this](const std::string& t) { status(t); };
    auto page = [&]() -> PageContext {
        if (!sheet_)
            throw ProcessError(err::InvalidPropertyValue, "No sheet is open");
        return PageContext{*sheet_, job_.page(), printOffsetX, printOffsetY, screenTpp_, sink};
    };
    // Each stage reports its own failure and the run goes on, so the job is
    // still ended.
    try {
        printCells = makegrid(s_, sink);
    } catch (const std::exception& e) {
        reportRunError(prompter_, e, "makegrid");
        failed = true;
    }
    if (chkGrid) {
        try {
            PageContext ctx = page();
            printgrid(ctx, printCells);
        } catch (const std::exception& e) {
            reportRunError(prompter_, e, "printgrid");
            failed = true;
        }
    }
    if (chkPrintLegend) {
        try {
            if (chkGrid)
                job_.newPage();
            PageContext ctx = page();
            printLegend(ctx);
        } catch (const std::exception& e) {
            reportRunError(prompter_, e, "printLegend");
            failed = true;
        }
    }
    if (anything) {
        try {
            job_.endDoc();
        } catch (const std::exception& e) {
            reportRunError(prompter_, e, "cmdOK_Click");
            failed = true;
        }
    }
    printed = anything && !failed;
    if (!printed)
        printedFile.clear();
    status("EndDoc");
    unload();
    return true;
}

} // namespace tess
