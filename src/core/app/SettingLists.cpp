// The setting lists, the grid type menus and the Options menu.
#include <optional>

#include "app/MainController.h"
#include "legend/GridColors.h"
#include "model/ChangeTracker.h"
#include "model/TextUtil.h"

namespace tess {

bool MainController::has_data() const {
    const CellGrid& c = s_.chart.cells;
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            const GridCell& g = c(i, j);
            if ((!g.color.empty() && g.color != "skip") || !g.symbol.empty())
                return true;
        }
    return s_.chart.lines.size() > 1;
}

void MainController::recordRelayout() {
    s_.door.settings();
    s_.door.layout();
    s_.door.lines();
    s_.door.paletteSymbols();
    s_.door.markNotes();
    s_.door.markLegendBox();
}

void MainController::takeSettingsFromLists() {
    const MainWindowState& m = s_.main;
    ChartSettings& cs = s_.door.editing() ? s_.door.settings() : s_.chart.settings;
    cs.gridKind = m.mnuGridSquare     ? GridKind::Squares
                  : m.mnuGridknitting ? GridKind::Knitting
                                      : GridKind::Brick;
    cs.squaresIndex = m.comboSquares.index;
    cs.stitchesIndex = m.comboStitches.index;
    cs.rowsIndex = m.comboRows.index;
    cs.brickSizeIndex = m.comboGrid.index;
    cs.brickOrientationIndex = m.comboBrickOrientation.index;
    cs.gridShown = m.mnuShowGridCaption == "Hide Grid";
    cs.legendShown = m.mnuOptionsHideLegendCaption == "Hide Legend";
}

void MainController::applyLineWidth() {
    const int i = s_.main.comboLineWidth.index;
    if (i >= 0 && i <= 2)
        s_.chart.settings.lineWidthPixels = static_cast<float>(i + 1);
}

void MainController::densityListChanged(ListState& list, const std::string& prompt,
                                        const std::string& title) {
    if (s_.main.listsLoading)
        return;
    if (parseInteger(list.tag).value_or(-1) == list.index)
        return;
    if (has_data() &&
        prompter_.message(prompt, title, MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        s_.main.listsLoading = true;
        list.index = static_cast<int>(parseInteger(list.tag).value_or(-1));
        s_.main.listsLoading = false;
        return;
    }
    GridSheet* sheet = frmGrid();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, title);
    recordRelayout();
    takeSettingsFromLists();
    sheet->clear_select_range();
    s_.toolMode = ToolMode::None;
    setToolMode(ToolMode::None);
    sheet->reset_data();
    list.tag = std::to_string(list.index);
    focusRequest_ = true;
}

void MainController::comboSquares_Click() {
    densityListChanged(s_.main.comboSquares,
                       "Changing the number of squares per inch may cause data to be lost.",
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
    if (m.listsLoading)
        return;
    if (m.comboOrientation.index == s_.chart.settings.sheetOrientation)
        return;
    if (has_data() && prompter_.message("Changing the Sheet Orientation may cause data to be lost.",
                                        "Change Sheet Orientation", MsgIcon::None,
                                        MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        m.listsLoading = true;
        m.comboOrientation.index = s_.chart.settings.sheetOrientation;
        m.listsLoading = false;
        return;
    }
    SheetWindow* sheet = activeSheet();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, "Change Sheet Orientation");
    recordRelayout();
    s_.chart.settings.sheetOrientation = static_cast<int16_t>(m.comboOrientation.index == 1 ? 1 : 0);
    s_.toolMode = ToolMode::None;
    setToolMode(ToolMode::None);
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
    sheet->legend.rect.top = s_.chart.settings.marginTop + 700 + 100;
    sheet->legend.rect.left = s_.chart.settings.marginLeft + 100;
    m.comboOrientation.tag = m.comboOrientation.index == 1 ? "Landscape" : "Portrait";
    focusRequest_ = true;
}

void MainController::comboScale_Click() {
    MainWindowState& m = s_.main;
    const int i = m.comboScale.index;
    if (i < 0 || (i == 0 && s_.chart.settings.viewScale == 1) ||
        (i == 1 && s_.chart.settings.viewScale == 0.75))
        return;
    SheetWindow* sheet = activeSheet();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, "Change View Scale");
    recordRelayout();
    s_.chart.settings.viewScale = i == 1 ? 0.75 : 1;
    sheet->size_form();
    sheet->clear_select_range();
    sheet->left = 200;
    s_.toolMode = ToolMode::None;
    setToolMode(ToolMode::None);
    s_.keepCells = true;
    std::string errX;
    sheet->draw_grid(errX);
    s_.keepCells = false;
    sheet->redraw(errX);
    sheet->configLegend(true);
    focusRequest_ = true;
}

void MainController::comboLineWidth_Click() {
    ChartEdit edit(s_.door, "Change Line Width");
    s_.door.settings();
    applyLineWidth();
    if (SheetWindow* sheet = activeSheet()) {
        std::string errX;
        sheet->redraw(errX);
    }
    focusRequest_ = true;
}

void MainController::mnuGridSquare_Click() {
    switchGridType("s");
}
void MainController::mnuGridknitting_Click() {
    switchGridType("k");
}
void MainController::mnuGridBrick_Click() {
    switchGridType("b");
}

void MainController::switchGridType(const std::string& newType) {
    MainWindowState& m = s_.main;
    const std::string current = m.mnuGridSquare ? "s" : m.mnuGridknitting ? "k" : "b";
    if (newType == current || !activeSheet())
        return;
    const bool brickInvolved = newType == "b" || current == "b";
    if (brickInvolved && has_data() &&
        prompter_.message(
            "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?",
            "Change Grid Type", MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel)
        return;

    ChartEdit edit(s_.door, "Change Grid Type");
    recordRelayout();
    m.mnuGridSquare = newType == "s";
    m.mnuGridknitting = newType == "k";
    m.mnuGridBrick = newType == "b";
    takeSettingsFromLists();
    s_.gridType = newType;
    s_.chartSetup.gridType = newType;
    s_.saveState = "new";

    // The panel as for a new chart, but group 4 keeps whatever it showed.
    const bool group4 = m.panel.frameSymbolsVisible[3];
    arrangeToolPanel();
    m.panel.frameSymbolsVisible[3] = group4;
    m.clearSelectedLineEnabled = false;
    m.clearAllLinesEnabled = newType != "b" && s_.chart.lines.size() > 1;
    for (ToolButton* b : {&m.chkPen, &m.chkSelect, &m.chkErase, &m.chkFill, &m.chkCopy, &m.chkMove,
                          &m.chkDrawLine, &m.chkDeleteLine})
        b->checked = false;

    if (brickInvolved) {
        // The other kind of sheet starts empty.
        s_.chart.cells.release();
        if (newType == "b")
            s_.chart.lines.assign(1, ChartLine{});
        m.listsLoading = true;
        SheetWindow& sheet = loadSheetForGridType();
        layOutFreshSheet(sheet);
        if (newType != "b")
            frmGrid_->numberRowsCols(!s_.chart.settings.gridShown);
        sheet.placeLegendForNewChart();
        // Brick legends list colours only.
        if (newType == "b")
            for (size_t i = 1; i < s_.chart.paletteSymbols.size(); ++i)
                s_.chart.paletteSymbols[i].inLegend = 0;
        sheet.configLegend(false);
        sheet.legend.visible = m.mnuOptionsHideLegendCaption == "Hide Legend";
        m.listsLoading = false;
        if (newType == "b")
            selectStoredGridColor();
        if (newType != "s")
            save_mirror(s_, sheet);
    } else {
        m.listsLoading = true;
        if (newType == "k") {
            m.comboStitches = {m.comboSquares.index, m.comboSquares.tag};
            m.comboRows = {m.comboSquares.index, m.comboSquares.tag};
        } else {
            const ListState& larger =
                m.comboStitches.index >= m.comboRows.index ? m.comboStitches : m.comboRows;
            m.comboSquares = {larger.index, std::to_string(larger.index)};
        }
        m.listsLoading = false;
        takeSettingsFromLists();
        frmGrid_->reset_data();
    }
    if (SheetWindow* sheet = activeSheet())
        sheet->toolPointer = 0;
}

void MainController::comboGrid_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading)
        return;
    static const char* const kSizes[] = {"Grid .12", "Grid .18", "Grid .25"};
    const int i = m.comboGrid.index;
    const std::string text = i >= 0 && i <= 2 ? kSizes[i] : "";
    if (text == m.comboGrid.tag)
        return;
    if (has_data() &&
        prompter_.message("Changing the Grid cell size may cause data to be lost.", "Change Cell Size",
                          MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        m.listsLoading = true;
        m.comboGrid.index = -1;
        for (int k = 0; k < 3; ++k)
            if (m.comboGrid.tag == kSizes[k])
                m.comboGrid.index = k;
        m.listsLoading = false;
        return;
    }
    BrickSheet* sheet = frmGridBrick();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, "Change Cell Size");
    recordRelayout();
    takeSettingsFromLists();
    sheet->clear_select_range();
    s_.toolMode = ToolMode::None;
    setToolMode(ToolMode::None);
    sheet->reset_data();
    m.comboGrid.tag = text;
    focusRequest_ = true;
}

void MainController::comboBrickOrientation_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading)
        return;
    ListState& list = m.comboBrickOrientation;
    if (parseInteger(list.tag).value_or(-1) == list.index)
        return;
    if (has_data() && prompter_.message("Changing the Grid Orientation may cause data to be lost.",
                                        "Change Grid Orientation", MsgIcon::None,
                                        MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        m.listsLoading = true;
        list.index = static_cast<int>(parseInteger(list.tag).value_or(-1));
        m.listsLoading = false;
        return;
    }
    list.tag = std::to_string(list.index);
    ChartEdit edit(s_.door, "Change Grid Orientation");
    recordRelayout();
    takeSettingsFromLists();
    if (BrickSheet* sheet = frmGridBrick())
        sheet->reset_data();
}

void MainController::comboGridColor_Click() {
    const int i = s_.main.comboGridColor.index;
    if (i < 0 || i >= static_cast<int>(kGridColors.size()))
        return;
    // Choosing the stored colour while a chart is set up is not an edit.
    std::optional<ChartEdit> edit;
    if (!s_.main.listsLoading && !s_.door.editing()) {
        edit.emplace(s_.door, "Change Grid Color");
        s_.door.settings();
    }
    int position = 0;
    const int32_t color = gridColorFromName(s_, kGridColors[i].key, position);
    (s_.door.editing() ? s_.door.settings() : s_.chart.settings).gridColor = color;
    if (BrickSheet* sheet = frmGridBrick()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

void MainController::mnuShowGrid_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading)
        return;
    if (m.mnuShowGridCaption == "Hide Grid") {
        m.mnuShowGridCaption = "Show Grid";
        s_.gridVisible = "h";
    } else if (m.mnuShowGridCaption == "Show Grid") {
        m.mnuShowGridCaption = "Hide Grid";
        s_.gridVisible = "v";
    } else {
        return;
    }
    ChartEdit edit(s_.door, m.mnuShowGridCaption == "Show Grid" ? "Hide Grid" : "Show Grid");
    s_.door.settings();
    takeSettingsFromLists();
    if (SheetWindow* sheet = activeSheet()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

void MainController::mnuOptionsHideLegend_Click() {
    MainWindowState& m = s_.main;
    const bool show = m.mnuOptionsHideLegendCaption == "Show Legend";
    m.mnuOptionsHideLegendCaption = show ? "Hide Legend" : "Show Legend";
    ChartEdit edit(s_.door, show ? "Show Legend" : "Hide Legend");
    s_.door.settings();
    takeSettingsFromLists();
    if (SheetWindow* sheet = activeSheet())
        sheet->legend.visible = show;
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

} // namespace tess
