// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every sheet window owns, in twips: the page, its place in the main
// window and the header box. The square/knitting sheet and the brick sheet
// build on it.
#include <functional>
#include <memory>
#include <string>

#include "chart/EditorState.h"
#include "render/DrawSurface.h"
#include "render/PageLayout.h"

namespace tess {

class Prompter;

// What a new layout of the grid does with the cells already there.
enum class CellsOnLayout { Recreate, Keep };

class SheetWindow {
  public:
    SheetWindow(EditorState& state, DrawSurface& surface, Prompter& prompter, std::string name);
    virtual ~SheetWindow() = default;
    SheetWindow(const SheetWindow&) = delete;
    SheetWindow& operator=(const SheetWindow&) = delete;

    const std::string& name() const { return name_; }
    EditorState& state() { return s_; }
    const EditorState& state() const { return s_; }
    DrawSurface& surface() { return surface_; }
    Prompter& prompter() { return prompter_; }

    // The page at the current view scale, and the window's place in the main window.
    double width() const { return width_; }
    double height() const { return height_; }
    double left = 200;
    double top = 200;

    const HeaderBox& header() const { return header_; }
    // The bottom of the header box, where the legend box and notes begin.
    double headerBottom() const { return header_.frame.top + header_.frame.height; }

    // Mouse buttons as the handlers receive them.
    enum Button { NoButton = 0, LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    // The selected range, top-left and bottom-right cell; 0 for none.
    int selStartRow = 0, selStartCol = 0, selEndRow = 0, selEndCol = 0;
    // The selection rectangle and the drop target of a copy or move.
    bool shapeSelectVisible = false;
    bool shapeDragVisible = false;
    TwipRect shapeSelect;
    TwipRect shapeDrag;

    // True while the window is hidden for a full repaint: the view shows
    // nothing of it until the repaint is done.
    bool hiddenForRepaint = false;

    // Stroke, pan and drag state.
    bool penDown = false;
    double lastRow = 0, lastCol = 0;
    double lastX = 0, lastY = 0; // the pointer at the last press or move of a stroke
    bool panning = false;
    int32_t panStartX = 0, panStartY = 0;
    int pointerBeforePan = 0;
    bool dragging = false;
    double dragRowOffset = 0, dragColOffset = 0;
    double dropRow = 0, dropCol = 0;
    CellGrid cellsBefore;

    // The pointer number of the four-headed move pointer while panning.
    static constexpr int kPanPointer = 15;
    // The tool pointer picture: 0 the default arrow, 1 copy, 2 move, 3 pen,
    // 4 fill, 5 select, 6 erase, 7 draw line, 8 delete line.
    int toolPointer = 0;

    // The legend box.
    LegendBox legend;
    // Rebuilds the legend box's entries; rescale converts the box's own place
    // and size first, after a change of view scale.
    void configLegend(bool rescale);
    // Places the box for a new chart or a grid type switch.
    void placeLegendForNewChart();
    // Mouse on the legend box, in twips relative to the box.
    void legendMouseDown(int button, double x, double y);
    void legendMouseMove(int buttons, double x, double y);
    void legendMouseUp();
    // The box's rectangle as the project stores it, rounded to whole twips.
    LegendBoxRect legendBoxRect() const;

    // Note labels. A text holds at most what a project file string holds
    // (bytes in the file's code page, one per character).
    static constexpr size_t kMaxNoteText = 32767;
    NoteLabels notes;
    // Add Note: asks for the text and puts the note below the header box.
    void addNote();
    void noteMouseDown(int index, int button, double x, double y);
    void noteMouseMove(int index, int buttons, double x, double y);
    void noteMouseUp(int index);
    void editNote(int index);
    void deleteNote(int index);
    // Removes every note label.
    void clearNotes();
    // Edit > Clear All after its question: cells, lines and notes go; the
    // legend box stays.
    void clearAll();
    // Adds a note label at the given index with its size from the text.
    NoteLabel& addNoteLabel(int index, const std::string& text, double left, double top);
    void setNoteText(NoteLabel& note, const std::string& text);
    // The notes as the project records them: entry 0 empty, then every label.
    std::vector<ChartNote> gatherNotes() const;
    // The note labels and the legend box as the chart holds them (an opened
    // project, an undone or redone step).
    void notesFromChart();
    void legendFromChart();

    // Sizes the window to the page and lays out the header box.
    void size_form();
    // Puts the project texts into the header box.
    void write_header();

    // The layout and repaint each kind of sheet does its own way. A layout
    // recreates the cells empty, or keeps what they hold (an opened project,
    // a new view scale, an undone step) and only places them anew.
    virtual void draw_grid(std::string& errX, CellsOnLayout cells = CellsOnLayout::Recreate) = 0;
    virtual void find_gridcell(double x, double y, double& cellR, double& cellC) = 0;
    virtual void redraw(std::string& errX) = 0;
    // Draws the given cells again from the chart, with what lies over them.
    virtual void repaintCells(const CellRange& range) {
        (void)range;
        std::string errX;
        redraw(errX);
    }
    // Lays the grid out again for changed settings and carries the contents
    // over by row and column; what survives is up to the kind of sheet.
    void reset_data();
    // True when laying the grid out with these margins (twips, unscaled) would
    // drop a painted cell or an overlay line: the grid would lose rows or
    // columns that hold them. The page and the cell pitch stay as laid out.
    bool marginsWouldDropData(float marginTop, float marginBottom, float marginLeftRight) const;

    // Window load: position, font, default pointer, no selection, no tool.
    void load();
    // Sets the selection range to nothing; the selection shape stays as it is.
    void clear_select_range();

    // Mouse and keys on the sheet, positions in sheet twips.
    void mouseDown(int button, double x, double y);
    void mouseMove(int buttons, double x, double y);
    void mouseUp(int button, double x, double y);
    virtual void keyDown(int keyCode) { (void)keyCode; }
    virtual void keyPress(int character);

    // The main window applies tool modes; the sheet asks it through this.
    // A selection has been drawn, so the range tools (erase, fill, copy, move)
    // may be used; the main window enables their buttons.
    void setRangeToolsHandler(std::function<void()> handler) { rangeToolsHandler_ = std::move(handler); }
    void setToolModeHandler(std::function<void(ToolMode)> handler) { toolModeHandler_ = std::move(handler); }

  protected:
    // Hides the window for the lifetime of a repaint and shows it, with
    // everything drawn meanwhile, at the end. Holds nest.
    class RepaintHold {
      public:
        explicit RepaintHold(SheetWindow& w) : w_(w), outer_(w.hiddenForRepaint) {
            w_.hiddenForRepaint = true;
        }
        ~RepaintHold() {
            w_.hiddenForRepaint = outer_;
            if (!outer_)
                w_.surface_.refresh();
        }
        RepaintHold(const RepaintHold&) = delete;
        RepaintHold& operator=(const RepaintHold&) = delete;

      private:
        SheetWindow& w_;
        bool outer_;
    };

    void applyToolMode(ToolMode mode) {
        if (toolModeHandler_)
            toolModeHandler_(mode);
    }
    // Selection, drag and pan steps that both kinds of sheet share.
    void selectPress(double x, double y);
    void selectMove(double x, double y);
    void selectRelease(double x, double y);
    bool insideSelection(double x, double y) const;
    void dragPress(double x, double y);
    void dragMove(double x, double y);
    // Finishes a copy or move; copyCell and clearSource say what travels.
    void dragRelease();
    // A pen or eraser move: every cell on the way from the last pointer position.
    void strokeTo(double x, double y);
    void panStart(double x, double y);
    void panMove(int buttons, double x, double y);
    void panEnd();
    // What the kinds of sheet do their own way inside the mouse handlers.
    // A press, move or release of the line tools; true when the press was theirs.
    virtual bool pressLineTool(int button, double x, double y) {
        (void)button, (void)x, (void)y;
        return false;
    }
    virtual void moveLineTool(int buttons, double x, double y) { (void)buttons, (void)x, (void)y; }
    virtual void releaseLineTool(int button, double x, double y) { (void)button, (void)x, (void)y; }
    // Paints or erases one cell of a stroke; false when the cell is not one
    // the stroke may touch (then a move leaves the last cell as it was).
    virtual bool strokeAt(double row, double col) = 0;
    // The end of a stroke (the square sheet draws its lines again).
    virtual void strokeEnded() {}
    // After Clear All has laid out an empty grid (the square sheet numbers it).
    virtual void gridCleared() {}
    // Fill or erase the matching cells of the selection from a press.
    virtual void fillOrEraseSelection(double x, double y) = 0;
    // What a copy or move carries to its destination, and what a move leaves.
    virtual void copyCellContents(const GridCell& from, GridCell& to) = 0;
    virtual void clearMovedSource(GridCell& source) = 0;
    // How many cells of the given pitch fit between the margins below the
    // header, from where, and the cell array ready for them (fresh, kept, or
    // refitted). False when not one whole cell fits.
    // The whole cells of the given pitch between these margins, and where the first one starts.
    void countGrid(double pitchX, double pitchY, float marginTop, float marginBottom, float marginLeft,
                   float marginRight, int& rows, int& cols, double& x0, double& y0) const;
    bool prepareCells(double pitchX, double pitchY, CellsOnLayout cells, int& rows, int& cols, double& x0,
                      double& y0);
    // Kept cells that do not match the grid being laid out (a file written
    // for other settings) move to a grid of the right size by position.
    void refitKeptCells(int rows, int cols);
    // reset_data's hooks: one kept cell, then the overlay lines.
    virtual void carryOver(const GridCell& old, GridCell& cell) = 0;
    virtual void carryLines() {}
    void reportMouseError(const std::exception& e, const char* handler);

    std::function<void(ToolMode)> toolModeHandler_;
    std::function<void()> rangeToolsHandler_;
    // The edit a pen or eraser stroke holds open from press to release.
    std::unique_ptr<ChartEdit> stroke_;
    // The page and the header box; a chart of any size has a page of its own.
    virtual void layoutPage();
    void buildLegendEntries();
    // Note labels follow the view scale at a full repaint.
    void rescaleNotes();
    void sizeNote(NoteLabel& note);

    EditorState& s_;
    DrawSurface& surface_;
    Prompter& prompter_;
    std::string name_;
    double width_ = 0;
    double height_ = 0;
    // The cell pitch of the last layout, 0 before the first.
    double pitchX_ = 0;
    double pitchY_ = 0;
    HeaderBox header_;
    // Where the chart's notes are measured from: the page's corner on a sheet,
    // the grid's top-left corner on a chart of any size.
    double noteOriginX_ = 0;
    double noteOriginY_ = 0;
};

} // namespace tess
