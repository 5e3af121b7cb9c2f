// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/PaletteBlocks.h"

namespace tess {

// Each colour is an Int16, a string and an Int32, and nothing counts the records. readColorBlock
// must read the same fields in the same order.
void writeColorBlock(BinaryWriter& w, const std::vector<LegendItem>& colors) {
    for (const LegendItem& c : colors) {
        w.i16(c.inLegend);
        w.str(c.description);
        w.i32(c.color);
    }
}

void writeSymbolBlock(BinaryWriter& w, const std::vector<SymbolItem>& symbols) {
    for (const SymbolItem& sym : symbols) {
        w.i16(sym.span);
        w.i16(sym.inLegend);
        w.str(sym.description);
        w.str(sym.symbolKey);
    }
}

// The vector is sized by count before any read, so the caller decides how many records there are;
// a field that runs out of bytes throws out of the loop.
std::vector<LegendItem> readColorBlock(BinaryReader& r, size_t count) {
    std::vector<LegendItem> colors(count);
    for (LegendItem& c : colors) {
        c.inLegend = r.i16();
        c.description = r.str();
        c.color = r.i32();
    }
    return colors;
}

// Mirrors writeSymbolBlock field by field: span, inLegend, then the two strings.
std::vector<SymbolItem> readSymbolBlock(BinaryReader& r, size_t count) {
    std::vector<SymbolItem> symbols(count);
    for (SymbolItem& sym : symbols) {
        sym.span = r.i16();
        sym.inLegend = r.i16();
        sym.description = r.str();
        sym.symbolKey = r.str();
    }
    return symbols;
}

} // namespace tess
