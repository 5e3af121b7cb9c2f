// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool buttons and the Edit menu's clearing entries and notes.
#include "app/AppState.h"
#include "chart/Turn.h"

namespace tess {

class MainController;

class ToolsAndEdit {
  public:
    explicit ToolsAndEdit(MainController& app);

    // Applies a tool mode to the tool buttons and the open sheet.
    void setToolMode(ToolMode mode);
    // The tool buttons, with the state the user just gave them.
    void chkPen_Click(bool checked);
    void chkSelect_Click(bool checked);
    void chkErase_Click(bool checked);
    void chkFill_Click(bool checked);
    void chkCopy_Click(bool checked);
    void chkMove_Click(bool checked);
    void chkDrawLine_Click(bool checked);
    void chkDeleteLine_Click(bool checked);
    // What a click that unchecks SEL does, when SEL is checked.
    void uncheckSelectTool();
    // A selection is shown: the Erase, Fill, Copy and Move buttons may be used.
    void enableRangeTools();
    // Every tool button unchecked, raising no clicks.
    void resetToolButtons();

    // Opening the Edit menu enables its line entries, and Clear All Notes
    // while the open sheet has notes.
    void mnuEdit_Opening();
    void mnuEditClearAllLines_Click();
    void mnuEditClearLine_Click();
    void mnuEditClearNotes_Click();
    void mnuEditClearAll_Click();
    void cmdNote_Click();
    // Edit > Mirror and Rotate on the selection, or the whole chart when
    // nothing is selected.
    void mnuEditTurn_Click(Turn turn);
    // The range a turn acts on now: the selection or the whole chart.
    CellRange turnRange();
    // Greys the turn entries that cannot act on that range.
    void refreshTurnEntries();

  private:
    MainController& app_;
    AppState& s_;
};

} // namespace tess
