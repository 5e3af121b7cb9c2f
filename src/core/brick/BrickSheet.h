// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The brick chart sheet ("frmGridBrick"): beads in brick stitch, every second
// row (or column) shifted by half a bead and one bead short. Beads carry
// colours only; there are no symbols, overlay lines or numbers.
#include "sheet/SheetWindow.h"

namespace tess {

class BrickSheet : public SheetWindow {
  public:
    BrickSheet(EditorState& state, DrawSurface& surface, Prompter& prompter);

    // Bead size in twips at the current scale and the gap between beads;
    // false when the lists hold no valid selection.
    bool beadSize(double& width, double& height, double& gap) const;

    void draw_grid(std::string& errX, CellsOnLayout cells = CellsOnLayout::Recreate) override;
    // A bead owns the gap to its right and below it.
    void find_gridcell(double x, double y, double& cellR, double& cellC) override;
    void redraw(std::string& errX) override;

  protected:
    // Beads carry their colour; a missing position keeps "skip" and never
    // hands it to another bead.
    void copyCellContents(const GridCell& from, GridCell& to) override;
    void clearMovedSource(GridCell& source) override;
    void carryOver(const GridCell& old, GridCell& cell) override;

  private:
    void paintBead(int row, int col);
    void eraseBead(int row, int col);
    // Missing beads are never painted or erased.
    bool strokeAt(double row, double col) override;
    void fillOrEraseSelection(double x, double y) override;
    void drawOutlines();
    bool isSkip(int row, int col) const;
};

} // namespace tess
