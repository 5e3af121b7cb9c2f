// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Print dialog (frmPrint) without its widgets: the default printer's name,
// the copies, which sheets, and the print run behind OK. The Qt dialog mirrors
// these fields; tests drive them directly.
#include <functional>
#include <string>

#include "chart/EditorState.h"

namespace tess {

class PrinterInfo;
class PrintJob;
class Prompter;
class SheetWindow;

class PrintDialog {
  public:
    // sheet: the open sheet window (frmGrid or frmGridBrick), or nullptr.
    // screenTwipsPerPixel: the display's, for the width of overlay lines.
    PrintDialog(EditorState& state, SheetWindow* sheet, PrinterInfo& printer, PrintJob& job,
                Prompter& prompter, double screenTwipsPerPixel);

    // The dialog's controls.
    std::string lblPrinter;
    std::string txtCopies = "1";
    std::string txtStatus = "waiting...";
    bool chkGrid = true;         // "Print Chart"
    bool chkPrintLegend = false; // "Print Legend Sheet"

    // Called with every status message, in order (the dialog decides how often
    // to show one).
    std::function<void(const std::string&)> statusChanged;

    // The offsets of the run in twips, and the copy of the cells at 100 %.
    double printOffsetX = 0;
    double printOffsetY = 0;
    CellGrid printCells;

    // Form_Load. False when the dialog must close again (the printer could
    // not be set up; the error has been shown).
    bool load();

    // txtCopies takes digits only; everything else typed is dropped, backspace too.
    static bool acceptCopiesKey(int character);

    // OK: the print run. True when the dialog closes; false when it stays
    // open (bad copies, a margin warning answered No, no file chosen).
    bool cmdOK();

    // After OK: whether every page went to the printer without a failure, and
    // the PDF file they went to when there is no system printer ("" else).
    bool printed = false;
    std::string printedFile;

    // Unload: the cell copy goes.
    void unload() { printCells.release(); }

  private:
    void status(const std::string& text);
    // The margins against the printer as they stand.
    void checkMargins();
    bool landscape() const { return s_.chart.settings.sheetOrientation == 1; }

    EditorState& s_;
    SheetWindow* sheet_;
    PrinterInfo& printer_;
    PrintJob& job_;
    Prompter& prompter_;
    double screenTpp_;
};

// The copies entry as a number of copies: 0 when it is not a number of at
// least one (or more than a printer takes).
int copiesFromText(const std::string& text);

} // namespace tess
