#pragma once
// The square and knitting chart sheet ("frmGrid"): page, header, grid of
// cells, grid lines and the row and column numbers.
#include <string>

#include "sheet/SheetWindow.h"

namespace tess {

class GridSheet : public SheetWindow {
public:
    GridSheet(AppState& state, DrawSurface& surface, Prompter& prompter);

    // Window load: position, background, default pointer, no selection, no tool.
    void load();

    // Computes the grid for the current lists, fills the cell rectangles
    // (recreating the cells unless keepCells is set) and draws the grid lines.
    // Sets errX to "err" when the grid cannot be laid out.
    void draw_grid(std::string& errX);

    // Draws the row and column numbers, or blanks their areas in clear mode.
    void numberRowsCols(bool clearMode);

    // Sets the selection range to nothing; the selection shape stays as it is.
    void clear_select_range();

    // Cell size in twips at the current scale for the checked grid type; false
    // when a density list has no valid selection.
    bool cellSize(double& width, double& height) const;
    // 2 when the cells are small enough that only even numbers are drawn.
    int numberStep() const;

    // The cell under a point: row and column are found independently, 0 when
    // the point is outside the grid in that direction. A point on a shared
    // edge belongs to the lower or right cell.
    void find_gridcell(double x, double y, double& cellR, double& cellC);

    // Repaints everything drawn on the sheet from the records.
    void redraw(std::string& errX);
    // Lays the grid out again for changed settings and carries the cells and
    // lines over by row and column.
    void reset_data();

    // Draws every stored overlay line.
    void redrawLines();
    // The point a corner code denotes in a cell: 1 top-left, 2 top-right,
    // 3 bottom-right, 4 bottom-left.
    void cornerPoint(int row, int col, int corner, double& x, double& y) const;

    int selStartRow = 0, selStartCol = 0, selEndRow = 0, selEndCol = 0;
    // True while the window is hidden for a full repaint.
    bool hiddenForRepaint = false;

protected:
    void rescaleNotes();
    void drawGridLines();
    void drawNumbers();
    void clearNumberAreas();
};

}  // namespace tess
