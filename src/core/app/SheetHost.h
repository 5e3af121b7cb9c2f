// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet window of the open project: the square/knitting sheet or the
// brick sheet, each with the drawing surface the platform made for it.
#include <functional>
#include <memory>

#include "brick/BrickSheet.h"
#include "render/DrawSurface.h"
#include "sheet/GridSheet.h"

namespace tess {

class MainController;

class SheetHost {
  public:
    explicit SheetHost(MainController& app);

    GridSheet* frmGrid() { return frmGrid_.get(); }
    BrickSheet* frmGridBrick() { return frmGridBrick_.get(); }
    // The sheet window of the open project, or nullptr.
    SheetWindow* activeSheet();
    // Counts the sheet windows loaded so far; a new number means a new window.
    int sheetGeneration() const { return sheetGeneration_; }

    GridSheet& loadGridSheet();
    BrickSheet& loadBrickSheet();
    // The sheet for the grid type: the square sheet for "s" and "k", else the brick sheet.
    SheetWindow& loadSheetForGridType();
    void unloadSheets();
    // A freshly loaded sheet: page, place, header and grid, with the cells
    // made anew or kept; false when the grid cannot be laid out.
    bool layOutFreshSheet(SheetWindow& sheet, CellsOnLayout cells = CellsOnLayout::Recreate);
    // Called just before a sheet window goes away, so its view lets go of it
    // before any dialog can repaint the screen.
    void setSheetUnloadHandler(std::function<void()> handler) { sheetUnloadHandler_ = std::move(handler); }

  private:
    MainController& app_;
    std::unique_ptr<DrawSurface> gridSurface_;
    std::unique_ptr<GridSheet> frmGrid_;
    std::unique_ptr<DrawSurface> brickSurface_;
    std::unique_ptr<BrickSheet> frmGridBrick_;
    int sheetGeneration_ = 0;
    std::function<void()> sheetUnloadHandler_;
};

} // namespace tess
