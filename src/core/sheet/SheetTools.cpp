// SPDX-License-Identifier: GPL-3.0-or-later
// What the square and the brick sheet share of the editing tools: the
// selection rectangle, copy and move drags, panning, Esc, and the notes.
#include <algorithm>
#include <cmath>

#include "codec/Win1252.h"
#include "model/ProcessError.h"
#include "model/Prompter.h"
#include "model/TextUtil.h"
#include "sheet/GridGeometry.h"
#include "sheet/SheetWindow.h"

namespace tess {

void SheetWindow::clear_select_range() {
    selStartRow = selStartCol = selEndRow = selEndCol = 0;
}

void SheetWindow::reportMouseError(const std::exception& e, const char* handler) {
    prompter_.reportError(e, err::SubscriptOutOfRange, processErrorTitle(name_, handler));
}

void SheetWindow::keyPress(int character) {
    if (character == 27 && isSelectionMode(s_.toolMode)) {
        // A drag in progress ends here: its release writes nothing.
        if (dragging) {
            dragging = false;
            shapeDragVisible = false;
            dropRow = dropCol = 0;
            cellsBefore.release();
        }
        clear_select_range();
        s_.selectionUsed = false;
        s_.toolMode = ToolMode::Select;
        applyToolMode(ToolMode::Select);
    }
}

// ---- Selection ----

void SheetWindow::selectPress(double x, double y) {
    double r, c;
    find_gridcell(x, y, r, c);
    s_.selectionUsed = false;
    selStartRow = static_cast<int>(std::lround(r));
    selStartCol = static_cast<int>(std::lround(c));
    if (r != 0 && c != 0) {
        const GridCell& cell = s_.chart.cells.at(selStartRow, selStartCol);
        shapeSelect = {cell.left, cell.top, x - cell.left, y - cell.top};
        shapeSelectVisible = true;
        if (rangeToolsHandler_)
            rangeToolsHandler_();
    } else {
        shapeSelectVisible = false;
        clear_select_range();
    }
}

void SheetWindow::selectMove(double x, double y) {
    if (shapeSelectVisible && s_.selectionUsed)
        return;
    // The rectangle grows right and down only, never closer than 100 twips.
    if (x - shapeSelect.left > 100)
        shapeSelect.width = x - shapeSelect.left;
    if (y - shapeSelect.top > 100)
        shapeSelect.height = y - shapeSelect.top;
}

void SheetWindow::selectRelease(double x, double y) {
    if (shapeSelectVisible && s_.selectionUsed)
        return;
    double r, c;
    find_gridcell(x, y, r, c);
    if (selStartRow != 0 && selStartCol != 0 && r != 0 && c != 0) {
        const int er = std::max(static_cast<int>(std::lround(r)), selStartRow);
        const int ec = std::max(static_cast<int>(std::lround(c)), selStartCol);
        selEndRow = er;
        selEndCol = ec;
        const GridCell& end = s_.chart.cells.at(er, ec);
        shapeSelect.width = end.right - shapeSelect.left;
        shapeSelect.height = end.bottom - shapeSelect.top;
    } else {
        shapeSelectVisible = false;
        clear_select_range();
    }
}

bool SheetWindow::insideSelection(double x, double y) const {
    return shapeSelect.left < x && x < shapeSelect.right() && shapeSelect.top < y && y < shapeSelect.bottom();
}

// ---- Copy and move ----

void SheetWindow::dragPress(double x, double y) {
    if (!shapeSelectVisible || !insideSelection(x, y) || selStartRow == 0)
        return;
    cellsBefore = s_.chart.cells;
    double r, c;
    find_gridcell(x, y, r, c);
    dragRowOffset = r - selStartRow;
    dragColOffset = c - selStartCol;
    shapeDrag = shapeSelect;
    shapeDragVisible = true;
    dragging = true;
}

void SheetWindow::dragMove(double x, double y) {
    double r, c;
    find_gridcell(x, y, r, c);
    const double tr = r - dragRowOffset;
    const double tc = c - dragColOffset;
    // The drop target always lies wholly inside the grid.
    if (tr < 1 || tc < 1 || tr + (selEndRow - selStartRow) > s_.chart.cells.rows() ||
        tc + (selEndCol - selStartCol) > s_.chart.cells.cols())
        return;
    const GridCell& target = s_.chart.cells.at(static_cast<int>(tr), static_cast<int>(tc));
    shapeDrag.top = target.top;
    shapeDrag.left = target.left;
    dropRow = tr;
    dropCol = tc;
}

void SheetWindow::dragRelease() {
    auto stop = [this] {
        dragging = false;
        shapeDragVisible = false;
        dropRow = dropCol = 0;
        cellsBefore.release();
    };
    // Nothing travels from an empty range.
    const bool noRange = selStartRow == 0 || selStartCol == 0 || selEndRow == 0 || selEndCol == 0;
    if (noRange || dropRow == 0 || dropCol == 0 || (dropRow == selStartRow && dropCol == selStartCol)) {
        stop();
        return;
    }
    const bool move = s_.toolMode == ToolMode::SelMove;
    const bool ask = (move ? s_.confirmMove : s_.confirmCopy) == "T";
    if (ask && prompter_.message(move ? "Confirm MOVE." : "Confirm COPY", move ? "Move Cells" : "Copy Cells",
                                 MsgIcon::None, MsgButtons::OkCancel) == MsgAnswer::Cancel) {
        stop();
        return;
    }
    dragging = false;
    shapeDragVisible = false;
    ChartEdit edit(s_.door, move ? "Move" : "Copy");
    const int dr = static_cast<int>(dropRow), dc = static_cast<int>(dropCol);
    const int height = selEndRow - selStartRow + 1, width = selEndCol - selStartCol + 1;
    // Values come from the copy taken at the press, so overlapping ranges work.
    for (int i = selStartRow; i <= selEndRow; ++i)
        for (int j = selStartCol; j <= selEndCol; ++j) {
            copyCellContents(cellsBefore.at(i, j), s_.door.cell(dr + i - selStartRow, dc + j - selStartCol));
            if (move) {
                const bool insideDrop = i >= dr && i < dr + height && j >= dc && j < dc + width;
                if (!insideDrop)
                    clearMovedSource(s_.door.cell(i, j));
            }
        }
    if (move) {
        selEndRow = selEndRow - selStartRow + dr;
        selEndCol = selEndCol - selStartCol + dc;
        selStartRow = dr;
        selStartCol = dc;
        shapeSelect.top = shapeDrag.top;
        shapeSelect.left = shapeDrag.left;
    }
    dropRow = dropCol = 0;
    std::string errX;
    redraw(errX);
    cellsBefore.release();
}

// ---- Mouse dispatch ----

void SheetWindow::mouseDown(int button, double x, double y) {
    try {
        penDown = false;
        lastRow = lastCol = 0;
        if (pressLineTool(button, x, y))
            return;
        const ToolMode mode = s_.toolMode;
        const bool left = button & LeftButton;
        if (left && (mode == ToolMode::SelCopy || mode == ToolMode::SelMove)) {
            dragPress(x, y);
            return;
        }
        if (left && mode == ToolMode::Select) {
            selectPress(x, y);
            return;
        }
        if (left && shapeSelectVisible) {
            if (mode == ToolMode::SelFill || mode == ToolMode::SelErase) {
                ChartEdit edit(s_.door, mode == ToolMode::SelFill ? "Fill" : "Erase");
                fillOrEraseSelection(x, y);
            }
            return;
        }
        if (left && (mode == ToolMode::Pen || mode == ToolMode::Erase)) {
            double r, c;
            find_gridcell(x, y, r, c);
            if (r == 0 || c == 0)
                return;
            // One stroke, press to release, is one edit.
            stroke_ = std::make_unique<ChartEdit>(s_.door, mode == ToolMode::Pen ? "Pen" : "Eraser");
            strokeAt(r, c);
            penDown = true;
            lastRow = r;
            lastCol = c;
            lastX = x;
            lastY = y;
        } else if ((left && mode == ToolMode::None) || (button & RightButton)) {
            panStart(x, y);
        }
    } catch (const std::exception& e) {
        reportMouseError(e, "Form_MouseDown");
    }
}

void SheetWindow::mouseMove(int buttons, double x, double y) {
    // The move handler reports nothing; a failing step simply does nothing.
    try {
        moveLineTool(buttons, x, y);
        if (penDown && (buttons & LeftButton)) {
            strokeTo(x, y);
            return;
        }
        const ToolMode mode = s_.toolMode;
        if (mode != ToolMode::SelCopy && mode != ToolMode::SelMove) {
            if ((buttons & LeftButton) && mode == ToolMode::Select)
                selectMove(x, y);
            else
                panMove(buttons, x, y);
        } else if (dragging) {
            dragMove(x, y);
        }
    } catch (const std::exception&) {
    }
}

void SheetWindow::strokeTo(double x, double y) {
    // A fast move skips cells between two pointer positions: walk the segment
    // in steps shorter than a cell, and handle every cell reached as if the
    // pointer had entered it.
    const double fromX = lastX, fromY = lastY;
    lastX = x;
    lastY = y;
    double step = 0;
    if (s_.chart.cells.rows() >= 1 && s_.chart.cells.cols() >= 1) {
        const GridCell& cell = s_.chart.cells(1, 1);
        step = std::min(cell.right - cell.left, cell.bottom - cell.top) / 8;
    }
    int steps = 1;
    if (step > 0)
        steps =
            std::max(1, static_cast<int>(std::min(std::ceil(std::hypot(x - fromX, y - fromY) / step), 1e5)));
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        double r, c;
        find_gridcell(fromX + (x - fromX) * t, fromY + (y - fromY) * t, r, c);
        // One paint per cell entered, not per move event; points outside the
        // grid are passed over.
        if (r == 0 || c == 0 || (r == lastRow && c == lastCol))
            continue;
        if (!strokeAt(r, c))
            continue;
        lastRow = r;
        lastCol = c;
    }
}

void SheetWindow::mouseUp(int button, double x, double y) {
    try {
        if (penDown)
            strokeEnded();
        penDown = false;
        stroke_.reset();
        lastRow = lastCol = 0;
        const ToolMode mode = s_.toolMode;
        if (mode == ToolMode::Erase || mode == ToolMode::SelErase) {
            panEnd();
            std::string errX;
            redraw(errX);
            return;
        }
        releaseLineTool(button, x, y);
        if (dragging) {
            dragRelease();
            return;
        }
        if ((button & LeftButton) && mode == ToolMode::Select) {
            selectRelease(x, y);
            return;
        }
        panEnd();
    } catch (const std::exception& e) {
        reportMouseError(e, "Form_MouseUp");
    }
}

// ---- Loading and re-layout ----

void SheetWindow::load() {
    left = 200;
    top = 200;
    surface_.setFont("Arial", 6);
    clear_select_range();
    s_.toolMode = ToolMode::None;
}

void SheetWindow::countGrid(double pitchX, double pitchY, float marginTop, float marginBottom,
                            float marginLeft, float marginRight, int& rows, int& cols, double& x0,
                            double& y0) const {
    const double vs = s_.chart.settings.viewScale;
    x0 = marginLeft * vs;
    y0 = (marginTop + 700) * vs;
    cols = countCells(x0, pitchX, width_ - marginRight * vs);
    rows = countCells(y0, pitchY, height_ - marginBottom * vs);
}

bool SheetWindow::marginsWouldDropData(float marginTop, float marginBottom, float marginLeftRight) const {
    if (pitchX_ <= 0 || pitchY_ <= 0 || !s_.chart.cells.allocated())
        return false;
    int rows = 0, cols = 0;
    double x0 = 0, y0 = 0;
    countGrid(pitchX_, pitchY_, marginTop, marginBottom, marginLeftRight, marginLeftRight, rows, cols, x0,
              y0);
    const CellGrid& c = s_.chart.cells;
    auto kept = [&](int r, int col) { return r >= 1 && r <= rows && col >= 1 && col <= cols; };
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            const GridCell& g = c(i, j);
            const bool painted = (!g.color.empty() && g.color != "skip") || !g.symbol.empty();
            if (painted && !kept(i, j))
                return true;
        }
    for (size_t k = 1; k < s_.chart.lines.size(); ++k) {
        const ChartLine& l = s_.chart.lines[k];
        if (!kept(l.startRow, l.startCol) || !kept(l.endRow, l.endCol))
            return true;
    }
    return false;
}

bool SheetWindow::prepareCells(double pitchX, double pitchY, CellsOnLayout cells, int& rows, int& cols,
                               double& x0, double& y0) {
    const ChartSettings& cs = s_.chart.settings;
    countGrid(pitchX, pitchY, cs.marginTop, cs.marginBottom, cs.marginLeft, cs.marginRight, rows, cols, x0,
              y0);
    pitchX_ = pitchX;
    pitchY_ = pitchY;
    if (rows < 1 || cols < 1)
        return false;
    if (cells != CellsOnLayout::Keep || !s_.chart.cells.allocated())
        s_.chart.cells.allocate(rows, cols);
    else if (s_.chart.cells.rows() != rows || s_.chart.cells.cols() != cols)
        refitKeptCells(rows, cols);
    return true;
}

void SheetWindow::refitKeptCells(int rows, int cols) {
    const CellGrid before = std::move(s_.chart.cells);
    s_.chart.cells.allocate(rows, cols);
    for (int i = 1; i <= before.rows() && i <= rows; ++i)
        for (int j = 1; j <= before.cols() && j <= cols; ++j)
            carryOver(before(i, j), s_.chart.cells(i, j));
    carryLines();
}

void SheetWindow::reset_data() {
    try {
        surface_.clear();
        const CellGrid before = s_.chart.cells;
        std::string errX;
        draw_grid(errX);
        if (errX == "err")
            throw ProcessError(err::InvalidPropertyValue, "Invalid property value");
        CellGrid& c = s_.chart.cells;
        // Contents keep their row and column counted from the top-left.
        for (int i = 1; i <= before.rows() && i <= c.rows(); ++i)
            for (int j = 1; j <= before.cols() && j <= c.cols(); ++j)
                carryOver(before(i, j), c(i, j));
        carryLines();
        redraw(errX);
    } catch (const ProcessError& e) {
        prompter_.processError(e.number(), e.description(), processErrorTitle(name_, "reset_data"));
    }
}

// ---- Panning ----

void SheetWindow::panStart(double x, double y) {
    panStartX = static_cast<int32_t>(std::lround(x));
    panStartY = static_cast<int32_t>(std::lround(y));
    pointerBeforePan = toolPointer;
    toolPointer = kPanPointer;
    panning = true;
}

void SheetWindow::panMove(int buttons, double x, double y) {
    const bool left = (buttons & LeftButton) && toolPointer == kPanPointer && s_.toolMode == ToolMode::None;
    const bool right = (buttons & RightButton) && toolPointer == kPanPointer;
    if (!left && !right)
        return;
    // The grabbed point stays under the pointer.
    top = top + y - panStartY;
    this->left = this->left + x - panStartX;
}

void SheetWindow::panEnd() {
    if (!panning)
        return;
    panning = false;
    toolPointer = pointerBeforePan;
    pointerBeforePan = 0;
}

// ---- Notes ----

namespace {

// Asks for a note's text, starting from text. A text longer than the project
// file holds is not cut: the user is told and asked again with it. False when
// the answer is empty or cancelled.
bool askNoteText(Prompter& prompter, std::string& text) {
    while (true) {
        if (!prompter.inputText("Enter Note text.", "Add Note", text) || text.empty())
            return false;
        if (utf8ToWin1252(text).size() <= SheetWindow::kMaxNoteText)
            return true;
        prompter.message("The note is too long: a note holds at most " +
                             std::to_string(SheetWindow::kMaxNoteText) + " characters.",
                         "Add Note", MsgIcon::Exclamation, MsgButtons::Ok);
    }
}

} // namespace

void SheetWindow::addNote() {
    std::string text;
    if (!askNoteText(prompter_, text))
        return;
    ChartEdit edit(s_.door, "Add Note");
    addNoteLabel(notes.nextIndex(), text, 100, headerBottom() + 500);
}

void SheetWindow::noteMouseDown(int index, int button, double x, double y) {
    if (!(button & LeftButton) || !notes.labels.count(index))
        return;
    notes.noteGrabX = x;
    notes.noteGrabY = y;
    notes.noteMoving = true;
}

void SheetWindow::noteMouseMove(int index, int buttons, double x, double y) {
    auto it = notes.labels.find(index);
    if (!(buttons & LeftButton) || !notes.noteMoving || it == notes.labels.end())
        return;
    NoteLabel& n = it->second;
    // Each direction on its own, so a note slides along a limit.
    const double newTop = n.top + y - notes.noteGrabY;
    if (newTop >= headerBottom() + 200 && newTop + n.height <= height_ - 150)
        n.top = newTop;
    const double newLeft = n.left + x - notes.noteGrabX;
    if (newLeft >= 50 && newLeft + n.width <= width_ - 50)
        n.left = newLeft;
}

void SheetWindow::noteMouseUp(int index) {
    // The note has moved already; closing the edit takes its new place into the chart.
    if (notes.noteMoving && notes.labels.count(index))
        ChartEdit(s_.door, "Move Note");
    notes.noteMoving = false;
    notes.noteGrabX = notes.noteGrabY = 0;
}

void SheetWindow::editNote(int index) {
    auto it = notes.labels.find(index);
    if (it == notes.labels.end())
        return;
    std::string text = it->second.text;
    if (!askNoteText(prompter_, text))
        return;
    ChartEdit edit(s_.door, "Edit Note");
    setNoteText(it->second, text);
}

void SheetWindow::deleteNote(int index) {
    if (!notes.labels.count(index))
        return;
    ChartEdit edit(s_.door, "Delete Note");
    notes.labels.erase(index);
}

void SheetWindow::clearNotes() {
    if (notes.labels.empty())
        return;
    ChartEdit edit(s_.door, "Clear All Notes");
    notes.labels.clear();
}

void SheetWindow::clearAll() {
    ChartEdit edit(s_.door, "Clear All");
    CellGrid& c = s_.door.layout();
    for (int i = 1; i <= c.rows(); ++i)
        for (int j = 1; j <= c.cols(); ++j) {
            c(i, j).color.clear();
            c(i, j).symbol.clear();
        }
    s_.door.lines().assign(1, ChartLine{});
    surface_.clear();
    std::string errX;
    draw_grid(errX);
    gridCleared();
    clearNotes();
}

} // namespace tess
