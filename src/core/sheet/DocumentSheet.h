// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A squares or knitting chart of any size: the square sheet's tools on a grid
// of the document's rows and columns, with no page, header box or legend box
// around it, only the numbers on all four sides.
//
// It draws on a ChangeSurface: there is no back buffer, and every drawing
// only says which pixels the view must paint again from the chart. So a
// repaint costs what the view shows, never the whole chart.
#include "render/ChangeSurface.h"
#include "sheet/GridSheet.h"

namespace tess {

class DocumentSheet : public GridSheet {
  public:
    DocumentSheet(EditorState& state, ChangeSurface& surface, Prompter& prompter);

    // Lays out the document's rows x cols cells at their true size, keeping
    // or emptying what they hold.
    void draw_grid(std::string& errX, CellsOnLayout cells = CellsOnLayout::Recreate) override;
    // Found by arithmetic, as the sheet's lookup would find it: a point on a
    // shared edge belongs to the lower or right cell.
    void find_gridcell(double x, double y, double& cellR, double& cellC) override;
    // Everything is painted again from the chart.
    void redraw(std::string& errX) override;
    // The cells and everything their drawing could have touched.
    void repaintCells(const CellRange& range) override;

  protected:
    void layoutPage() override;
    bool strokeAt(double row, double col) override;
    // The view paints the lines over the cells it paints again.
    void strokeEnded() override {}

  private:
    ChangeSurface& changes_;
};

// A cell index by arithmetic on a regular layout, checked against the cells'
// own edges: the highest index whose span [start(k), end(k)] holds v, or 0.
template <class Start, class End>
int regularCellIndex(double v, double origin, double pitch, int count, const Start& start, const End& end) {
    if (count < 1 || !(pitch > 0))
        return 0;
    const double guess = (v - origin) / pitch;
    if (!(guess > -2) || !(guess < count + 2))
        return 0;
    const int k = static_cast<int>(guess) + 1;
    for (int c = k + 1; c >= k - 1; --c)
        if (c >= 1 && c <= count && start(c) <= v && v <= end(c))
            return c;
    return 0;
}

} // namespace tess
