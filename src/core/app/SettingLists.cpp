// The setting lists, the grid type menus and the Options menu.
#include "app/MainController.h"
#include "model/TextUtil.h"

namespace tess {

bool MainController::has_data() const {
    const CellGrid& c = s_.cells;
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            const GridCell& g = c(i, j);
            if ((!g.color.empty() && g.color != "skip") || !g.symbol.empty()) return true;
        }
    return s_.lines.size() > 1;
}

void MainController::applyLineWidth() {
    const int i = s_.main.comboLineWidth.index;
    if (i >= 0 && i <= 2) s_.lineWidthPixels = static_cast<float>(i + 1);
}

void MainController::densityListChanged(ListState& list, const std::string& prompt, const std::string& title) {
    if (s_.main.listsLoading) return;
    if (parseInteger(list.tag).value_or(-1) == list.index) return;
    if (has_data() &&
        prompter_.message(prompt, title, MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        s_.main.listsLoading = true;
        list.index = static_cast<int>(parseInteger(list.tag).value_or(-1));
        s_.main.listsLoading = false;
        return;
    }
    GridSheet* sheet = frmGrid();
    if (!sheet) return;
    sheet->clear_select_range();
    s_.toolMode = "none";
    setToolMode("none");
    sheet->reset_data();
    list.tag = std::to_string(list.index);
    focusRequest_ = true;
}

void MainController::comboSquares_Click() {
    densityListChanged(s_.main.comboSquares, "Changing the number of squares per inch may cause data to be lost.",
                       "Change Squares per inch");
}

void MainController::comboStitches_Click() {
    densityListChanged(s_.main.comboStitches,
                       "Changing the number of stitches per inch may cause data to be lost.",
                       "Change Stitches per inch");
}

void MainController::comboRows_Click() {
    densityListChanged(s_.main.comboRows, "Changing the number of rows per inch may cause data to be lost.",
                       "Change Rows per inch");
}

void MainController::comboOrientation_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading) return;
    if (m.comboOrientation.index == s_.sheetOrientation) return;
    if (has_data() && prompter_.message("Changing the Sheet Orientation may cause data to be lost.",
                                        "Change Sheet Orientation", MsgIcon::None,
                                        MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        m.listsLoading = true;
        m.comboOrientation.index = s_.sheetOrientation;
        m.listsLoading = false;
        return;
    }
    GridSheet* sheet = frmGrid();
    if (!sheet) return;
    s_.sheetOrientation = static_cast<int16_t>(m.comboOrientation.index == 1 ? 1 : 0);
    s_.toolMode = "none";
    setToolMode("none");
    sheet->clear_select_range();
    sheet->size_form();
    sheet->left = 200;
    sheet->reset_data();
    // Notes that would now stand off the page go.
    for (auto it = sheet->notes.labels.begin(); it != sheet->notes.labels.end();) {
        if (it->second.top > sheet->height() - 100 || it->second.left > sheet->width() - 300)
            it = sheet->notes.labels.erase(it);
        else
            ++it;
    }
    sheet->legend.rect.top = s_.marginTop + 700 + 100;
    sheet->legend.rect.left = s_.marginLeft + 100;
    m.comboOrientation.tag = m.comboOrientation.index == 1 ? "Landscape" : "Portrait";
    focusRequest_ = true;
}

void MainController::comboScale_Click() {
    MainWindowState& m = s_.main;
    const int i = m.comboScale.index;
    if (i < 0 || (i == 0 && s_.viewScale == 1) || (i == 1 && s_.viewScale == 0.75)) return;
    GridSheet* sheet = frmGrid();
    if (!sheet) return;
    s_.viewScale = i == 1 ? 0.75 : 1;
    sheet->size_form();
    sheet->clear_select_range();
    sheet->left = 200;
    s_.toolMode = "none";
    setToolMode("none");
    s_.keepCells = true;
    std::string errX;
    sheet->draw_grid(errX);
    s_.keepCells = false;
    sheet->redraw(errX);
    sheet->configLegend(true);
    focusRequest_ = true;
}

void MainController::comboLineWidth_Click() {
    applyLineWidth();
    if (GridSheet* sheet = frmGrid()) {
        std::string errX;
        sheet->redraw(errX);
    }
    focusRequest_ = true;
}

void MainController::mnuGridSquare_Click() {
    if (s_.main.mnuGridSquare) return;
    if (s_.main.mnuGridknitting) switchSquaresKnitting(false);
}

void MainController::mnuGridknitting_Click() {
    if (s_.main.mnuGridknitting) return;
    if (s_.main.mnuGridSquare) switchSquaresKnitting(true);
}

void MainController::switchSquaresKnitting(bool toKnitting) {
    MainWindowState& m = s_.main;
    m.mnuGridSquare = !toKnitting;
    m.mnuGridknitting = toKnitting;
    m.mnuGridBrick = false;
    s_.gridType = toKnitting ? "k" : "s";
    s_.chartSetup.gridType = s_.gridType;
    s_.saveState = "new";

    // The panel as for a new chart, but group 4 keeps whatever it showed.
    const bool group4 = m.panel.frameSymbolsVisible[3];
    arrangeToolPanel();
    m.panel.frameSymbolsVisible[3] = group4;
    m.clearSelectedLineEnabled = false;
    m.clearAllLinesEnabled = s_.lines.size() > 1;
    for (ToolButton* b : {&m.chkPen, &m.chkSelect, &m.chkErase, &m.chkFill, &m.chkCopy, &m.chkMove,
                          &m.chkDrawLine, &m.chkDeleteLine})
        b->checked = false;

    m.listsLoading = true;
    if (toKnitting) {
        m.comboStitches = {m.comboSquares.index, m.comboSquares.tag};
        m.comboRows = {m.comboSquares.index, m.comboSquares.tag};
    } else {
        const ListState& larger = m.comboStitches.index >= m.comboRows.index ? m.comboStitches : m.comboRows;
        m.comboSquares = {larger.index, std::to_string(larger.index)};
    }
    m.listsLoading = false;
    if (GridSheet* sheet = frmGrid()) {
        sheet->reset_data();
        sheet->toolPointer = 0;
    }
}

void MainController::mnuShowGrid_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading) return;
    if (m.mnuShowGridCaption == "Hide Grid") {
        m.mnuShowGridCaption = "Show Grid";
        s_.gridVisible = "h";
    } else if (m.mnuShowGridCaption == "Show Grid") {
        m.mnuShowGridCaption = "Hide Grid";
        s_.gridVisible = "v";
    } else {
        return;
    }
    if (GridSheet* sheet = frmGrid()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

void MainController::mnuOptionsHideLegend_Click() {
    MainWindowState& m = s_.main;
    const bool show = m.mnuOptionsHideLegendCaption == "Show Legend";
    m.mnuOptionsHideLegendCaption = show ? "Hide Legend" : "Show Legend";
    if (SheetWindow* sheet = activeSheet()) sheet->legend.visible = show;
    s_.legendVisible = show ? "v" : "h";
}

void MainController::mnuOptionsConfirmCopy_Click() {
    s_.main.mnuConfirmCopy = !s_.main.mnuConfirmCopy;
    s_.confirmCopy = s_.main.mnuConfirmCopy ? "T" : "F";
}

void MainController::mnuOptionsConfirmMove_Click() {
    s_.main.mnuConfirmMove = !s_.main.mnuConfirmMove;
    s_.confirmMove = s_.main.mnuConfirmMove ? "T" : "F";
}

}  // namespace tess
