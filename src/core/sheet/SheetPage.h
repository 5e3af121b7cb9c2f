// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's back buffer painted by the page painter: the screen's medium, no
// offsets, lines as wide as the surface's own pixels. The header box, legend
// box and notes are widgets on screen, so a sheet asks only for its grid parts.
#include "render/PagePainter.h"
#include "sheet/SheetWindow.h"

namespace tess {

void paintSheetParts(SheetWindow& sheet, unsigned parts, int numberStep);

} // namespace tess
