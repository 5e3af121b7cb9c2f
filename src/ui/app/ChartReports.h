// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Project > Counts and Project > Written Instructions: two windows that stay
// open beside the chart and follow its changes.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <string>

#include "app/AppState.h"
#include "app/MainController.h"
#include "chart/WrittenInstructions.h"

namespace tess::ui {

class MainWindow;

// Every colour and symbol on the chart with its swatch or glyph, its legend
// description and its count, a total line for each, the library colour a
// description names and what to buy (skeins on square charts, from the fabric
// count and strands set here; grams and tubes of beads), "Copy" for the
// tab-separated table and "Save as Text..." for the same in a file.
class CountsWindow : public QDialog {
    Q_OBJECT
  public:
    CountsWindow(MainController& controller, QWidget* parent);
    // Counts the chart again.
    void refresh();
    // The table as "Copy" puts it on the clipboard.
    const std::string& text() const { return text_; }

    QSpinBox* spnFabricCount;
    QSpinBox* spnStrands;
    QTableWidget* tblCounts;
    QPushButton* cmdCopy;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

  private:
    void save();

    MainController& controller_;
    const AppState& s_;
    std::string text_;
    bool fabricChosen_ = false; // the user set the count; else it follows the chart
};

// A knitting chart written as a pattern, flat or "Knitted in the round", from
// a wrong-side row if asked: a document whole, a sheet's drawn area, the
// "Whole sheet" or the sheet's selection. Long lines wrap; lines with a
// warning (rows whose stitch count does not add up) are marked. "Copy" and
// "Save as Text..." take the whole text.
class InstructionsWindow : public QDialog {
    Q_OBJECT
  public:
    InstructionsWindow(MainController& controller, QWidget* parent);
    // Writes the rows again; a chart that is no longer a knitting chart has none.
    void refresh();
    // The options the window writes with: its boxes and the sheet's selection.
    InstructionOptions options() const;
    // The text lines (0 is the first) marked for a warning.
    std::vector<int> markedLines() const;

    QCheckBox* chkRound;
    QCheckBox* chkFirstWs;
    QCheckBox* chkWhole;
    QLabel* lblArea;
    QPlainTextEdit* txtInstructions;
    QPushButton* cmdCopy;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

  private:
    void save();
    std::string text() const;

    MainController& controller_;
    const AppState& s_;
    bool roundChosen_ = false; // the user set the box; else it follows a document's setting
};

// Wires the menu entries "mnuProjectCounts" and "mnuProjectInstructions" of
// the main window: each opens its window (one of each), which refreshes
// whenever the main window syncs from the state and hides when the project
// closes. Written Instructions is enabled on knitting charts only.
void connectChartReports(MainWindow& window);

} // namespace tess::ui
