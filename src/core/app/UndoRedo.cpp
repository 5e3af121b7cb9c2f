// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Redo: the history's steps put back through the chart's door,
// then the lists, the sheet and its boxes shown as the chart now holds them.
#include "app/UndoRedo.h"

#include "app/MainController.h"
#include "model/ProcessError.h"

namespace tess {

UndoRedo::UndoRedo(MainController& app) : app_(app), s_(app.state()) {}

void UndoRedo::mnuEditUndo_Click() {
    stepHistory(true);
}

void UndoRedo::mnuEditRedo_Click() {
    stepHistory(false);
}

void UndoRedo::refreshUndoMenu() {
    MainWindowState& m = s_.main;
    m.mnuEditUndoEnabled = history_.canUndo();
    m.mnuEditUndoCaption = m.mnuEditUndoEnabled ? "&Undo " + history_.undoAction() : "&Undo";
    m.mnuEditRedoEnabled = history_.canRedo();
    m.mnuEditRedoCaption = m.mnuEditRedoEnabled ? "&Redo " + history_.redoAction() : "&Redo";
}

void UndoRedo::stepHistory(bool back) {
    // A stroke still under way would be cut in two.
    if (!app_.sheets().activeSheet() || s_.door.editing())
        return;
    const ChartHistory::Show show = [this](const ChartHistory::Applied& done) { showRestored(done); };
    try {
        if (back)
            history_.undo(s_.door, show);
        else
            history_.redo(s_.door, show);
    } catch (const std::exception& e) {
        // Half a step may have been put back: the steps around it no longer
        // fit the chart, so none is offered again.
        history_.clear();
        refreshUndoMenu();
        app_.prompter().reportError(
            e, err::SubscriptOutOfRange,
            processErrorTitle("MDIForm1", back ? "mnuEditUndo_Click" : "mnuEditRedo_Click"));
        return;
    }
    refreshUndoMenu();
    app_.requestFocus();
}

void UndoRedo::showRestored(const ChartHistory::Applied& done) {
    const unsigned parts = done.parts;
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        return;
    MainWindowState& m = s_.main;
    std::string errX;
    if (parts & kChartSettings) {
        const GridKind shownKind = m.mnuGridSquare     ? GridKind::Squares
                                   : m.mnuGridknitting ? GridKind::Knitting
                                                       : GridKind::Brick;
        app_.lists().showSettingsOnLists();
        s_.marginCheck.topBottom = s_.chart.settings.marginTop / 1440;
        s_.marginCheck.leftRight = s_.chart.settings.marginLeft / 1440;
        if (shownKind != s_.chart.settings.gridKind) {
            app_.pen().arrangeToolPanel();
            app_.tools().resetToolButtons();
        }
        // The settings may need the other kind of sheet, and always a fresh
        // layout of the page: the cells come back as they were, laid out.
        if ((app_.sheets().frmGrid() != nullptr) != s_.usesSquareSheet())
            sheet = &app_.sheets().loadSheetForGridType();
        m.listsLoading = true;
        const bool laidOut = app_.sheets().layOutFreshSheet(*sheet, CellsOnLayout::Keep);
        m.listsLoading = false;
        if (!laidOut)
            throw ProcessError(err::InvalidPropertyValue, "The grid cannot be laid out");
        sheet->legendFromChart();
        sheet->notesFromChart();
        if (app_.sheets().frmGridBrick())
            app_.lists().selectStoredGridColor();
        else
            sheet->redraw(errX);
    } else {
        if (parts & (kChartLegendBox | kChartPalette))
            sheet->legendFromChart();
        if (parts & kChartNotes)
            sheet->notesFromChart();
        // A document's repeat boxes and its own stitches' glyphs show all over the sheet.
        if (parts & (kChartLayout | kChartLines | kChartDocument))
            sheet->redraw(errX);
        else if (parts & kChartCells)
            sheet->repaintCells(done.cells);
    }
    if (parts & kChartTexts)
        sheet->write_header();
    if (parts & (kChartSettings | kChartLayout)) {
        // The cells under the selection may be gone or elsewhere.
        s_.toolMode = ToolMode::None;
        sheet->clear_select_range();
        app_.tools().setToolMode(ToolMode::None);
    }
    if (parts & (kChartLines | kChartSettings | kChartLayout)) {
        if (GridSheet* grid = app_.sheets().frmGrid())
            grid->dropLinePick();
        m.clearSelectedLineEnabled = false;
    }
    m.clearAllLinesEnabled = s_.usesSquareSheet() && s_.chart.lines.size() > 1;
}

} // namespace tess
