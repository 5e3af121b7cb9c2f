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

    int selStartRow = 0, selStartCol = 0, selEndRow = 0, selEndCol = 0;

protected:
    void drawGridLines();
    void drawNumbers();
    void clearNumberAreas();
};

}  // namespace tess
