// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawSurface.h"

namespace tess {

// Each x costs one line() call here; a surface that can draw a grid's columns more cheaply
// overrides this.
void DrawSurface::verticalLines(const std::vector<double>& xs, double y1, double y2, int32_t color) {
    for (const double x : xs)
        line(x, y1, x, y2, color);
}

void DrawSurface::drawTextClipped(double x, double y, const std::string& text, const GlyphRect& box) {
    // A start at or past the box's right edge shows nothing.
    if (x >= box.right)
        return;
    // Whole characters (a UTF-8 sequence is one) while they end inside the box.
    std::string shown = text;
    // Each pass measures the whole remaining text again and drops its last character.
    while (!shown.empty() && x + textWidth(shown) > box.right) {
        size_t end = shown.size() - 1;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so erase() removes
        // a whole multi-byte character at once.
        while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80)
            --end;
        shown.erase(end);
    }
    if (!shown.empty())
        drawText(x, y, shown);
}

void DrawSurface::drawPicture(const GlyphRect& box, int width, int height,
                              const std::vector<int32_t>& pixels) {
    // An empty size, or fewer pixels than width x height, draws nothing.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return;
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const double w = double(box.right - box.left) / width, h = double(box.bottom - box.top) / height;
    // Rounds to the nearest device pixel; a rectangle's right or bottom edge and its neighbour's
    // left or top come from the same expression, so they meet without gaps.
    auto px = [](double twips, double tpp) { return static_cast<int32_t>(twips / tpp + 0.5); };
    for (int y = 0; y < height; ++y) {
        const int32_t top = px(box.top + y * h, ty), bottom = px(box.top + (y + 1) * h, ty);
        // A run of one colour along a row becomes one fill: a row A A B takes two fillRect calls.
        for (int x = 0; x < width;) {
            const int32_t color = pixels[size_t(y) * size_t(width) + size_t(x)];
            int end = x + 1;
            while (end < width && pixels[size_t(y) * size_t(width) + size_t(end)] == color)
                ++end;
            fillRect({px(box.left + x * w, tx), top, px(box.left + end * w, tx), bottom}, color);
            x = end;
        }
    }
}

// Always Direct, so this default never leads to endCell().
CellStamp DrawSurface::beginCell(const CellLook&, int32_t, int32_t) {
    return CellStamp::Direct;
}

bool DrawSurface::endCell() {
    return false;
}

} // namespace tess
