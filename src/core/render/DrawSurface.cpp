// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawSurface.h"

namespace tess {

void DrawSurface::drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) {
    if (x >= box.right)
        return;
    // Whole characters (a UTF-8 sequence is one) while they end inside the box.
    std::string shown = text;
    while (!shown.empty() && x + textWidth(shown) > box.right) {
        size_t end = shown.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80)
            --end;
        shown.erase(end);
    }
    if (!shown.empty())
        drawText(x, y, shown);
}

CellStamp DrawSurface::beginCell(const CellLook&, int32_t, int32_t) {
    return CellStamp::Direct;
}

bool DrawSurface::endCell() {
    return false;
}

} // namespace tess
