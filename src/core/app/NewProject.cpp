// SPDX-License-Identifier: GPL-3.0-or-later
// File > New.
#include <utility>

#include "app/ChangeTracker.h"
#include "app/MainController.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"
#include "print/MarginCheck.h"

namespace tess {

void ProjectSession::mnuFileNew_Click() {
    try {
        if (!askToSaveBeforeReplacing())
            return;
        if (s_.projectOpen()) {
            close(false);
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

        s_.main.projectMenusVisible = true;
        s_.main.panelsVisible = true;
        s_.main.listsLoading = true;
        s_.main.mnuShowGridCaption = s_.gridVisible == "v" ? "Hide Grid" : "Show Grid";
        s_.main.mnuOptionsHideLegendCaption = s_.legendVisible == "v" ? "Hide Legend" : "Show Legend";
        s_.main.mnuGridSquare = s_.gridType == "s";
        s_.main.mnuGridknitting = s_.gridType == "k";
        s_.main.mnuGridBrick = s_.gridType != "s" && s_.gridType != "k";
        s_.main.mnuConfirmCopy = s_.confirmCopy == "T";
        s_.main.mnuConfirmMove = s_.confirmMove == "T";

        app_.pen().arrangeToolPanel();
        app_.tools().resetToolButtons();
        app_.lists().setListsFromDefaults();
        app_.lists().takeSettingsFromLists();
        app_.pen().penFromPaletteEntry0();

        SheetHost& sheets = app_.sheets();
        SheetWindow& sheet = sheets.loadSheetForGridType();
        if (!sheets.layOutFreshSheet(sheet)) {
            app_.prompter().info("Error Drawing grid.");
            resetProject();
            s_.main.splashVisible = true;
            return;
        }
        if (sheets.frmGridBrick())
            app_.lists().selectStoredGridColor();
        else
            sheets.frmGrid()->numberRowsCols(!s_.chart.settings.gridShown);

        placeNewLegend(sheet);

        s_.main.listsLoading = false;
        save_mirror(s_, sheet);
        s_.door.replaced("New");
        checkMargins();
    } catch (const std::exception& e) {
        app_.prompter().reportError(e, err::SubscriptOutOfRange,
                                    processErrorTitle("MDIForm1", "mnuFileNew_Click"));
        resetProject();
        s_.main.splashVisible = true;
    }
}

void ProjectSession::placeNewLegend(SheetWindow& sheet) {
    sheet.placeLegendForNewChart();
    sheet.configLegend(false);
    sheet.legend.visible = s_.main.mnuOptionsHideLegendCaption == "Hide Legend";
}

void ProjectSession::checkMargins() {
    if (marginChecksHeld_) {
        marginCheckWaiting_ = true;
        return;
    }
    Prompter& prompter = app_.prompter();
    verify_margin(s_.marginCheck, app_.printer(), prompter, s_.chart.settings.sheetOrientation == 1,
                  s_.usesSquareSheet());
    if (s_.marginCheck.topBottomTooSmall || s_.marginCheck.leftRightTooSmall)
        prompter.message(marginErrorText(s_.marginCheck), "Margin Error", MsgIcon::Critical, MsgButtons::Ok);
}

void ProjectSession::holdMarginChecks() {
    marginChecksHeld_ = true;
}

void ProjectSession::releaseMarginChecks() {
    marginChecksHeld_ = false;
    if (!std::exchange(marginCheckWaiting_, false) || !s_.projectOpen())
        return;
    checkMargins();
}

} // namespace tess
