// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CellPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "chart/UserStitches.h"

#include "render/Color.h"
#include "render/Glyphs.h"

namespace tess {

namespace {

constexpr int kSymbolPenWidth = 2;
// A bead's corner rounding on brick charts, in twips.
constexpr double kBeadCornerTwips = 65;

// Half away from zero, as std::lround, without the library call: every cell
// of a repaint rounds its edges.
int32_t roundTwips(double twips) {
    return static_cast<int32_t>(twips < 0 ? twips - 0.5 : twips + 0.5);
}

// The cell's inside: the grid line runs along the top and left pixel rows.
PixelRect colorArea(const CellPixels& px) {
    return {px.left + 1, px.top + 1, px.right, px.bottom};
}

// One pixel further in than colorArea on the top, left, right and bottom, so
// clearing never eats into a neighbour's grid line or a line drawn over it.
PixelRect clearArea(const CellPixels& px) {
    return {px.left + 2, px.top + 2, px.right - 1, px.bottom - 1};
}

// A colour's pattern symbol in the middle of its cell's pixels: a character
// of the symbol font, in ink that shows on what is under it.
void drawColourMark(DrawSurface& sheet, const PatternSymbol& mark, const PixelRect& area, ColorValue ink) {
    const double tx = sheet.twipsPerPixelX(), ty = sheet.twipsPerPixelY();
    const double w = (area.right - area.left) * tx, h = (area.bottom - area.top) * ty;
    if (w <= 0 || h <= 0)
        return;
    sheet.setFont(kPatternSymbolFont, 0.95 * std::min(w, h) / 20);
    sheet.setTextColor(ink);
    const double tw = sheet.textWidth(mark.text), th = sheet.textHeight(mark.text);
    sheet.drawText(area.left * tx + (w - tw) / 2, area.top * ty + (h - th) / 2, mark.text);
    sheet.setTextColor(kBlack);
}

// What a cell showing its symbol looks like, for the surface's kept cells:
// its colour, and the symbol with the display (a symbol alone and on its
// colour are two looks).
CellText markLook(const PatternSymbol& mark, CellDisplay display) {
    return CellText(std::string("\x01pattern:") + (display == CellDisplay::Symbols ? "s:" : "b:") +
                    mark.text);
}

} // namespace

const PatternSymbol* colourSymbolShown(const EditorState& s, const GridCell& cell) {
    if (s.cellDisplay == CellDisplay::Colors || !cell.symbol.empty() || cell.color.empty() ||
        !marksColoursWithSymbols(s.chart))
        return nullptr;
    return s.colourSymbols.find(s.chart, cell.color);
}

void drawBead(const EditorState& s, DrawSurface& sheet, const GridCell& cell, const PixelRect& area) {
    const ColorValue color = colorFromText(cell.color);
    const PatternSymbol* mark = colourSymbolShown(s, cell);
    if (!mark || s.cellDisplay == CellDisplay::Both)
        print_color(s, sheet, color, area);
    if (mark)
        drawColourMark(sheet, *mark, area,
                       s.cellDisplay == CellDisplay::Both ? symbolInk(cell.color) : kBlack);
}

void print_color(const EditorState& s, DrawSurface& surface, ColorValue color, const PixelRect& r) {
    if (s.chart.settings.usesSquareSheet()) {
        surface.fillRect(r, color);
        surface.refresh();
        return;
    }
    int diameter = 0;
    if (surface.windowName() == "frmGridBrick" || surface.isPrinter()) {
        diameter = static_cast<int>(std::lround(kBeadCornerTwips / surface.twipsPerPixelX()));
    }
    surface.roundRect(r, color, diameter);
    surface.refresh();
}

void print_rectangle(const EditorState& s, DrawSurface& surface, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
    surface.outlineRect({left, top, right, bottom}, s.chart.settings.gridColor);
    surface.refresh();
}

GlyphRect symbolRect(const CellPixels& px, double twipsPerPixelX, double twipsPerPixelY) {
    return {roundTwips((px.left + 1) * twipsPerPixelX), roundTwips((px.top + 1) * twipsPerPixelY),
            roundTwips(px.right * twipsPerPixelX), roundTwips(px.bottom * twipsPerPixelY)};
}

GlyphRect cableRect(const CellPixels& px, const CellPixels& rowPx, double twipsPerPixelX,
                    double twipsPerPixelY) {
    return {roundTwips(px.left * twipsPerPixelX), roundTwips((rowPx.top + 1) * twipsPerPixelY),
            roundTwips(px.right * twipsPerPixelX), roundTwips(rowPx.bottom * twipsPerPixelY)};
}

void paintCell(EditorState& s, DrawSurface& sheet, double row, double col) {
    const std::string& penColor = s.penColor;
    const std::string& penSymbol = s.penSymbol;
    const CableSpan span = findCableSpan(s.chart.cells, sheet, row, col, penSymbol);
    const int r = cellIndex(row);
    const int c = cellIndex(col);
    // Check every covered cell before drawing, so a bad stamp leaves no half-painted cable.
    for (int k = 1; k <= span.count; ++k) {
        checkedCell(s.chart.cells, r, c + k - 1);
    }
    const auto px = [&](int k) { return span.cellPx[static_cast<size_t>(k - 1)]; };

    if (!penColor.empty() || !penSymbol.empty()) {
        for (int k = 1; k <= span.count; ++k) {
            print_color(s, sheet, sheet.backColor(), clearArea(px(k)));
            GridCell& cell = s.door.cell(r, c + k - 1);
            cell.color.clear();
            cell.symbol.clear();
        }
    }
    if (!penColor.empty()) {
        const ColorValue fill = colorFromText(penColor);
        const CellText color(penColor);
        for (int k = 1; k <= span.count; ++k) {
            print_color(s, sheet, fill, colorArea(px(k)));
            s.door.cell(r, c + k - 1).color = color;
        }
    }
    if (penSymbol.empty()) {
        return;
    }

    const ColorValue ink = symbolInk(penColor);
    const double tppX = sheet.twipsPerPixelX();
    const double tppY = sheet.twipsPerPixelY();
    switch (symbolKind(penSymbol)) {
    case SymbolKind::Text:
        drawTextSymbol(sheet, symbolRect(px(1), tppX, tppY), symbolText(penSymbol), ink);
        s.door.cell(r, c).symbol = penSymbol;
        break;
    case SymbolKind::LineArt:
        drawLineGlyph(sheet, penSymbol, symbolRect(px(1), tppX, tppY), kSymbolPenWidth, ink);
        s.door.cell(r, c).symbol = penSymbol;
        break;
    case SymbolKind::Cable: {
        // The parts' keys: the cable's key, "_cell" and the part's number (1 to 6).
        std::string part;
        part.reserve(penSymbol.size() + 6);
        part.append(penSymbol).append("_cell").push_back('0');
        for (int k = 1; k <= span.count; ++k) {
            part.back() = static_cast<char>('0' + k);
            drawCablePart(sheet, part, cableRect(px(k), px(1), tppX, tppY), kSymbolPenWidth, ink);
            s.door.cell(r, c + k - 1).symbol = part;
        }
        break;
    }
    case SymbolKind::Unknown:
        // A document's own stitch, drawn by its text.
        if (drawUserStitch(sheet, s.chart.document.stitches, penSymbol, symbolRect(px(1), tppX, tppY), ink))
            s.door.cell(r, c).symbol = penSymbol;
        break;
    case SymbolKind::CablePart:
        break;
    }
}

void eraseCell(EditorState& s, DrawSurface& sheet, double row, double col) {
    const int r = cellIndex(row);
    const std::string key = checkedCell(s.chart.cells, r, cellIndex(col)).symbol;
    const CableSpan span = findCableSpan(s.chart.cells, sheet, row, col, key);
    const int first = cellIndex(span.firstCol);
    const int cols = s.chart.cells.cols();
    for (int k = 1; k <= span.count; ++k) {
        const int c = first + k - 1;
        // A part key too near the left edge names cells that do not exist.
        if (c < 1 || c > cols) {
            continue;
        }
        GridCell& cell = s.door.cell(r, c);
        const CellPixels px = cellPixels(cell, sheet.twipsPerPixelX(), sheet.twipsPerPixelY());
        print_color(s, sheet, sheet.backColor(), colorArea(px));
        cell.color.clear();
        cell.symbol.clear();
    }
}

void drawStoredCell(const EditorState& s, DrawSurface& sheet, double row, double col) {
    drawCell(s, sheet, checkedCell(s.chart.cells, cellIndex(row), cellIndex(col)));
}

namespace {

// Where a glyph edge rounded to whole twips falls from the pixel edge it came
// from, in 1/64 twip, as one byte of a look's phase.
uint64_t edgeOffset(double exact, int shift) {
    const double v = (roundTwips(exact) - exact) * 64;
    const auto sixtyFourths = static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5);
    return (static_cast<uint64_t>(sixtyFourths + 128) & 0xff) << shift;
}

} // namespace

CellPlaces::CellPlaces(double twipsPerPixelX, double twipsPerPixelY)
    : tppX_(twipsPerPixelX), tppY_(twipsPerPixelY),
      whole_(static_cast<int32_t>(twipsPerPixelX) == twipsPerPixelX &&
             static_cast<int32_t>(twipsPerPixelY) == twipsPerPixelY) {}

template <class PhaseOf>
const CellPlaces::Edge& CellPlaces::edge(Edge& e, double twips, double twipsPerPixel, PhaseOf phaseOf,
                                         const Edge* shared) {
    if (!(twips == e.twips)) {
        e.twips = twips;
        // A cell's left edge is usually the right edge of the cell before it.
        e.px = shared && twips == shared->twips ? shared->px : pixelEdge(twips, twipsPerPixel);
        e.phase = whole_ ? 0 : phaseOf(e.px);
    }
    return e;
}

CellPlaces::Place CellPlaces::of(const GridCell& cell) {
    // Where the glyph's edges fall from the pixel edges they were rounded
    // from: text and line art sit inside the grid lines (one pixel in from
    // the left and top), a cable part runs to the cell's left edge. Whole
    // twips per pixel (100 % on an ordinary screen) leave them all at none.
    const double x = tppX_, y = tppY_;
    const Edge& left = edge(
        left_, cell.left, x, [x](int32_t p) { return edgeOffset((p + 1) * x, 0) | edgeOffset(p * x, 16); },
        &right_);
    const Edge& top = edge(top_, cell.top, y, [y](int32_t p) { return edgeOffset((p + 1) * y, 8); });
    const Edge& right = edge(right_, cell.right, x, [x](int32_t p) { return edgeOffset(p * x, 24); });
    const Edge& bottom = edge(bottom_, cell.bottom, y, [y](int32_t p) { return edgeOffset(p * y, 32); });
    return {CellPixels{top.px, left.px, bottom.px, right.px},
            left.phase | top.phase | right.phase | bottom.phase};
}

void drawCell(const EditorState& s, DrawSurface& sheet, const GridCell& cell) {
    CellPlaces places(sheet.twipsPerPixelX(), sheet.twipsPerPixelY());
    drawCell(s, sheet, cell, places.of(cell));
}

void drawCell(const EditorState& s, DrawSurface& sheet, const GridCell& cell,
              const CellPlaces::Place& place) {
    const double tppX = sheet.twipsPerPixelX();
    const double tppY = sheet.twipsPerPixelY();
    // Only the cell itself is drawn, so of its span only the first rectangle
    // matters, and that is the cell's own.
    const CellPixels& px = place.px;
    if (cell.symbol.empty()) {
        if (cell.color.empty())
            return;
        if (const PatternSymbol* mark = colourSymbolShown(s, cell)) {
            // Kept and copied like other cells where pixels are whole twips
            // apart; elsewhere the text lands differently cell by cell.
            const bool whole = static_cast<int32_t>(tppX) == tppX && static_cast<int32_t>(tppY) == tppY;
            const CellStamp stamp = whole
                                        ? sheet.beginCell(CellLook{cell.color, markLook(*mark, s.cellDisplay),
                                                                   px.right - px.left, px.bottom - px.top, 0},
                                                          px.left, px.top)
                                        : CellStamp::Direct;
            if (stamp == CellStamp::Copied)
                return;
            auto draw = [&] {
                const bool both = s.cellDisplay == CellDisplay::Both;
                if (both)
                    print_color(s, sheet, colorFromText(cell.color), colorArea(px));
                drawColourMark(sheet, *mark, colorArea(px), both ? symbolInk(cell.color) : kBlack);
            };
            draw();
            if (stamp == CellStamp::Recording && !sheet.endCell())
                draw();
            return;
        }
        print_color(s, sheet, colorFromText(cell.color), colorArea(px));
        return;
    }
    // Text and line art sit inside the grid lines; a cable part spans the full
    // cell width, so the parts of a cable join.
    auto inLeft = [&] { return roundTwips((px.left + 1) * tppX); };
    auto top = [&] { return roundTwips((px.top + 1) * tppY); };
    auto left = [&] { return roundTwips(px.left * tppX); };
    auto right = [&] { return roundTwips(px.right * tppX); };
    auto bottom = [&] { return roundTwips(px.bottom * tppY); };
    CellStamp stamp = CellStamp::Direct;
    if (s.chart.settings.usesSquareSheet()) {
        // A cell of the same look elsewhere on the sheet draws the same pixels
        // when its glyph's edges fall alike from its pixel edges.
        uint64_t phase = place.phase;
        // A document's own stitch draws its text, which the user may change
        // under the same key: the text is part of the look.
        const std::vector<UserStitch>& stitches = s.chart.document.stitches;
        if (const UserStitch* u = stitches.empty() ? nullptr : findUserStitch(stitches, cell.symbol.str()))
            phase ^= static_cast<uint64_t>(std::hash<std::string>{}(u->glyph) & 0xFFFFFF) << 40;
        stamp =
            sheet.beginCell(CellLook{cell.color, cell.symbol, px.right - px.left, px.bottom - px.top, phase},
                            px.left, px.top);
        if (stamp == CellStamp::Copied)
            return;
    }
    auto draw = [&] {
        if (!cell.color.empty()) {
            print_color(s, sheet, colorFromText(cell.color), colorArea(px));
        }
        const GlyphRect inside{inLeft(), top(), right(), bottom()};
        if (drawCellSymbol(sheet, cell.symbol, inside, GlyphRect{left(), top(), right(), bottom()},
                           kSymbolPenWidth, symbolInk(cell.color)) == SymbolKind::Unknown)
            drawUserStitch(sheet, s.chart.document.stitches, cell.symbol, inside, symbolInk(cell.color));
    };
    draw();
    if (stamp == CellStamp::Recording && !sheet.endCell())
        draw();
}

void drawCellStrokes(DrawSurface& sheet, const GridCell& cell) {
    const SymbolKind kind = symbolKind(cell.symbol);
    if (kind != SymbolKind::LineArt && kind != SymbolKind::CablePart)
        return;
    const double tppX = sheet.twipsPerPixelX();
    const double tppY = sheet.twipsPerPixelY();
    const CellPixels px = cellPixels(cell, tppX, tppY);
    const GlyphRect r =
        kind == SymbolKind::CablePart ? cableRect(px, px, tppX, tppY) : symbolRect(px, tppX, tppY);
    drawSymbol(sheet, cell.symbol, r, kSymbolPenWidth, symbolInk(cell.color));
}

StrokeReach symbolStrokeReach() {
    // A pixel is lit when its centre lies within half the pen width of the
    // stroke, nudged a hair up and left: a two-pixel pen on x lights x - 1 and x.
    return {kSymbolPenWidth / 2, (kSymbolPenWidth - 1) / 2};
}

void repaintStoredCell(const EditorState& s, DrawSurface& sheet, int row, int col) {
    const GridCell& cell = checkedCell(s.chart.cells, row, col);
    const CellPixels px = cellPixels(cell, sheet.twipsPerPixelX(), sheet.twipsPerPixelY());
    print_color(s, sheet, sheet.backColor(), colorArea(px));
    drawStoredCell(s, sheet, row, col);
}

} // namespace tess
