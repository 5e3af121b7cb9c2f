// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edit > Undo and Redo: the history's steps put back through the chart's door,
// then the lists, the sheet and its boxes shown as the chart now holds them.
#include "app/AppState.h"
#include "chart/History.h"

namespace tess {

class MainController;

class UndoRedo {
  public:
    explicit UndoRedo(MainController& app);

    // One user action at a time, back or forth. Nothing happens while a
    // stroke is under way or when there is no such step.
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    ChartHistory& history() { return history_; }
    // The menu entries' captions and enabled state as the history stands.
    void refreshUndoMenu();

  private:
    void stepHistory(bool back);
    // Brings the lists, menus, sheet and boxes in line with what an undo or
    // redo put back.
    void showRestored(const ChartHistory::Applied& done);

    MainController& app_;
    AppState& s_;
    ChartHistory history_;
};

} // namespace tess
