// SPDX-License-Identifier: GPL-3.0-or-later
// The setting lists, and the lists shown as the chart's settings or the stored defaults say.
#include <optional>

#include "app/SettingLists.h"

#include "app/ChangeTracker.h"
#include "app/MainController.h"
#include "legend/GridColors.h"
#include "model/TextUtil.h"

namespace tess {

SettingLists::SettingLists(MainController& app) : app_(app), s_(app.state()) {}

bool SettingLists::has_data() const {
    const CellGrid& c = s_.chart.cells;
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            const GridCell& g = c(i, j);
            if ((!g.color.empty() && g.color != "skip") || !g.symbol.empty())
                return true;
        }
    return s_.chart.lines.size() > 1;
}

void SettingLists::recordRelayout() {
    s_.door.settings();
    s_.door.layout();
    s_.door.lines();
    s_.door.paletteSymbols();
}

void SettingLists::takeSettingsFromLists() {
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

void SettingLists::applyLineWidth() {
    const int i = s_.main.comboLineWidth.index;
    if (i >= 0 && i <= 2)
        s_.chart.settings.lineWidthPixels = static_cast<float>(i + 1);
}

void SettingLists::densityListChanged(ListState& list, const std::string& prompt, const std::string& title) {
    if (s_.main.listsLoading)
        return;
    if (parseInteger(list.tag).value_or(-1) == list.index)
        return;
    if (has_data() &&
        app_.prompter().message(prompt, title, MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        s_.main.listsLoading = true;
        list.index = static_cast<int>(parseInteger(list.tag).value_or(-1));
        s_.main.listsLoading = false;
        return;
    }
    GridSheet* sheet = app_.sheets().frmGrid();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, title);
    recordRelayout();
    takeSettingsFromLists();
    sheet->clear_select_range();
    s_.toolMode = ToolMode::None;
    app_.tools().setToolMode(ToolMode::None);
    sheet->reset_data();
    list.tag = std::to_string(list.index);
    app_.requestFocus();
}

void SettingLists::comboSquares_Click() {
    densityListChanged(s_.main.comboSquares,
                       "Changing the number of squares per inch may cause data to be lost.",
                       "Change Squares per inch");
}

void SettingLists::comboStitches_Click() {
    densityListChanged(s_.main.comboStitches,
                       "Changing the number of stitches per inch may cause data to be lost.",
                       "Change Stitches per inch");
}

void SettingLists::comboRows_Click() {
    densityListChanged(s_.main.comboRows, "Changing the number of rows per inch may cause data to be lost.",
                       "Change Rows per inch");
}

void SettingLists::comboOrientation_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading)
        return;
    if (m.comboOrientation.index == s_.chart.settings.sheetOrientation)
        return;
    if (has_data() && app_.prompter().message("Changing the Sheet Orientation may cause data to be lost.",
                                              "Change Sheet Orientation", MsgIcon::None,
                                              MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        m.listsLoading = true;
        m.comboOrientation.index = s_.chart.settings.sheetOrientation;
        m.listsLoading = false;
        return;
    }
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, "Change Sheet Orientation");
    recordRelayout();
    s_.chart.settings.sheetOrientation = static_cast<int16_t>(m.comboOrientation.index == 1 ? 1 : 0);
    s_.toolMode = ToolMode::None;
    app_.tools().setToolMode(ToolMode::None);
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
    app_.requestFocus();
}

void SettingLists::comboScale_Click() {
    MainWindowState& m = s_.main;
    const int i = m.comboScale.index;
    if (i < 0 || (i == 0 && s_.chart.settings.viewScale == 1) ||
        (i == 1 && s_.chart.settings.viewScale == 0.75))
        return;
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, "Change View Scale");
    recordRelayout();
    s_.chart.settings.viewScale = i == 1 ? 0.75 : 1;
    sheet->size_form();
    sheet->clear_select_range();
    sheet->left = 200;
    s_.toolMode = ToolMode::None;
    app_.tools().setToolMode(ToolMode::None);
    std::string errX;
    sheet->draw_grid(errX, CellsOnLayout::Keep);
    sheet->redraw(errX);
    sheet->configLegend(true);
    app_.requestFocus();
}

void SettingLists::comboLineWidth_Click() {
    ChartEdit edit(s_.door, "Change Line Width");
    s_.door.settings();
    applyLineWidth();
    if (SheetWindow* sheet = app_.sheets().activeSheet()) {
        std::string errX;
        sheet->redraw(errX);
    }
    app_.requestFocus();
}

void SettingLists::comboGrid_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading)
        return;
    static const char* const kSizes[] = {"Grid .12", "Grid .18", "Grid .25"};
    const int i = m.comboGrid.index;
    const std::string text = i >= 0 && i <= 2 ? kSizes[i] : "";
    if (text == m.comboGrid.tag)
        return;
    if (has_data() &&
        app_.prompter().message("Changing the Grid cell size may cause data to be lost.", "Change Cell Size",
                                MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        m.listsLoading = true;
        m.comboGrid.index = -1;
        for (int k = 0; k < 3; ++k)
            if (m.comboGrid.tag == kSizes[k])
                m.comboGrid.index = k;
        m.listsLoading = false;
        return;
    }
    BrickSheet* sheet = app_.sheets().frmGridBrick();
    if (!sheet)
        return;
    ChartEdit edit(s_.door, "Change Cell Size");
    recordRelayout();
    takeSettingsFromLists();
    sheet->clear_select_range();
    s_.toolMode = ToolMode::None;
    app_.tools().setToolMode(ToolMode::None);
    sheet->reset_data();
    m.comboGrid.tag = text;
    app_.requestFocus();
}

void SettingLists::comboBrickOrientation_Click() {
    MainWindowState& m = s_.main;
    if (m.listsLoading)
        return;
    ListState& list = m.comboBrickOrientation;
    if (parseInteger(list.tag).value_or(-1) == list.index)
        return;
    if (has_data() && app_.prompter().message("Changing the Grid Orientation may cause data to be lost.",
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
    if (BrickSheet* sheet = app_.sheets().frmGridBrick())
        sheet->reset_data();
}

void SettingLists::comboGridColor_Click() {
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
    if (BrickSheet* sheet = app_.sheets().frmGridBrick()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

void SettingLists::setListsFromDefaults() {
    MainWindowState& m = s_.main;
    static const char* const kGridTags[] = {"Grid .12", "Grid .18", "Grid .25"};
    auto index = [](const std::string& text) { return static_cast<int>(parseInteger(text).value_or(-1)); };

    m.comboGrid.index = index(s_.defaultPitch);
    m.comboGrid.tag = m.comboGrid.index >= 0 && m.comboGrid.index <= 2 ? kGridTags[m.comboGrid.index] : "";
    m.comboSquares = {index(s_.defaultSquares), s_.defaultSquares};
    m.comboStitches = {index(s_.defaultStitches), s_.defaultStitches};
    m.comboRows = {index(s_.defaultRows), s_.defaultRows};
    m.comboLineWidth.index = index(s_.defaultLineW);
    applyLineWidth();
    m.comboOrientation.index = index(s_.defaultOrient);
    m.comboOrientation.tag = m.comboOrientation.index == 1 ? "Landscape" : "Portrait";
    m.comboScale.index = index(s_.defaultScale);
    m.comboBrickOrientation = s_.brickOrientation == "h" ? ListState{0, "0"} : ListState{1, "1"};
}

void SettingLists::selectStoredGridColor() {
    if (auto m = findGridColor(s_.chart.settings.gridColorName))
        s_.main.comboGridColor.index = m->position - 1;
    comboGridColor_Click();
}

void SettingLists::showSettingsOnLists() {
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

ChartSetup SettingLists::setupFromLists() const {
    const MainWindowState& m = s_.main;
    ChartSetup cs = s_.chartSetup;
    cs.cellSize = m.comboGrid.index == 0 ? "125" : m.comboGrid.index == 1 ? "187" : "250";
    cs.squaresIndex = std::to_string(m.comboSquares.index);
    cs.stitchesIndex = std::to_string(m.comboStitches.index);
    cs.rowsIndex = std::to_string(m.comboRows.index);
    cs.lineWidthIndex = static_cast<int16_t>(m.comboLineWidth.index);
    cs.orientationIndex = static_cast<int16_t>(m.comboOrientation.index);
    cs.brickOrientation = m.comboBrickOrientation.index == 1 ? "v" : "h";
    cs.scaleIndex = static_cast<int16_t>(m.comboScale.index);
    cs.marginTop = s_.chart.settings.marginTop;
    cs.marginBottom = s_.chart.settings.marginBottom;
    cs.marginLeftRight = s_.chart.settings.marginRight;
    cs.gridType = s_.gridType;
    return cs;
}

} // namespace tess
