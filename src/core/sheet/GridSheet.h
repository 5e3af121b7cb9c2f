// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The square and knitting chart sheet ("frmGrid"): page, header, grid of
// cells, grid lines and the row and column numbers.
#include <string>

#include "sheet/SheetWindow.h"

namespace tess {

class GridSheet : public SheetWindow {
  public:
    GridSheet(EditorState& state, DrawSurface& surface, Prompter& prompter);

    // Computes the grid for the current lists, fills the cell rectangles
    // (recreating the cells unless they are kept) and draws the grid lines.
    // Sets errX to "err" when the grid cannot be laid out.
    void draw_grid(std::string& errX, CellsOnLayout cells = CellsOnLayout::Recreate) override;

    // Draws the row and column numbers, or blanks their areas in clear mode.
    void numberRowsCols(bool clearMode);

    // Cell size in twips at the current scale for the checked grid type; false
    // when a density list has no valid selection.
    bool cellSize(double& width, double& height) const;
    // 2 when the cells are small enough that only even numbers are drawn.
    int numberStep() const;

    // The cell under a point: row and column are found independently, 0 when
    // the point is outside the grid in that direction. A point on a shared
    // edge belongs to the lower or right cell.
    void find_gridcell(double x, double y, double& cellR, double& cellC) override;

    // Repaints everything drawn on the sheet from the records.
    void redraw(std::string& errX) override;
    void repaintCells(const CellRange& range) override;
    // The device pixels repaintCells clears and draws again: every pixel that
    // what the cells held could have touched. Empty when there is nothing.
    PixelRect repaintArea(const CellRange& range) const;

    void keyDown(int keyCode) override;
    void keyPress(int character) override;

    // The rubber-band line while a line is drawn ("line1").
    struct RubberBand {
        bool visible = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    } line1;
    // The highlight of the line picked for deletion ("lineDel"); tag = its index.
    struct PickedLine {
        bool visible = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string tag;
    } lineDel;

    // Picks the line under a point for deletion (the last one in storage order wins).
    void pickLine(double x, double y);
    // Deletes the picked line; later lines move down one index.
    void removeLineFromGrid();
    void dropLinePick();
    // Edit > Clear All Lines.
    void clearAllLines();
    // The nearest corner of a cell to a point (the middle snaps left and top).
    void nearestCorner(int row, int col, double x, double y, double& cx, double& cy) const;

    // Draws every stored overlay line.
    void redrawLines();
    // The point a corner code denotes in a cell: 1 top-left, 2 top-right,
    // 3 bottom-right, 4 bottom-left.
    void cornerPoint(int row, int col, int corner, double& x, double& y) const;

  protected:
    void copyCellContents(const GridCell& from, GridCell& to) override;
    void clearMovedSource(GridCell& source) override;
    // Colour, symbol and scale travel; lines stay when all their cells remain.
    void carryOver(const GridCell& old, GridCell& cell) override;
    void carryLines() override;
    bool pressLineTool(int button, double x, double y) override;
    void moveLineTool(int buttons, double x, double y) override;
    void releaseLineTool(int button, double x, double y) override;
    bool strokeAt(double row, double col) override;
    // The pen on one cell (or cable), as the view shows it.
    void paintStroke(double row, double col);
    void strokeEnded() override { redrawLines(); }
    void gridCleared() override;
    void fillOrEraseSelection(double x, double y) override;
    void finishLine(double x, double y);
    void drawGridLines();
    void drawNumbers();
    void clearNumberAreas();
    // The range and the cells next to it, inside the grid.
    CellRange grownByOneCell(const CellRange& r) const;
};

} // namespace tess
