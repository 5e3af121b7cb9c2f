// SPDX-License-Identifier: GPL-3.0-or-later
// The Grid menu's grid types and the Options menu.
#include "app/SettingMenus.h"

#include "app/ChangeTracker.h"
#include "app/MainController.h"

namespace tess {

SettingMenus::SettingMenus(MainController& app) : app_(app), s_(app.state()) {}

void SettingMenus::mnuGridSquare_Click() {
    switchGridType("s");
}
void SettingMenus::mnuGridknitting_Click() {
    switchGridType("k");
}
void SettingMenus::mnuGridBrick_Click() {
    switchGridType("b");
}

void SettingMenus::switchGridType(const std::string& newType) {
    MainWindowState& m = s_.main;
    const std::string current = m.mnuGridSquare ? "s" : m.mnuGridknitting ? "k" : "b";
    if (newType == current || !app_.sheets().activeSheet())
        return;
    const bool brickInvolved = newType == "b" || current == "b";
    if (brickInvolved && app_.lists().has_data() &&
        app_.prompter().message(
            "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?",
            "Change Grid Type", MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel)
        return;

    ChartEdit edit(s_.door, "Change Grid Type");
    app_.lists().recordRelayout();
    m.mnuGridSquare = newType == "s";
    m.mnuGridknitting = newType == "k";
    m.mnuGridBrick = newType == "b";
    app_.lists().takeSettingsFromLists();
    s_.gridType = newType;
    s_.chartSetup.gridType = newType;
    s_.saveState = "new";

    // The panel as for a new chart, but group 4 keeps whatever it showed.
    const bool group4 = m.panel.frameSymbolsVisible[3];
    app_.pen().arrangeToolPanel();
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
        SheetWindow& sheet = app_.sheets().loadSheetForGridType();
        app_.sheets().layOutFreshSheet(sheet);
        if (newType != "b")
            app_.sheets().frmGrid()->numberRowsCols(!s_.chart.settings.gridShown);
        sheet.placeLegendForNewChart();
        // Brick legends list colours only.
        if (newType == "b")
            for (size_t i = 1; i < s_.chart.paletteSymbols.size(); ++i)
                s_.chart.paletteSymbols[i].inLegend = 0;
        sheet.configLegend(false);
        sheet.legend.visible = m.mnuOptionsHideLegendCaption == "Hide Legend";
        m.listsLoading = false;
        if (newType == "b")
            app_.lists().selectStoredGridColor();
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
        app_.lists().takeSettingsFromLists();
        app_.sheets().frmGrid()->reset_data();
    }
    if (SheetWindow* sheet = app_.sheets().activeSheet())
        sheet->toolPointer = 0;
}

void SettingMenus::mnuShowGrid_Click() {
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
    app_.lists().takeSettingsFromLists();
    if (SheetWindow* sheet = app_.sheets().activeSheet()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

void SettingMenus::mnuOptionsHideLegend_Click() {
    MainWindowState& m = s_.main;
    const bool show = m.mnuOptionsHideLegendCaption == "Show Legend";
    m.mnuOptionsHideLegendCaption = show ? "Hide Legend" : "Show Legend";
    ChartEdit edit(s_.door, show ? "Show Legend" : "Hide Legend");
    s_.door.settings();
    app_.lists().takeSettingsFromLists();
    if (SheetWindow* sheet = app_.sheets().activeSheet())
        sheet->legend.visible = show;
    s_.legendVisible = show ? "v" : "h";
}

void SettingMenus::mnuOptionsConfirmCopy_Click() {
    s_.main.mnuConfirmCopy = !s_.main.mnuConfirmCopy;
    s_.confirmCopy = s_.main.mnuConfirmCopy ? "T" : "F";
}

void SettingMenus::mnuOptionsConfirmMove_Click() {
    s_.main.mnuConfirmMove = !s_.main.mnuConfirmMove;
    s_.confirmMove = s_.main.mnuConfirmMove ? "T" : "F";
}

} // namespace tess
