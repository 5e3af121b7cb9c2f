// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A brick chart of any size: the brick sheet's tools on the document's rows
// and columns of beads, every second row (or column) shifted by half a bead
// and holding as many beads as the others, with no page, header box or legend
// box, only the numbers on all four sides. Like the square document it draws
// on a ChangeSurface and has no back buffer.
#include "brick/BrickSheet.h"
#include "render/ChangeSurface.h"

namespace tess {

class BrickDocumentSheet : public BrickSheet {
  public:
    BrickDocumentSheet(EditorState& state, ChangeSurface& surface, Prompter& prompter);

    // A chart without a bead size or orientation shows the middle size across.
    void draw_grid(std::string& errX, CellsOnLayout cells = CellsOnLayout::Recreate) override;
    // A bead owns the gap to its right and below it, as on the brick sheet.
    void find_gridcell(double x, double y, double& cellR, double& cellC) override;
    void redraw(std::string& errX) override;
    void repaintCells(const CellRange& range) override;

  protected:
    void layoutPage() override;

  private:
    // The bead size, gap and orientation the layout uses.
    void geometry(double& w, double& h, double& g, bool& horizontal) const;
    ChangeSurface& changes_;
};

} // namespace tess
