// SPDX-License-Identifier: GPL-3.0-or-later
// The tool modes and what each does to the tool buttons and the sheet; the
// Edit menu's clearing entries and notes.
#include <array>

#include "app/ToolsAndEdit.h"

#include "app/MainController.h"

namespace tess {
namespace {

enum Btn { Pen, Sel, Erase, Fill, Copy, Move, DrawLine, DeleteLine, kButtons };

struct ModeRow {
    ToolMode mode;
    int pointer;
    bool hideShapes;
    std::array<bool, kButtons> uncheck;
    // Enabled afterwards: -1 unchanged, 0 off, 1 on (Erase, Fill, Copy, Move).
    std::array<int, 4> enable;
    int selCaption; // -1 unchanged, 0 normal, 1 marked
};

//                                         Pen  SEL  Era  Fill Copy Move Draw Del
constexpr ModeRow kModes[] = {
    {ToolMode::None, 0, true, {{true, true, true, true, true, true, true, true}}, {{1, 0, 0, 0}}, 0},
    {ToolMode::Pen, 3, true, {{false, true, true, true, true, true, true, true}}, {{1, 0, 0, 0}}, 0},
    {ToolMode::Select, 5, true, {{true, false, true, true, true, true, true, true}}, {{0, 0, 0, 0}}, 1},
    {ToolMode::Erase, 6, false, {{true, false, false, true, true, true, true, true}}, {{-1, -1, -1, -1}}, -1},
    {ToolMode::SelErase,
     6,
     false,
     {{false, false, false, true, true, true, true, true}},
     {{-1, -1, -1, -1}},
     -1},
    {ToolMode::SelFill,
     4,
     false,
     {{false, false, true, false, true, true, true, true}},
     {{-1, -1, -1, -1}},
     -1},
    {ToolMode::SelCopy,
     1,
     false,
     {{false, false, true, true, false, true, true, true}},
     {{-1, -1, -1, -1}},
     -1},
    {ToolMode::SelMove,
     2,
     false,
     {{false, false, true, true, true, false, true, true}},
     {{-1, -1, -1, -1}},
     -1},
    {ToolMode::DrawLine, 7, true, {{true, true, true, true, true, true, false, true}}, {{1, 0, 0, 0}}, 0},
    {ToolMode::DeleteLine, 8, true, {{true, true, true, true, true, true, true, false}}, {{1, 0, 0, 0}}, 0},
};

} // namespace

ToolsAndEdit::ToolsAndEdit(MainController& app) : app_(app), s_(app.state()) {}

void ToolsAndEdit::setToolMode(ToolMode mode) {
    const ModeRow* row = nullptr;
    for (const ModeRow& r : kModes)
        if (mode == r.mode)
            row = &r;
    if (!row)
        return;

    s_.suppressToolClicks = true;
    MainWindowState& m = s_.main;
    std::array<ToolButton*, kButtons> buttons{&m.chkPen,  &m.chkSelect, &m.chkErase,    &m.chkFill,
                                              &m.chkCopy, &m.chkMove,   &m.chkDrawLine, &m.chkDeleteLine};
    for (int b = 0; b < kButtons; ++b)
        if (row->uncheck[b])
            buttons[b]->checked = false;
    std::array<ToolButton*, 4> enabled{&m.chkErase, &m.chkFill, &m.chkCopy, &m.chkMove};
    for (int b = 0; b < 4; ++b)
        if (row->enable[b] >= 0)
            enabled[b]->enabled = row->enable[b] == 1;
    if (row->selCaption >= 0)
        m.selCaptionMarked = row->selCaption == 1;
    // Leaving Delete Line drops its pick.
    if (row->uncheck[DeleteLine])
        if (GridSheet* grid = app_.sheets().frmGrid())
            grid->dropLinePick();

    // The line tools' pictures always go to the square/knitting sheet.
    SheetWindow* sheet = (mode == ToolMode::DrawLine || mode == ToolMode::DeleteLine)
                             ? app_.sheets().frmGrid()
                             : app_.sheets().activeSheet();
    if (sheet) {
        sheet->toolPointer = row->pointer;
        if (row->hideShapes) {
            sheet->shapeSelectVisible = false;
            sheet->shapeDragVisible = false;
        }
    }
    s_.suppressToolClicks = false;
}

namespace {
// A button the program itself changed raises no click of its own.
bool muted(const AppState& s) {
    return s.suppressToolClicks;
}
} // namespace

void ToolsAndEdit::chkPen_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkPen.checked = checked;
    s_.toolMode = checked ? ToolMode::Pen : ToolMode::None;
    setToolMode(s_.toolMode);
    app_.requestFocus();
}

void ToolsAndEdit::chkSelect_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkSelect.checked = checked;
    s_.toolMode = checked ? ToolMode::Select : ToolMode::None;
    if (!checked)
        if (SheetWindow* sheet = app_.sheets().activeSheet())
            sheet->clear_select_range();
    setToolMode(s_.toolMode);
    app_.requestFocus();
}

void ToolsAndEdit::uncheckSelectTool() {
    // Unchecking the button raises its click, which leaves no tool and no
    // selection; an unchecked button raises nothing.
    if (!s_.main.chkSelect.checked)
        return;
    s_.main.chkSelect.checked = false;
    chkSelect_Click(false);
}

void ToolsAndEdit::chkErase_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkErase.checked = checked;
    if (checked)
        s_.toolMode = isSelectionMode(s_.toolMode) ? ToolMode::SelErase : ToolMode::Erase;
    else
        s_.toolMode = s_.toolMode == ToolMode::SelErase ? ToolMode::Select : ToolMode::None;
    setToolMode(s_.toolMode);
    app_.requestFocus();
}

void ToolsAndEdit::chkFill_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkFill.checked = checked;
    s_.toolMode = checked ? ToolMode::SelFill : ToolMode::Select;
    setToolMode(s_.toolMode);
    app_.requestFocus();
}

void ToolsAndEdit::chkCopy_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkCopy.checked = checked;
    s_.toolMode = checked ? ToolMode::SelCopy : ToolMode::Select;
    setToolMode(s_.toolMode);
    app_.requestFocus();
}

void ToolsAndEdit::chkMove_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkMove.checked = checked;
    s_.toolMode = checked ? ToolMode::SelMove : ToolMode::Select;
    setToolMode(s_.toolMode);
    app_.requestFocus();
}

void ToolsAndEdit::chkDrawLine_Click(bool checked) {
    if (muted(s_))
        return;
    s_.main.chkDrawLine.checked = checked;
    s_.toolMode = checked ? ToolMode::DrawLine : ToolMode::None;
    setToolMode(s_.toolMode);
}

void ToolsAndEdit::chkDeleteLine_Click(bool checked) {
    // The pick goes even when the program itself changes the button.
    if (GridSheet* sheet = app_.sheets().frmGrid())
        sheet->dropLinePick();
    if (muted(s_))
        return;
    s_.main.chkDeleteLine.checked = checked;
    s_.toolMode = checked ? ToolMode::DeleteLine : ToolMode::None;
    setToolMode(s_.toolMode);
}

void ToolsAndEdit::enableRangeTools() {
    for (ToolButton* b : {&s_.main.chkErase, &s_.main.chkFill, &s_.main.chkCopy, &s_.main.chkMove})
        b->enabled = true;
}

void ToolsAndEdit::resetToolButtons() {
    s_.suppressToolClicks = true;
    for (ToolButton* b : {&s_.main.chkPen, &s_.main.chkSelect, &s_.main.chkErase, &s_.main.chkFill,
                          &s_.main.chkCopy, &s_.main.chkMove, &s_.main.chkDrawLine, &s_.main.chkDeleteLine})
        b->checked = false;
    s_.suppressToolClicks = false;
}

// ---- Edit menu and notes ----

void ToolsAndEdit::mnuEdit_Opening() {
    refreshTurnEntries();
    const SheetWindow* open = app_.sheets().activeSheet();
    s_.main.clearAllNotesEnabled = open && !open->notes.labels.empty();
    GridSheet* sheet = app_.sheets().frmGrid();
    if (!sheet || !s_.usesSquareSheet())
        return;
    s_.main.clearSelectedLineEnabled = s_.toolMode == ToolMode::DeleteLine && !sheet->lineDel.tag.empty();
    s_.main.clearAllLinesEnabled = s_.chart.lines.size() > 1;
}

void ToolsAndEdit::mnuEditClearAllLines_Click() {
    if (GridSheet* sheet = app_.sheets().frmGrid())
        sheet->clearAllLines();
}

void ToolsAndEdit::mnuEditClearLine_Click() {
    GridSheet* sheet = app_.sheets().frmGrid();
    if (sheet && s_.toolMode == ToolMode::DeleteLine && !sheet->lineDel.tag.empty())
        sheet->removeLineFromGrid();
}

void ToolsAndEdit::mnuEditClearNotes_Click() {
    if (SheetWindow* sheet = app_.sheets().activeSheet())
        sheet->clearNotes();
}

void ToolsAndEdit::mnuEditClearAll_Click() {
    SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        return;
    if (app_.prompter().message("Confirm CLEAR ALL", "Clear Sheet", MsgIcon::None, MsgButtons::OkCancel) ==
        MsgAnswer::Cancel)
        return;
    sheet->clearAll();
    // Unchecking SEL runs its click: no tool, no selection.
    s_.main.chkSelect.checked = false;
    s_.toolMode = ToolMode::None;
    sheet->clear_select_range();
    setToolMode(ToolMode::None);
}

CellRange ToolsAndEdit::turnRange() {
    const SheetWindow* sheet = app_.sheets().activeSheet();
    if (!sheet)
        return {};
    const bool selected = sheet->shapeSelectVisible && sheet->selStartRow != 0 && sheet->selStartCol != 0 &&
                          sheet->selEndRow != 0 && sheet->selEndCol != 0;
    if (!selected)
        return wholeChart(s_.chart);
    return CellRange{sheet->selStartRow, sheet->selStartCol, sheet->selEndRow, sheet->selEndCol};
}

void ToolsAndEdit::refreshTurnEntries() {
    const CellRange range = turnRange();
    const Turn turns[] = {Turn::MirrorHorizontally, Turn::MirrorVertically, Turn::Rotate180, Turn::RotateLeft,
                          Turn::RotateRight};
    for (size_t k = 0; k < std::size(turns); ++k)
        s_.main.turnEnabled[k] = canTurn(s_.chart, range, turns[k]);
}

void ToolsAndEdit::mnuEditTurn_Click(Turn turn) {
    SheetWindow* sheet = app_.sheets().activeSheet();
    // A stroke or drag under way would be cut in two.
    if (!sheet || s_.door.editing() || sheet->dragging)
        return;
    const CellRange range = turnRange();
    const bool selected = sheet->shapeSelectVisible && sheet->selStartRow != 0;
    const CellRange done = turnCells(s_.door, range, turn);
    if (done.empty()) {
        refreshTurnEntries();
        return;
    }
    if (selected && done != range) {
        // The selection follows a quarter turn to the cells it now covers.
        sheet->selStartRow = done.top;
        sheet->selStartCol = done.left;
        sheet->selEndRow = done.bottom;
        sheet->selEndCol = done.right;
        const GridCell& first = s_.chart.cells(done.top, done.left);
        const GridCell& last = s_.chart.cells(done.bottom, done.right);
        sheet->shapeSelect = {first.left, first.top, last.right - first.left, last.bottom - first.top};
    }
    CellRange painted = range;
    painted.include(done.top, done.left);
    painted.include(done.bottom, done.right);
    sheet->repaintCells(painted);
    refreshTurnEntries();
}

void ToolsAndEdit::cmdNote_Click() {
    if (SheetWindow* sheet = app_.sheets().activeSheet())
        sheet->addNote();
}

} // namespace tess
