// Edit > Undo and Redo: the history's steps put back through the chart's door,
// then the lists, the sheet and its boxes shown as the chart now holds them.
#include "app/MainController.h"
#include "legend/GridColors.h"
#include "model/ProcessError.h"

namespace tess {

void MainController::mnuEditUndo_Click() {
    stepHistory(true);
}

void MainController::mnuEditRedo_Click() {
    stepHistory(false);
}

void MainController::refreshUndoMenu() {
    MainWindowState& m = s_.main;
    m.mnuEditUndoEnabled = history_.canUndo();
    m.mnuEditUndoCaption = m.mnuEditUndoEnabled ? "&Undo " + history_.undoAction() : "&Undo";
    m.mnuEditRedoEnabled = history_.canRedo();
    m.mnuEditRedoCaption = m.mnuEditRedoEnabled ? "&Redo " + history_.redoAction() : "&Redo";
}

void MainController::stepHistory(bool back) {
    // A stroke still under way would be cut in two.
    if (!activeSheet() || s_.door.editing())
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
        prompter_.reportError(
            e, err::SubscriptOutOfRange,
            processErrorTitle("MDIForm1", back ? "mnuEditUndo_Click" : "mnuEditRedo_Click"));
        return;
    }
    refreshUndoMenu();
    focusRequest_ = true;
}

void MainController::showSettingsOnLists() {
    static const char* const kSizes[] = {"Grid .12", "Grid .18", "Grid .25"};
    const ChartSettings& cs = s_.chart.settings;
    MainWindowState& m = s_.main;
    m.listsLoading = true;
    m.mnuGridSquare = cs.gridKind == GridKind::Squares;
    m.mnuGridknitting = cs.gridKind == GridKind::Knitting;
    m.mnuGridBrick = cs.gridKind == GridKind::Brick;
    s_.gridType = gridKindCode(cs.gridKind);
    s_.chartSetup.gridType = s_.gridType;
    m.comboSquares = {cs.squaresIndex, std::to_string(cs.squaresIndex)};
    m.comboStitches = {cs.stitchesIndex, std::to_string(cs.stitchesIndex)};
    m.comboRows = {cs.rowsIndex, std::to_string(cs.rowsIndex)};
    m.comboGrid = {cs.brickSizeIndex,
                   cs.brickSizeIndex >= 0 && cs.brickSizeIndex <= 2 ? kSizes[cs.brickSizeIndex] : ""};
    m.comboBrickOrientation = {cs.brickOrientationIndex, std::to_string(cs.brickOrientationIndex)};
    m.comboOrientation = {cs.sheetOrientation == 1 ? 1 : 0,
                          cs.sheetOrientation == 1 ? "Landscape" : "Portrait"};
    m.comboScale.index = cs.viewScale == 1 ? 0 : 1;
    const int width = static_cast<int>(cs.lineWidthPixels) - 1;
    if (width >= 0 && width <= 2)
        m.comboLineWidth.index = width;
    m.mnuShowGridCaption = cs.gridShown ? "Hide Grid" : "Show Grid";
    s_.gridVisible = cs.gridShown ? "v" : "h";
    m.mnuOptionsHideLegendCaption = cs.legendShown ? "Hide Legend" : "Show Legend";
    s_.legendVisible = cs.legendShown ? "v" : "h";
    if (auto color = findGridColor(cs.gridColorName))
        m.comboGridColor.index = color->position - 1;
    m.listsLoading = false;
}

void MainController::showRestored(const ChartHistory::Applied& done) {
    const unsigned parts = done.parts;
    SheetWindow* sheet = activeSheet();
    if (!sheet)
        return;
    MainWindowState& m = s_.main;
    std::string errX;
    if (parts & kChartSettings) {
        const GridKind shownKind = m.mnuGridSquare     ? GridKind::Squares
                                   : m.mnuGridknitting ? GridKind::Knitting
                                                       : GridKind::Brick;
        showSettingsOnLists();
        s_.marginCheck.topBottom = s_.chart.settings.marginTop / 1440;
        s_.marginCheck.leftRight = s_.chart.settings.marginLeft / 1440;
        if (shownKind != s_.chart.settings.gridKind) {
            arrangeToolPanel();
            resetToolButtons();
        }
        // The settings may need the other kind of sheet, and always a fresh
        // layout of the page: the cells come back as they were, laid out.
        if ((frmGrid_ != nullptr) != s_.usesSquareSheet())
            sheet = &loadSheetForGridType();
        s_.keepCells = true;
        m.listsLoading = true;
        errX = layOutFreshSheet(*sheet);
        m.listsLoading = false;
        s_.keepCells = false;
        if (errX == "err")
            throw ProcessError(err::InvalidPropertyValue, "The grid cannot be laid out");
        sheet->legendFromChart();
        sheet->notesFromChart();
        if (frmGridBrick_)
            selectStoredGridColor();
        else
            sheet->redraw(errX);
    } else {
        if (parts & (kChartLegendBox | kChartPalette))
            sheet->legendFromChart();
        if (parts & kChartNotes)
            sheet->notesFromChart();
        if (parts & (kChartLayout | kChartLines))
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
        setToolMode(ToolMode::None);
    }
    if (parts & (kChartLines | kChartSettings | kChartLayout)) {
        if (GridSheet* grid = frmGrid())
            grid->dropLinePick();
        m.clearSelectedLineEnabled = false;
    }
    m.clearAllLinesEnabled = s_.usesSquareSheet() && s_.chart.lines.size() > 1;
}

} // namespace tess
