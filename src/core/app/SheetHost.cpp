// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and unloading the sheet windows.
#include "app/SheetHost.h"

#include "app/MainController.h"
#include "brick/BrickDocumentSheet.h"
#include "sheet/DocumentSheet.h"

namespace tess {

SheetHost::SheetHost(MainController& app) : app_(app) {}

SheetWindow* SheetHost::activeSheet() {
    if (frmGrid_)
        return frmGrid_.get();
    return frmGridBrick_.get();
}

GridSheet& SheetHost::loadGridSheet() {
    unloadSheets();
    ++sheetGeneration_;
    if (app_.state().chart.isDocument()) {
        // A chart of any size: the same tools on a view with no back buffer.
        std::unique_ptr<ChangeSurface> changes = app_.surfaces().createChangeSurface("frmGrid");
        frmGrid_ = std::make_unique<DocumentSheet>(app_.state(), *changes, app_.prompter());
        gridSurface_ = std::move(changes);
    } else {
        gridSurface_ = app_.surfaces().createSheetSurface("frmGrid");
        frmGrid_ = std::make_unique<GridSheet>(app_.state(), *gridSurface_, app_.prompter());
    }
    frmGrid_->setToolModeHandler([this](ToolMode mode) { app_.tools().setToolMode(mode); });
    frmGrid_->setRangeToolsHandler([this] { app_.tools().enableRangeTools(); });
    frmGrid_->load();
    app_.state().main.comboLineWidthEnabled = true;
    return *frmGrid_;
}

BrickSheet& SheetHost::loadBrickSheet() {
    unloadSheets();
    ++sheetGeneration_;
    if (app_.state().chart.isDocument()) {
        std::unique_ptr<ChangeSurface> changes = app_.surfaces().createChangeSurface("frmGridBrick");
        frmGridBrick_ = std::make_unique<BrickDocumentSheet>(app_.state(), *changes, app_.prompter());
        brickSurface_ = std::move(changes);
    } else {
        brickSurface_ = app_.surfaces().createSheetSurface("frmGridBrick");
        frmGridBrick_ = std::make_unique<BrickSheet>(app_.state(), *brickSurface_, app_.prompter());
    }
    frmGridBrick_->setToolModeHandler([this](ToolMode mode) { app_.tools().setToolMode(mode); });
    frmGridBrick_->setRangeToolsHandler([this] { app_.tools().enableRangeTools(); });
    frmGridBrick_->load();
    // Brick charts have no overlay lines, so no line width either.
    app_.state().main.comboLineWidthEnabled = false;
    return *frmGridBrick_;
}

SheetWindow& SheetHost::loadSheetForGridType() {
    if (app_.state().usesSquareSheet())
        return loadGridSheet();
    return loadBrickSheet();
}

void SheetHost::unloadSheets() {
    if ((frmGrid_ || frmGridBrick_) && sheetUnloadHandler_)
        sheetUnloadHandler_();
    frmGrid_.reset();
    gridSurface_.reset();
    frmGridBrick_.reset();
    brickSurface_.reset();
}

bool SheetHost::layOutFreshSheet(SheetWindow& sheet, CellsOnLayout cells) {
    sheet.size_form();
    sheet.left = 200;
    sheet.write_header();
    std::string errX;
    sheet.draw_grid(errX, cells);
    return errX != "err";
}

} // namespace tess
