// File > New and the tool panel arrangement for each grid type.
#include "app/MainController.h"
#include "legend/GridColors.h"
#include "model/ChangeTracker.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"

namespace tess {
namespace {

// Tool panel geometry in twips: the palette frame's bottom and the heights of
// a symbol group, the group selector and a list.
constexpr double kPaletteBottom = 2950 + 1950;
constexpr double kGroupHeight = 1460, kMoreHeight = 615, kListHeight = 315;

} // namespace

void MainController::mnuFileNew_Click() {
    try {
        if (!askToSaveBeforeReplacing())
            return;
        if (s_.projectOpen()) {
            closeForReplace();
            if (s_.projectOpen())
                return;
        }

        s_.main.splashVisible = false;
        s_.saveState = "new";
        s_.chart.notes.clear();
        s_.chart.lines.assign(1, ChartLine{});

        ProjectInfo& p = s_.chart.projectInfo;
        p.designer = s_.defaultDesigner;
        p.created = todayMmmDdYyyy();
        p.description.clear();
        p.projectName = "Project1";
        p.revised.clear();
        s_.fileName = "grid1.kgd";
        s_.fileFolder = s_.documentsFolder;

        s_.marginCheck.topBottom = s_.chart.settings.marginTop / 1440;
        s_.marginCheck.leftRight = s_.chart.settings.marginLeft / 1440;
        s_.chart.settings.sheetOrientation =
            static_cast<int16_t>(parseInteger(s_.defaultOrient).value_or(0) == 1 ? 1 : 0);
        if (s_.defaultScale == "0")
            s_.chart.settings.viewScale = 1;
        if (s_.defaultScale == "1")
            s_.chart.settings.viewScale = 0.75;

        showProjectMenus();
        s_.main.panelsVisible = true;
        s_.main.listsLoading = true;
        s_.main.mnuShowGridCaption = s_.gridVisible == "v" ? "Hide Grid" : "Show Grid";
        s_.main.mnuOptionsHideLegendCaption = s_.legendVisible == "v" ? "Hide Legend" : "Show Legend";
        s_.main.mnuGridSquare = s_.gridType == "s";
        s_.main.mnuGridknitting = s_.gridType == "k";
        s_.main.mnuGridBrick = s_.gridType != "s" && s_.gridType != "k";
        s_.main.mnuConfirmCopy = s_.confirmCopy == "T";
        s_.main.mnuConfirmMove = s_.confirmMove == "T";

        arrangeToolPanel();
        resetToolButtons();
        setListsFromDefaults();
        takeSettingsFromLists();
        penFromPaletteEntry0();

        SheetWindow& sheet = loadSheetForGridType();
        std::string errX = layOutFreshSheet(sheet);
        if (errX == "err") {
            prompter_.info("Error Drawing grid.");
            resetProject();
            s_.main.splashVisible = true;
            return;
        }
        if (frmGridBrick_)
            selectStoredGridColor();
        else
            frmGrid_->numberRowsCols(!s_.chart.settings.gridShown);

        placeNewLegend(sheet);

        s_.main.listsLoading = false;
        save_mirror(s_, sheet);
        s_.door.replaced("New");
        checkMargins();
    } catch (const std::exception& e) {
        prompter_.reportError(e, err::SubscriptOutOfRange, processErrorTitle("MDIForm1", "mnuFileNew_Click"));
        resetProject();
        s_.main.splashVisible = true;
    }
}

std::string MainController::layOutFreshSheet(SheetWindow& sheet) {
    sheet.size_form();
    sheet.left = 200;
    sheet.write_header();
    std::string errX;
    sheet.draw_grid(errX);
    return errX;
}

void MainController::placeNewLegend(SheetWindow& sheet) {
    sheet.placeLegendForNewChart();
    sheet.configLegend(false);
    sheet.legend.visible = s_.main.mnuOptionsHideLegendCaption == "Hide Legend";
}

void MainController::selectStoredGridColor() {
    if (auto m = findGridColor(s_.chart.settings.gridColorName))
        s_.main.comboGridColor.index = m->position - 1;
    comboGridColor_Click();
}

void MainController::checkMargins() {
    verify_margin(s_.marginCheck, printer_, prompter_, s_.chart.settings.sheetOrientation == 1,
                  s_.usesSquareSheet());
    if (s_.marginCheck.topBottomTooSmall || s_.marginCheck.leftRightTooSmall)
        prompter_.message(marginErrorText(s_.marginCheck), "Margin Error", MsgIcon::Critical, MsgButtons::Ok);
}

void MainController::resetToolButtons() {
    s_.suppressToolClicks = true;
    for (ToolButton* b : {&s_.main.chkPen, &s_.main.chkSelect, &s_.main.chkErase, &s_.main.chkFill,
                          &s_.main.chkCopy, &s_.main.chkMove, &s_.main.chkDrawLine, &s_.main.chkDeleteLine})
        b->checked = false;
    s_.suppressToolClicks = false;
}

void MainController::setListsFromDefaults() {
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

void MainController::arrangeToolPanel() {
    PanelLayout& p = s_.main.panel;
    const bool squares = s_.gridType == "s";
    const bool knitting = s_.gridType == "k";
    const bool brick = !squares && !knitting;

    p.frameSymbolsVisible = {!brick, false, false, false};
    p.frameMoreVisible = !brick;
    p.comboLineWidthVisible = !brick;
    p.comboSquaresVisible = squares;
    p.comboStitchesVisible = knitting;
    p.comboRowsVisible = knitting;
    p.comboGridColorVisible = brick;
    p.comboBrickOrientationVisible = brick;
    p.comboGridVisible = brick;
    p.lblNoSymbVisible = !brick;
    p.cmdNoSymbolVisible = !brick;
    p.lineToolsVisible = !brick;

    if (brick) {
        p.comboGridColorTop = kPaletteBottom + 150;
        p.comboBrickOrientationTop = p.comboGridColorTop + kListHeight + 50;
        p.comboGridTop = p.comboBrickOrientationTop + kListHeight + 50;
    } else {
        placeSymbolGroupAndLists();
    }
    clearPenSymbol();
}

void MainController::placeSymbolGroupAndLists() {
    // The group frame sits under the palette, the selector over the group's
    // bottom, the density lists 150 twips below the group.
    PanelLayout& p = s_.main.panel;
    p.frameSymbolsTop = kPaletteBottom;
    p.frameMoreTop = p.frameSymbolsTop + kGroupHeight - kMoreHeight;
    p.comboSquaresTop = p.frameSymbolsTop + kGroupHeight + 150;
    p.comboStitchesTop = p.comboSquaresTop;
    p.comboRowsTop = p.comboStitchesTop + kListHeight + 50;
}

} // namespace tess
