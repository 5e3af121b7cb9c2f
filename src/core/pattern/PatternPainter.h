// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints one page of a laid-out pattern on any DrawSurface: a PDF page, the
// printer, or an image of the page.
//
// On chart pages each cell's colour symbol is one character of the symbol
// font, drawn as text at the cell's centre, so a PDF reader (or a stitching
// app) reads the grid back as text; key rows are text in reading order:
// symbol, library and code, name, count.
#include "pattern/PatternLayout.h"
#include "render/DrawSurface.h"

namespace tess {

// Colours of the page's own marks.
inline constexpr ColorValue kPatternGridLine = 0x505050; // grey 80
inline constexpr ColorValue kPatternOverlapShade = 0xC8C8C8;
inline constexpr ColorValue kPatternMapHere = 0xD0D0D0;

// Paints page index (0-based) of the layout. Every position lands at
// (x - offsetX, y - offsetY), x and y in twips from the paper's top-left:
// the offsets are a printer's unprintable strips.
void paintPatternPage(const PatternLayout& layout, int page, DrawSurface& surface, double offsetX = 0,
                      double offsetY = 0);

// A colour as an overlap cell shows it: half-way to the shade.
ColorValue overlapShade(ColorValue color);

} // namespace tess
