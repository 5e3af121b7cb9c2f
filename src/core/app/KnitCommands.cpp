// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KnitCommands.h"

#include "chart/StitchTable.h"
#include "chart/UserStitches.h"
#include "sheet/SheetWindow.h"

namespace tess {

CellRange selectedCells(MainController& app) {
    const SheetWindow* sheet = app.sheets().activeSheet();
    if (!sheet || !sheet->shapeSelectVisible || sheet->selStartRow <= 0 || sheet->selStartCol <= 0 ||
        sheet->selEndRow <= 0 || sheet->selEndCol <= 0)
        return {};
    CellRange r;
    r.top = std::min(sheet->selStartRow, sheet->selEndRow);
    r.bottom = std::max(sheet->selStartRow, sheet->selEndRow);
    r.left = std::min(sheet->selStartCol, sheet->selEndCol);
    r.right = std::max(sheet->selStartCol, sheet->selEndCol);
    return r;
}

bool canAddRepeatBox(MainController& app) {
    return app.state().chart.isDocument() && !selectedCells(app).empty();
}

bool canRemoveRepeatBox(MainController& app) {
    const CellRange range = selectedCells(app);
    return app.state().chart.isDocument() && !repeatBoxesMeeting(app.state().chart, range).empty();
}

void redrawAfterDocumentEdit(MainController& app) {
    if (SheetWindow* sheet = app.sheets().activeSheet()) {
        std::string errX;
        sheet->redraw(errX);
    }
}

bool addRepeatBoxFromSelection(MainController& app, RepeatDirection direction, int times) {
    AppState& s = app.state();
    const RepeatBox box = repeatBoxFromRange(selectedCells(app), direction, times);
    const std::string problem = repeatBoxProblem(s.chart, box);
    if (!problem.empty()) {
        app.prompter().message(problem, "Repeat Box", MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    if (s.door.editing() || !addRepeatBox(s.door, box))
        return false;
    redrawAfterDocumentEdit(app);
    return true;
}

int removeRepeatBoxesAtSelection(MainController& app) {
    AppState& s = app.state();
    if (s.door.editing())
        return 0;
    const int removed = removeRepeatBoxes(s.door, selectedCells(app));
    if (removed > 0)
        redrawAfterDocumentEdit(app);
    return removed;
}

bool putStitchOnPen(MainController& app, const std::string& key) {
    AppState& s = app.state();
    const StitchEntry* e = findStitch(key);
    const bool own = findUserStitch(s.chart.document.stitches, key) != nullptr;
    if (key.empty() || (!e && !own) || (e && e->kind == StitchKind::Numbered))
        return false;
    PenIndicator& pen = s.main.pen;
    pen.imageVisible = true;
    pen.imageWidth = 300.0 * (e ? e->cells : 1);
    pen.imageTag = key;
    pen.noSymbOpaque = false;
    pen.noSymbCaption.clear();
    s.main.panel.lblNoSymbVisible = false;
    s.penSymbol = key;
    return true;
}

} // namespace tess
