// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternPainter.h"

#include <algorithm>
#include <cmath>

#include "chart/StitchNames.h"
#include "pattern/PatternNavigation.h"
#include "pattern/PatternText.h"
#include "render/Color.h"
#include "render/Glyphs.h"

namespace tess {
namespace {

// Twips per point of this width: 20 twips to the point, so 22 twips is 1.1 pt.
constexpr double kThinLineTwips = 6;  // grid lines, 0.3 pt
constexpr double kBoldLineTwips = 22; // every tenth line and the grid's edge, 1.1 pt
// Pen width for stitch glyphs drawn as strokes; pen() turns it into whole pixels.
constexpr double kStitchPenTwips = 21.6;
// The footer's type size, which is smaller than the page-info text.
constexpr double kFooterPoints = 7;

// Rounds halves towards positive infinity (2.5 gives 3, -2.5 gives -2), so each edge of a shape
// rounds the same way wherever it lies on the page.
int32_t roundPixel(double v) {
    return static_cast<int32_t>(std::floor(v + 0.5));
}

// A value of the cell's colour text; no colour, "skip", and text that is no
// number give nothing.
bool cellColour(const GridCell& cell, ColorValue& out) {
    if (cell.color.empty() || cell.color == "skip")
        return false;
    out = colorFromText(cell.color.str());
    return true;
}

// Paints one page: rectangles reach the surface in pixels through pixels(), while lines, text,
// glyph boxes and text measurements stay in twips shifted by the offsets; tx_ and ty_ are twips
// per pixel on each axis.
class PagePainter {
  public:
    PagePainter(const PatternLayout& l, DrawSurface& s, double ox, double oy)
        : L_(l), s_(s), ox_(ox), oy_(oy), tx_(s.twipsPerPixelX()), ty_(s.twipsPerPixelY()) {}

    // Index is 0-based and checked by at(); a Cover page numbered above 1 holds only the notes
    // that did not fit on the first cover.
    void paint(int index) {
        const PatternPage& page = L_.pages.at(size_t(index));
        switch (page.kind) {
        case PatternPageKind::Cover:
            if (page.number == 1)
                cover(page);
            else
                lines("Notes", L_.cover.notesLines, page, kCoverTextPoints);
            break;
        case PatternPageKind::Key:
            key(page);
            break;
        case PatternPageKind::Chart:
            chart(page);
            break;
        case PatternPageKind::Instructions:
            lines("Written instructions", L_.instructionLines, page, kLinePoints);
            break;
        }
        // Every page, whatever its kind, gets the footer; then the pen and text colour go back to
        // known values for whatever the surface draws next.
        footer(index, page);
        s_.setPenWidth(1);
        s_.setTextColor(kBlack);
    }

  private:
    // ---- drawing in page twips ----
    PixelRect pixels(double left, double top, double right, double bottom) const {
        // Each edge converts on its own, so two rectangles that share an edge in twips also share
        // it in pixels.
        return {roundPixel((left - ox_) / tx_), roundPixel((top - oy_) / ty_),
                roundPixel((right - ox_) / tx_), roundPixel((bottom - oy_) / ty_)};
    }
    void fill(double left, double top, double right, double bottom, ColorValue color) {
        s_.fillRect(pixels(left, top, right, bottom), color);
    }
    // Uses the horizontal scale for both axes and never goes below one pixel: 6 twips at 15 twips
    // per pixel is 0.4, which rounds to 0 and becomes 1.
    int pen(double twips) const { return std::max(1, roundPixel(twips / tx_)); }
    void line(double x1, double y1, double x2, double y2, ColorValue color, double widthTwips) {
        s_.setPenWidth(pen(widthTwips));
        s_.line(x1 - ox_, y1 - oy_, x2 - ox_, y2 - oy_, color);
    }
    void frame(double left, double top, double right, double bottom, ColorValue color, double widthTwips) {
        line(left, top, right, top, color, widthTwips);
        line(right, top, right, bottom, color, widthTwips);
        line(right, bottom, left, bottom, color, widthTwips);
        line(left, bottom, left, top, color, widthTwips);
    }
    void text(double x, double y, const std::string& t, double points, ColorValue color = kBlack) {
        s_.setFont(kPatternTextFont, points);
        s_.setTextColor(color);
        s_.drawText(x - ox_, y - oy_, t);
    }
    // The font is set first because the surface measures with its current font; the result is in
    // twips, as the callers compare it with body edges.
    double width(const std::string& t, double points) {
        s_.setFont(kPatternTextFont, points);
        return s_.textWidth(t);
    }
    // "Ag" has both an ascender and a descender, so this is a full line's height.
    double height(double points) {
        s_.setFont(kPatternTextFont, points);
        return s_.textHeight("Ag");
    }
    // A filled triangle pointing at (x, y) from the given side, drawn as lines.
    void arrow(double x, double y, char from) {
        // The triangle's tip is at (x, y) and it widens away from the tip on the side named by
        // from; 'b' and any other letter fall to the default. With kArrowTwips 110, the arrow is
        // 110 twips long and 99 wide at its base.
        const double len = kArrowTwips, half = kArrowTwips * 0.45;
        // One pixel in twips, so that the stroked cross-lines touch and fill the triangle without
        // gaps.
        const double step = tx_;
        for (double d = 0; d <= len; d += step) {
            const double w = half * d / len;
            switch (from) {
            case 'l':
                line(x - d, y - w, x - d, y + w, kBlack, step);
                break;
            case 'r':
                line(x + d, y - w, x + d, y + w, kBlack, step);
                break;
            case 't':
                line(x - w, y - d, x + w, y - d, kBlack, step);
                break;
            default:
                line(x - w, y + d, x + w, y + d, kBlack, step);
                break;
            }
        }
    }

    void title(const std::string& t, const PatternPage& page) {
        // The heading sits at the left of the body's top and the page label is right-aligned on
        // the same line.
        text(L_.body.left, L_.body.top, t, kPageTitlePoints);
        const std::string label = page.label;
        text(L_.body.right() - width(label, kPageInfoPoints), L_.body.top, label, kPageInfoPoints);
    }

    void footer(int index, const PatternPage& page) {
        // For example "Title  ·  Chart 3  ·  page 7 of 12", with the page number 1-based.
        const std::string t = L_.cover.title + "  \u00B7  " + page.label + "  \u00B7  page " +
                              std::to_string(index + 1) + " of " + std::to_string(L_.pages.size());
        const double y = L_.body.bottom() + kNumberGap;
        // The footer is dropped when its line would run past the paper's bottom edge.
        if (y + height(kFooterPoints) <= L_.pageHeight)
            text(L_.body.left + (L_.body.width - width(t, kFooterPoints)) / 2, y, t, kFooterPoints);
    }

    // ---- the cover ----
    void cover(const PatternPage& page) {
        const PatternCover& c = L_.cover;
        double y = L_.body.top;
        // wrapText measures with the surface's current font, so the title's font must be set
        // before wrapping.
        s_.setFont(kPatternTextFont, kCoverTitlePoints);
        for (const std::string& t : wrapText(s_, c.title, L_.body.width)) {
            text(L_.body.left, y, t, kCoverTitlePoints);
            y += height(kCoverTitlePoints);
        }
        y += kParagraphGap;
        const double line = height(kCoverTextPoints);
        for (const std::string* t : {&c.designer, &c.copyright})
            if (!t->empty()) {
                text(L_.body.left, y, *t, kCoverTextPoints);
                y += line;
            }
        picture(c.picture);
        // The facts start at a position the layout chose and do not follow y, so the picture
        // between them does not push them down.
        y = c.factsTop;
        for (const std::string& f : c.facts) {
            text(L_.body.left, y, f, kCoverTextPoints);
            y += line;
        }
        y += kParagraphGap;
        // Only this page's share of the notes, page.count lines from page.first; later Cover pages
        // take the rest through lines().
        for (int k = 0; k < page.count; ++k, y += line)
            text(L_.body.left, y, c.notesLines[size_t(page.first + k)], kCoverTextPoints);
    }

    void picture(const TwipRect& box) {
        const Chart& chart = *L_.chart;
        const int w = L_.cols(), h = L_.rows();
        // One pixel per cell of the chart area; cells with no colour, including skip cells, stay
        // white.
        std::vector<int32_t> pixels(size_t(w) * size_t(h), kWhite);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                ColorValue v;
                if (cellColour(chart.cells(L_.area.top + r, L_.area.left + c), v))
                    pixels[size_t(r) * size_t(w) + size_t(c)] = v;
            }
        // Unlike pixels(), this box stays in shifted twips, rounded to whole twips.
        const GlyphRect g{roundPixel(box.left - ox_), roundPixel(box.top - oy_),
                          roundPixel(box.right() - ox_), roundPixel(box.bottom() - oy_)};
        s_.drawPicture(g, w, h, pixels);
        frame(box.left, box.top, box.right(), box.bottom(), kBlack, kThinLineTwips);
    }

    // ---- text pages ----
    void lines(const std::string& heading, const std::vector<std::string>& all, const PatternPage& page,
               double points) {
        title(heading, page);
        // The lines start below a title band of fixed height, and line k is drawn k line-heights
        // lower.
        double y = L_.body.top + L_.textTitleHeight;
        const double line = height(points);
        for (int k = 0; k < page.count; ++k, y += line)
            text(L_.body.left, y, all[size_t(page.first + k)], points);
    }

    // ---- the key ----
    void key(const PatternPage& page) {
        title("Key", page);
        const double x0 = L_.body.left;
        // The headings sit on the last line of the header band, one padding above it and one
        // below.
        const double headingY = L_.keyHeaderHeight - L_.keyLineHeight - kRowPadding * 2 + L_.body.top;
        const char* headings[kKeyColumns] = {"Symbol", "Color", "Library", "Name", "Stitches", "To buy"};
        // A knitting key has no colour symbols, so its Symbol column gets no heading.
        if (L_.knitting)
            headings[kKeySymbol] = "";
        for (int k = 0; k < kKeyColumns; ++k) {
            double x = x0 + L_.keyColumnLeft[k];
            // The count heading is right-aligned, like the counts under it.
            if (k == kKeyCount)
                x += L_.keyColumnWidth[k] - width(headings[k], kKeyPoints);
            text(x, headingY + kRowPadding, headings[k], kKeyPoints);
        }
        double y = L_.body.top + L_.keyHeaderHeight;
        // A black rule closes the header and grey rules follow each row, so every row has a line
        // above and below it.
        line(x0, y, L_.body.right(), y, kBlack, kThinLineTwips);
        for (int k = 0; k < page.count; ++k) {
            const KeyRow& row = L_.keyRows[size_t(page.first + k)];
            keyRow(row, y);
            y += row.height;
            line(x0, y, L_.body.right(), y, kPatternGridLine, kThinLineTwips);
        }
    }

    void keyRow(const KeyRow& row, double top) {
        const double x0 = L_.body.left;
        const double box = L_.keyColumnWidth[kKeySymbol];
        const bool colour = row.kind == KeyRow::Kind::Colour;
        // Colour rows use the layout's fixed square side; stitch rows take the row's height less
        // its padding, but never more than the symbol column's width.
        const double side = colour ? L_.keySymbolSide : std::min(box, row.height - 2 * kRowPadding);
        const double boxTop = top + kRowPadding;
        auto column = [&](int k) { return x0 + L_.keyColumnLeft[k]; };
        const double lineH = L_.keyLineHeight;
        // Only colour rows drop their text by keyTextDrop; stitch-row text starts level with the
        // glyph's top.
        const double textTop = boxTop + (colour ? L_.keyTextDrop : 0);
        if (colour) {
            if (!row.symbol.empty()) {
                const double left = column(kKeySymbol) + (box - side) / 2;
                frame(left, boxTop, left + side, boxTop + side, kPatternGridLine, kThinLineTwips);
                symbol(row.symbol, left, boxTop, side, side, kBlack);
            }
            if (row.hasColor) {
                const double left = column(kKeySwatch) + (L_.keyColumnWidth[kKeySwatch] - side) / 2;
                fill(left, boxTop, left + side, boxTop + side, row.color);
                frame(left, boxTop, left + side, boxTop + side, kBlack, kThinLineTwips);
            }
        } else {
            // The stitch's glyph across the symbol and colour columns: a cable
            // needs its cells side by side.
            const double left = column(kKeySymbol);
            const double right = column(kKeySwatch) + L_.keyColumnWidth[kKeySwatch];
            // Each stitch cell takes the smaller of the square side and an equal share of both
            // columns: a span of 4 across 800 twips with a side of 300 gives cells of 200.
            const double cell = std::min(side, (right - left) / row.stitchSpan);
            // Centres the glyph row in the two columns; in the example above it fills them
            // exactly.
            const double gl = left + (right - left - cell * row.stitchSpan) / 2;
            frame(gl, boxTop, gl + cell * row.stitchSpan, boxTop + cell, kPatternGridLine, kThinLineTwips);
            stitchGlyph(row.stitchKey, gl, boxTop, cell * row.stitchSpan, cell);
        }
        auto lines = [&](int k, const std::vector<std::string>& ls) {
            for (size_t n = 0; n < ls.size(); ++n)
                text(column(k), textTop + double(n) * lineH, ls[n], kKeyPoints);
        };
        lines(kKeyCode, row.codeLines);
        lines(kKeyName, row.nameLines);
        const std::string count = std::to_string(row.count);
        // The count is right-aligned in its column.
        text(column(kKeyCount) + L_.keyColumnWidth[kKeyCount] - width(count, kKeyPoints), textTop, count,
             kKeyPoints);
        lines(kKeyToBuy, row.toBuyLines);
    }

    // A stitch's glyph in a box of twips (cables: the whole cable).
    void stitchGlyph(const std::string& key, double left, double top, double w, double h) {
        const GlyphRect r{roundPixel(left - ox_), roundPixel(top - oy_), roundPixel(left + w - ox_),
                          roundPixel(top + h - oy_)};
        // The inner box is inset by a tenth of the width and of the height on each side; only a
        // whole cable uses the full box.
        const GlyphRect inner{roundPixel(left + w * 0.1 - ox_), roundPixel(top + h * 0.1 - oy_),
                              roundPixel(left + w * 0.9 - ox_), roundPixel(top + h * 0.9 - oy_)};
        const int penPx = pen(kStitchPenTwips);
        // A user stitch with this key is drawn from its text glyph and returns at once, before the
        // pen width is reset.
        for (const UserStitch& u : L_.chart->document.stitches)
            if (u.key == key) {
                drawTextSymbol(s_, inner, u.glyph, kBlack);
                return;
            }
        // A whole cable uses the full box; any other key falls back to its single symbol in the
        // inner box.
        if (!drawWholeCable(s_, key, r, penPx, kBlack))
            drawSymbol(s_, key, inner, penPx, kBlack);
        s_.setPenWidth(1);
    }

    // A pattern symbol centred in a box of twips: one character of the symbol font.
    void symbol(const std::string& character, double left, double top, double w, double h, ColorValue ink) {
        const double em = kSymbolShare * std::min(w, h);
        // The em is in twips and 20 twips make a point, so em / 20 is the font size in points.
        s_.setFont(kPatternSymbolFont, em / 20);
        s_.setTextColor(ink);
        const double tw = s_.textWidth(character), th = s_.textHeight(character);
        // Centres the character using its measured width and height.
        s_.drawText(left + (w - tw) / 2 - ox_, top + (h - th) / 2 - oy_, character);
    }

    // ---- a chart page ----
    void chart(const PatternPage& page) {
        const ChartPiece& p = L_.pieces.at(size_t(page.piece));
        // Order matters: cell fills go down first, grid lines on top of them, then the numbers and
        // arrows outside the grid.
        header(page, p);
        cells(p);
        gridLines(p);
        numbers(p);
    }

    void header(const PatternPage& page, const ChartPiece& p) {
        text(L_.body.left, L_.body.top, L_.cover.title, kPageTitlePoints);
        double y = L_.body.top + height(kPageTitlePoints);
        const int chartPages = int(L_.pieces.size());
        text(L_.body.left, y,
             "Chart page " + std::to_string(page.number) + " of " + std::to_string(chartPages),
             kPageInfoPoints);
        y += height(kPageInfoPoints);
        std::string range = pieceRangeText(L_, p);
        // Upper-cases the range text's first letter, "rows …" becoming "Rows …"; this needs the
        // text to be non-empty.
        range[0] = 'R';
        text(L_.body.left, y, range, kPageInfoPoints);
        y += height(kPageInfoPoints);
        // The notice appears only when the page shares at least one row or column with a
        // neighbour.
        if (p.overlapTop + p.overlapLeft + p.overlapBottom + p.overlapRight > 0)
            text(L_.body.left, y, "Shaded rows and columns repeat the neighboring pages.", kPageInfoPoints);
        pageMap(p);
    }

    // Which part of the chart each page holds, this one shaded.
    void pageMap(const ChartPiece& here) {
        // The map is at most 45% of the body's width and at most 3 inches wide, at 1440 twips per
        // inch.
        const double maxW = std::min(L_.body.width * 0.45, 3.0 * 1440);
        const double maxH = L_.headerHeight - kParagraphGap;
        const double chartW = L_.cols() * L_.cellWidth, chartH = L_.rows() * L_.cellHeight;
        // One scale for both axes keeps the chart's shape, fitted to whichever limit is tighter.
        const double scale = std::min(maxW / chartW, maxH / chartH);
        // The map is right-aligned at the body's top, opposite the header text.
        const double left = L_.body.right() - chartW * scale, top = L_.body.top;
        // Piece k is taken to be chart page first + k, so the chart pages must follow one another
        // in piece order.
        const int first = L_.firstPageOf(PatternPageKind::Chart);
        auto edge = [&](int startCell, int endCellPlusOne, bool columns) {
            const double pitch = (columns ? L_.cellWidth : L_.cellHeight) * scale;
            return std::pair{startCell * pitch, endCellPlusOne * pitch};
        };
        for (size_t k = 0; k < L_.pieces.size(); ++k) {
            const ChartPiece& p = L_.pieces[k];
            // Each piece up to the middle of its overlaps, so the map tiles.
            const int c0 = p.cells.left - L_.area.left + p.overlapLeft / 2;
            const int c1 = p.cells.right - L_.area.left + 1 - (p.overlapRight - p.overlapRight / 2);
            const int r0 = p.cells.top - L_.area.top + p.overlapTop / 2;
            const int r1 = p.cells.bottom - L_.area.top + 1 - (p.overlapBottom - p.overlapBottom / 2);
            const auto [x0, x1] = edge(c0, c1, true);
            const auto [y0, y1] = edge(r0, r1, false);
            if (&p == &here)
                fill(left + x0, top + y0, left + x1, top + y1, kPatternMapHere);
            frame(left + x0, top + y0, left + x1, top + y1, kBlack, kThinLineTwips);
            // The page's number where it fits.
            const std::string n = std::to_string(L_.pages[size_t(first) + k].number);
            // Capped at 7 points and shrinking with the rectangle's height.
            double points = std::min(7.0, (y1 - y0) * 0.7 / 23);
            // Numbers below 3 points are not drawn. The width check can shrink the size again, so
            // the test is repeated.
            if (points >= 3) {
                // Shrinks the number until it fits 90% of the rectangle's width.
                if (width(n, points) > (x1 - x0) * 0.9)
                    points *= (x1 - x0) * 0.9 / width(n, points);
                if (points >= 3)
                    text(left + (x0 + x1) / 2 - width(n, points) / 2,
                         top + (y0 + y1) / 2 - height(points) / 2, n, points);
            }
        }
    }

    void cells(const ChartPiece& p) {
        const Chart& chart = *L_.chart;
        const double gx = L_.gridLeft(p), gy = L_.gridTop();
        // Colour fills are drawn for knitting charts and for every display mode except symbols
        // only.
        const bool fills = L_.knitting || L_.options.show != CellDisplay::Symbols;
        const double tx = tx_, ty = ty_;
        // Every symbol has the same advance and height: measure once.
        double symW = 0, symH = 0, em = 0;
        // Metrics come from the first cell's box and the first symbol and are reused for every
        // cell, so cells are assumed to share one size.
        if (L_.symbolsForColours) {
            const TwipRect b = L_.cellBox(p, p.cells.top, p.cells.left);
            em = kSymbolShare * std::min(b.width, b.height);
            s_.setFont(kPatternSymbolFont, em / 20);
            symW = s_.textWidth(patternSymbols()[0].text);
            symH = s_.textHeight(patternSymbols()[0].text);
        }
        const int penPx = pen(kStitchPenTwips);
        // Each row from right to left: a PDF reader joins characters that follow
        // each other in the file at an even spacing into one word, and so would
        // read a row of symbols as one; drawn the other way, every cell's
        // symbol stays a word of its own.
        for (int r = p.cells.top; r <= p.cells.bottom; ++r)
            for (int c = p.cells.right; c >= p.cells.left; --c) {
                const GridCell& cell = chart.cells(r, c);
                // Skip cells get no fill, no overlap shade and no symbol.
                if (cell.color == "skip")
                    continue;
                const TwipRect b = L_.cellBox(p, r, c);
                const double left = gx + b.left, top = gy + b.top;
                // A cell is a repeat when it lies in any of the bands this page shares with a
                // neighbour.
                const bool repeat = r < p.cells.top + p.overlapTop || r > p.cells.bottom - p.overlapBottom ||
                                    c < p.cells.left + p.overlapLeft || c > p.cells.right - p.overlapRight;
                ColorValue colour = kWhite;
                const bool hasColour = cellColour(cell, colour);
                ColorValue shown = kWhite;
                bool filled = false;
                if (hasColour && fills) {
                    shown = colour;
                    filled = true;
                }
                if (repeat) {
                    // Overlap cells are always filled, with their colour or with white mixed
                    // half-way to the shade.
                    shown = filled ? overlapShade(shown) : overlapShade(kWhite);
                    filled = true;
                }
                if (filled) {
                    // The same conversion as pixels(), using the local copies of the scales.
                    const PixelRect px{roundPixel((left - ox_) / tx), roundPixel((top - oy_) / ty),
                                       roundPixel((left + b.width - ox_) / tx),
                                       roundPixel((top + b.height - oy_) / ty)};
                    // Bead charts round each fill, with a corner radius of 35% of the smaller
                    // side.
                    if (L_.brick)
                        s_.roundRect(px, shown, roundPixel(std::min(b.width, b.height) * 0.35 / tx));
                    else
                        s_.fillRect(px, shown);
                }
                // Ink turns white on a filled cell whose channels sum to 384 or less, an average
                // of 128 at most; the grey 0x505050 sums to 240 and gets white ink.
                const ColorValue ink =
                    filled && redOf(shown) + greenOf(shown) + blueOf(shown) <= 384 ? kWhite : kBlack;
                if (!cell.symbol.empty()) {
                    // The cell's own stitch symbol, as the sheet draws it.
                    const GlyphRect g{
                        roundPixel(left + b.width * 0.08 - ox_), roundPixel(top + b.height * 0.08 - oy_),
                        roundPixel(left + b.width * 0.92 - ox_), roundPixel(top + b.height * 0.92 - oy_)};
                    // A cable spans the cell's full width but keeps the inset top and bottom, so
                    // neighbouring cable cells join across the cell edge.
                    const GlyphRect cable{roundPixel(left - ox_), g.top, roundPixel(left + b.width - ox_),
                                          g.bottom};
                    bool user = false;
                    // The loop does not stop at a match; the flag keeps the built-in symbol from
                    // being drawn as well.
                    for (const UserStitch& u : chart.document.stitches)
                        if (u.key == cell.symbol.str()) {
                            drawTextSymbol(s_, g, u.glyph, ink);
                            user = true;
                        }
                    if (!user)
                        drawCellSymbol(s_, cell.symbol.str(), g, cable, penPx, ink);
                    s_.setPenWidth(1);
                } else if (hasColour && L_.symbolsForColours) {
                    // symbolOf gives a negative index for a colour with no symbol, and then the
                    // cell shows only its fill.
                    const int k = L_.symbols.symbolOf(colour);
                    if (k >= 0) {
                        s_.setFont(kPatternSymbolFont, em / 20);
                        s_.setTextColor(ink);
                        s_.drawText(left + (b.width - symW) / 2 - ox_, top + (b.height - symH) / 2 - oy_,
                                    patternSymbols()[size_t(k)].text);
                    }
                }
            }
        // Drawing ink can be white, so the text colour goes back to black for later text.
        s_.setTextColor(kBlack);
    }

    bool boldAfterRow(int r) const {
        // The line between sheet rows r and r + 1, in the pattern's numbering.
        const int n = std::min(L_.rowNumber(r), L_.rowNumber(r + 1));
        // Taking the smaller number makes the test independent of which way the rows are numbered:
        // the line between rows numbered 11 and 10 is bold when boldEvery is 10. boldEvery must
        // not be zero.
        return n % L_.boldEvery == 0;
    }
    bool boldAfterCol(int c) const {
        const int n = std::min(L_.columnNumber(c), L_.columnNumber(c + 1));
        return n % L_.boldEvery == 0;
    }

    void gridLines(const ChartPiece& p) {
        const double gx = L_.gridLeft(p), gy = L_.gridTop();
        const double gw = L_.gridWidth(p), gh = L_.gridHeight(p);
        if (L_.brick) {
            // Beads are outlined; every tenth row (or column) of beads is
            // set off by a bold line in the gap after it.
            for (int r = p.cells.top; r <= p.cells.bottom; ++r)
                for (int c = p.cells.left; c <= p.cells.right; ++c) {
                    // Skip cells get no outline, so gaps in the chart stay open.
                    if (L_.chart->cells(r, c).color == "skip")
                        continue;
                    const TwipRect b = L_.cellBox(p, r, c);
                    s_.outlineRect(pixels(gx + b.left, gy + b.top, gx + b.right(), gy + b.bottom()),
                                   kPatternGridLine);
                }
            // Horizontal bead rows are marked by lines between rows; vertical ones by lines
            // between columns.
            if (!L_.brickVertical) {
                for (int r = p.cells.top; r < p.cells.bottom; ++r)
                    if (boldAfterRow(r)) {
                        // The line is 1/14 of a cell above the row's pitch boundary, which is the
                        // middle of the pitch's last seventh.
                        const double y =
                            gy + (r - p.cells.top + 1) * L_.cellHeight - L_.cellHeight * (1 - 6.0 / 7) / 2;
                        line(gx, y, gx + gw, y, kBlack, kBoldLineTwips);
                    }
            } else {
                for (int c = p.cells.left; c < p.cells.right; ++c)
                    if (boldAfterCol(c)) {
                        const double x =
                            gx + (c - p.cells.left + 1) * L_.cellWidth - L_.cellWidth * (1 - 6.0 / 7) / 2;
                        line(x, gy, x, gy + gh, kBlack, kBoldLineTwips);
                    }
            }
            // Bead charts end here, with no plain grid and no outer frame.
            return;
        }
        // Thin lines are left out where bold ones will go; all thin lines come first, so the bold
        // lines cover the thin ones where they cross.
        for (int c = p.cells.left; c < p.cells.right; ++c) {
            const double x = gx + (c - p.cells.left + 1) * L_.cellWidth;
            if (!boldAfterCol(c))
                line(x, gy, x, gy + gh, kPatternGridLine, kThinLineTwips);
        }
        for (int r = p.cells.top; r < p.cells.bottom; ++r) {
            const double y = gy + (r - p.cells.top + 1) * L_.cellHeight;
            if (!boldAfterRow(r))
                line(gx, y, gx + gw, y, kPatternGridLine, kThinLineTwips);
        }
        // Bold lines over the thin ones, and the grid's edge.
        for (int c = p.cells.left; c < p.cells.right; ++c)
            if (boldAfterCol(c)) {
                const double x = gx + (c - p.cells.left + 1) * L_.cellWidth;
                line(x, gy, x, gy + gh, kBlack, kBoldLineTwips);
            }
        for (int r = p.cells.top; r < p.cells.bottom; ++r)
            if (boldAfterRow(r)) {
                const double y = gy + (r - p.cells.top + 1) * L_.cellHeight;
                line(gx, y, gx + gw, y, kBlack, kBoldLineTwips);
            }
        // The frame is drawn last, over every grid line that ends at the edge.
        frame(gx, gy, gx + gw, gy + gh, kBlack, kBoldLineTwips);
    }

    // Whether a number is written beside the grid: every tenth, the first,
    // and the page's first and last unless a written one is close by.
    static bool labelled(int n, int pageFirst, int pageLast) {
        // Example: on a page holding 31 to 52, 31 is labelled because 30 lies off the page, while
        // 52 is not, because 50 is within two and on the page.
        if (n % 10 == 0 || n == 1)
            return true;
        if (n != pageFirst && n != pageLast)
            return false;
        for (int d = -2; d <= 2; ++d) {
            const int m = n + d;
            // min and max let the page's range run either way, for rows numbered from the bottom
            // up.
            if (d != 0 && m >= std::min(pageFirst, pageLast) && m <= std::max(pageFirst, pageLast) &&
                (m % 10 == 0 || m == 1))
                return false;
        }
        return true;
    }

    void numbers(const ChartPiece& p) {
        const double gx = L_.gridLeft(p), gy = L_.gridTop();
        const double gw = L_.gridWidth(p), gh = L_.gridHeight(p);
        const double pts = L_.numberPoints;
        const double th = height(pts);
        // Rows: beside the grid; a knitting chart numbers every row, right-side
        // rows on the right and wrong-side rows on the left.
        const int rFirst = L_.rowNumber(p.cells.top), rLast = L_.rowNumber(p.cells.bottom);
        for (int r = p.cells.top; r <= p.cells.bottom; ++r) {
            const int n = L_.rowNumber(r);
            // Vertical bead rows are centred on the plain row pitch; any other chart centres each
            // number on its row's first cell box.
            const TwipRect b = L_.cellBox(p, r, L_.brickVertical ? p.cells.left + 1 : p.cells.left);
            const double y = gy + (L_.brickVertical ? (r - p.cells.top) * L_.cellHeight : b.top) +
                             (L_.brickVertical ? L_.cellHeight : b.height) / 2 - th / 2;
            const std::string t = std::to_string(n);
            const double tw = width(t, pts);
            // Left numbers end where the arrow's space and two gaps begin, so they are
            // right-aligned against the grid; right numbers start at the same distance past the
            // grid.
            const double leftX = gx - kArrowTwips - 2 * kNumberGap - tw,
                         rightX = gx + gw + kArrowTwips + 2 * kNumberGap;
            if (L_.knitting) {
                // In the round every row is a right-side row; worked flat, odd rows are right-side
                // and go on the right, even rows on the left.
                const bool rightSide = L_.inTheRound || n % 2 == 1;
                text(rightSide ? rightX : leftX, y, t, pts);
            } else if (labelled(n, rFirst, rLast)) {
                text(leftX, y, t, pts);
                text(rightX, y, t, pts);
            }
        }
        const int cFirst = L_.columnNumber(p.cells.left), cLast = L_.columnNumber(p.cells.right);
        for (int c = p.cells.left; c <= p.cells.right; ++c) {
            const int n = L_.columnNumber(c);
            if (!labelled(n, cFirst, cLast))
                continue;
            const double x = gx + (c - p.cells.left) * L_.cellWidth + L_.cellWidth / 2;
            const std::string t = std::to_string(n);
            const double tw = width(t, pts);
            // Column numbers go both above and below the grid, centred on the cell, with the same
            // spacing as the row numbers.
            text(x - tw / 2, gy - kArrowTwips - 2 * kNumberGap - th, t, pts);
            text(x - tw / 2, gy + gh + kArrowTwips + 2 * kNumberGap, t, pts);
        }
        centreArrows(p, gx, gy, gw, gh);
    }

    // Arrows at the middle row and column, on the pages that hold them.
    void centreArrows(const ChartPiece& p, double gx, double gy, double gw, double gh) {
        // In cells from the area's first row or column: the middle, which for
        // an even count is the line between the two middle cells.
        const double midRow = L_.rows() / 2.0, midCol = L_.cols() / 2.0;
        // Positions are in cells from this page's first row or column: a middle of 40 on a page
        // starting 32 rows into the area falls 8 rows down.
        const double rowOffset = midRow - (p.cells.top - L_.area.top);
        const double colOffset = midCol - (p.cells.left - L_.area.left);
        const int pageRows = p.cells.bottom - p.cells.top + 1, pageCols = p.cells.right - p.cells.left + 1;
        // The test is inclusive, so a middle that lies on the line between two pages puts arrows
        // on both of them.
        if (rowOffset >= 0 && rowOffset <= pageRows) {
            const double y = gy + rowOffset * L_.cellHeight;
            arrow(gx - kNumberGap, y, 'l');
            arrow(gx + gw + kNumberGap, y, 'r');
        }
        if (colOffset >= 0 && colOffset <= pageCols) {
            const double x = gx + colOffset * L_.cellWidth;
            arrow(x, gy - kNumberGap, 't');
            arrow(x, gy + gh + kNumberGap, 'b');
        }
    }

    const PatternLayout& L_;
    DrawSurface& s_;
    double ox_, oy_;
    double tx_, ty_;
};

} // namespace

// Each channel is averaged with the shade, with integer division: white, 255, against 200 gives
// 227.
ColorValue overlapShade(ColorValue color) {
    auto mix = [](int a, int b) { return (a + b) / 2; };
    return rgbValue(mix(redOf(color), redOf(kPatternOverlapShade)),
                    mix(greenOf(color), greenOf(kPatternOverlapShade)),
                    mix(blueOf(color), blueOf(kPatternOverlapShade)));
}

void paintPatternPage(const PatternLayout& layout, int page, DrawSurface& surface, double offsetX,
                      double offsetY) {
    // A new painter for each call, so nothing carries over from one page to the next.
    PagePainter(layout, surface, offsetX, offsetY).paint(page);
}

} // namespace tess
