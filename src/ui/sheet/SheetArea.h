// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet painted for a zoomed view: only the part the view shows, at
// zoom x device pixel ratio device pixels per pixel at 100 %, straight from
// the chart by the page painter, so lines, glyphs and numbers are drawn at
// that resolution rather than enlarged. The image holds only that part, so
// its memory follows the view, not the zoom.
#include <QImage>
#include <QRect>

#include "render/ViewZoom.h"

namespace tess {
class SheetWindow;
}

namespace tess::ui {

// area: the view's logical pixels, measured from the sheet's top-left at the
// mapping's zoom. The image has the mapping's device pixel ratio set.
QImage paintSheetArea(SheetWindow& sheet, const ViewMapping& mapping, const QRect& area);

} // namespace tess::ui
