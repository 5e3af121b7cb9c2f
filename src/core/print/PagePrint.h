// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart sheet and the legend sheet on paper: the print run's pages, painted
// by the page painter on any DrawSurface (the printer, a PDF page, a page-sized
// image). Every sheet position at 100 % lands at (x - offsetX, y - offsetY), so
// the page comes out at the sheet's true size whatever the view scale on screen.
#include <functional>
#include <string>

#include "model/CellGrid.h"
#include "render/DrawSurface.h"

namespace tess {

class SheetWindow;
struct EditorState;

struct PageContext {
    SheetWindow& sheet; // frmGrid or frmGridBrick, with the project state
    DrawSurface& page;
    // printOffsetX and printOffsetY: the printer's unprintable strips, twips.
    double offsetX = 0;
    double offsetY = 0;
    // The display's twips per pixel: overlay lines are as wide on paper as on screen.
    double screenTwipsPerPixel = 15;
    // Progress messages, in the order the run writes them.
    std::function<void(const std::string&)> status;
};

using StatusSink = std::function<void(const std::string&)>;

// A copy of the cells with every rectangle at 100 %. Throws on failure.
CellGrid makegrid(const EditorState& s, const StatusSink& status);

// The chart page in its stages: header, cells, grid lines and numbers, overlay
// lines, legend box (when shown on the sheet), notes. Throws on failure; the
// sheet's legend box is at the view scale even then.
void printgrid(PageContext& ctx, const CellGrid& printCells);

// The legend sheet: the header box and the legend box, shown or not.
void printLegend(PageContext& ctx);

} // namespace tess
