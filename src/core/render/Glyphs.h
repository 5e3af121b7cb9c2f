// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symbols a cell can carry, drawn into a rectangle on any surface, so the
// sheet, the palette buttons, the legend and printing all draw them alike.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DocumentRecords.h"
#include "model/Records.h"
#include "render/DrawSurface.h"

namespace tess {

enum class SymbolKind {
    Unknown,
    Text,      // a letter or digit: symbol1..symbol9, knitoneback, make1
    LineArt,   // dash, forwardslash, backwardslash, nostitch, caret, circle
    Cable,     // a whole cable as the pen holds it: cable3leftleft, ...
    CablePart, // one cell of a cable as a cell holds it: cable3leftleft_cell2, ...
};

SymbolKind symbolKind(const std::string& key);

// The text a text symbol shows ("1".."9", "B", "M"); "" for any other key.
std::string symbolText(const std::string& key);

// Writes text centred in rect with the largest Arial size from 20 down to 3
// points that fits; draws nothing when even 3 points is too big.
void drawTextSymbol(DrawSurface& surface, const GlyphRect& rect, const std::string& text, ColorValue color);

// One of the six line-art symbols. Returns false (drawing nothing) for any other key.
bool drawLineGlyph(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                   ColorValue color);

// One cell of a cable ("cable3leftleft_cell2"); a bare cable key draws its first
// cell. Returns false (drawing nothing) for any other key.
bool drawCablePart(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                   ColorValue color);

// A whole cable (bare key) across rect, which is split into equal cells.
// Returns false for keys that are not bare cable keys.
bool drawWholeCable(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                    ColorValue color);

// A cell's symbol with one look-up of its key: text and line art in rect, a
// cable part in cableRect. Returns the key's kind; Cable and Unknown draw nothing.
SymbolKind drawCellSymbol(DrawSurface& surface, const std::string& key, const GlyphRect& rect,
                          const GlyphRect& cableRect, int penWidth, ColorValue color);

// A stitch the user defined for a document: its glyph text, drawn as the
// numbered symbols are. Returns false (drawing nothing) when no stitch of the
// list has the key.
bool drawUserStitch(DrawSurface& surface, const std::vector<UserStitch>& stitches, const std::string& key,
                    const GlyphRect& rect, ColorValue color);

// Any key a cell can hold: text, line-art or cable part. Returns whether the key
// was known; unknown keys draw nothing.
bool drawSymbol(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                ColorValue color);

} // namespace tess
