// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PagePainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/RepeatBoxes.h"
#include "chart/SymbolTable.h"
#include "model/CellTextMap.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"
#include "render/CableSpan.h"
#include "render/CellPainter.h"
#include "render/Color.h"
#include "render/DocumentGrid.h"
#include "render/Glyphs.h"
#include "render/SheetNumbers.h"

namespace tess {
namespace {

// Five pixels of the 600-dots-per-inch printer, in twips.
constexpr double kInsetTwips = 5 * 1440.0 / 600;

// Repeat boxes: red, three screen pixels wide at 100 %, as charts print them.
constexpr int32_t kRepeatBoxColor = 255;
constexpr double kRepeatBoxPixels = 3;

// Paper arithmetic rounds halves to the even integer.
int32_t roundEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// The screen rounds halves away from zero.
int32_t nearestPixel(double twips, double tpp) {
    return static_cast<int32_t>(std::lround(twips / tpp));
}

// 1 when the fraction of the pixel position is a half or more.
int roundingFlag(double twips, double twipsPerPixel) {
    const double p = twips / twipsPerPixel;
    return p - std::floor(p) >= 0.5 ? 1 : 0;
}

// Four black one-pixel lines around the rectangle.
void frame(DrawSurface& page, double left, double top, double right, double bottom) {
    page.line(left, top, right, top, kBlack);
    page.line(right, top, right, bottom, kBlack);
    page.line(right, bottom, left, bottom, kBlack);
    page.line(left, bottom, left, top, kBlack);
}

// The pixel rectangle of a twips rectangle already shifted by the offsets.
PixelRect pixels(DrawSurface& page, double left, double top, double right, double bottom) {
    const double tx = page.twipsPerPixelX(), ty = page.twipsPerPixelY();
    return {roundEven(left / tx), roundEven(top / ty), roundEven(right / tx), roundEven(bottom / ty)};
}

class Painter {
  public:
    Painter(const PageSource& src, DrawSurface& page, const PageOptions& opt)
        : src_(src), s_(src.state), page_(page), opt_(opt), paper_(opt.medium == PageMedium::Paper),
          ox_(opt.offsetX), oy_(opt.offsetY) {
        if (opt.clip) {
            // Whatever rounds into the rectangle's edge pixels still counts.
            const double mx = 2 * page.twipsPerPixelX(), my = 2 * page.twipsPerPixelY();
            clipLeft_ = opt.clip->left - mx;
            clipTop_ = opt.clip->top - my;
            clipRight_ = opt.clip->right() + mx;
            clipBottom_ = opt.clip->bottom() + my;
        }
    }

    void run() {
        const unsigned parts = opt_.parts;
        const CellGrid& c = src_.cells;
        const bool haveCells = c.allocated() && c.rows() >= 1 && c.cols() >= 1;
        const bool gridShown = s_.chart.settings.gridShown;
        if (parts & page_part::Header) {
            say("Sending Header data.");
            if (src_.header)
                header(*src_.header);
        }
        if (parts & page_part::Cells) {
            if (paper_ && !haveCells)
                throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
            say("Sending Grid Cell data.");
            cells();
        }
        if (parts & page_part::GridLines) {
            say("Sending Gridline data.");
            if (gridShown && haveCells)
                gridLines();
        }
        if ((parts & page_part::Numbers) && gridShown && haveCells) {
            if (s_.chart.isDocument())
                documentNumbers();
            else if (s_.usesSquareSheet())
                numbers();
        }
        if (parts & page_part::Lines) {
            say("Sending Line data.");
            lines();
        }
        if (parts & page_part::Legend) {
            say("Sending Legend data.");
            if (src_.legend)
                legendBox(*src_.legend);
        }
        if (parts & page_part::Notes) {
            say("Sending Note Data.");
            if (src_.notes)
                notes(*src_.notes);
        }
    }

  private:
    void say(const std::string& text) const {
        if (opt_.status)
            opt_.status(text);
    }

    // True when the twips rectangle (before the offsets) meets the clip.
    bool meets(double left, double top, double right, double bottom) const {
        if (!opt_.clip)
            return true;
        return std::min(left, right) <= clipRight_ && std::max(left, right) >= clipLeft_ &&
               std::min(top, bottom) <= clipBottom_ && std::max(top, bottom) >= clipTop_;
    }
    bool meets(const GridCell& c) const { return meets(c.left, c.top, c.right, c.bottom); }

    // The rows (columns) whose cells may meet the clip: the first and last.
    // Rows are laid out with growing tops and columns with growing lefts (a
    // shifted brick row or column half a bead aside), so both ends are found
    // by halving, one cell wider on each side. Without a clip, all of them.
    struct Span {
        int first;
        int last;
    };
    template <class Near, class Far>
    Span span(int count, const Near& endsBefore, const Far& startsAfter) const {
        if (!opt_.clip || count < 1)
            return {1, count};
        // The first index whose cell does not end before the clip, and the
        // first that starts after it.
        auto firstWhere = [count](const auto& pred) {
            int lo = 1, hi = count + 1;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (pred(mid))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        const int first = firstWhere([&](int k) { return !endsBefore(k); });
        const int after = firstWhere([&](int k) { return startsAfter(k); });
        return {std::max(1, first - 1), std::min(count, after)};
    }
    Span rowSpan() const {
        const CellGrid& c = src_.cells;
        return span(
            c.rows(), [&](int i) { return c(i, 1).bottom < clipTop_; },
            [&](int i) { return c(i, 1).top > clipBottom_; });
    }
    Span colSpan() const {
        const CellGrid& c = src_.cells;
        return span(
            c.cols(), [&](int j) { return c(1, j).right < clipLeft_; },
            [&](int j) { return c(1, j).left > clipRight_; });
    }

    void cells() {
        const CellGrid& pc = src_.cells;
        const int rows = pc.rows(), cols = pc.cols();
        // The screen may mark colours with their symbols: the palette decides which.
        if (!paper_)
            s_.colourSymbols.refresh(s_.chart);
        if (!paper_ && !s_.usesSquareSheet()) {
            beads();
            return;
        }
        if (!paper_) {
            const Span rs = rowSpan(), cs = colSpan();
            CellPlaces places(page_.twipsPerPixelX(), page_.twipsPerPixelY());
            for (int i = rs.first; i <= rs.last; ++i)
                for (int j = cs.first; j <= cs.last; ++j)
                    if (const GridCell& c = pc(i, j); meets(c))
                        drawCell(s_, page_, c, places.of(c));
            return;
        }
        const std::string total = " out of " + std::to_string(rows * cols);
        // 0.015 inch.
        const int penWidth = roundEven(21.6 / page_.twipsPerPixelX());
        auto shown = [&](const GridCell& c) {
            return (c.color.empty() || !colourOf(c.color).skip) && meets(c);
        };
        if (!page_.groupsDrawing()) {
            for (int i = 1; i <= rows; ++i)
                for (int j = 1; j <= cols; ++j) {
                    if (opt_.status)
                        say("Cell: " + std::to_string((i - 1) * cols + j) + total);
                    if (const GridCell& c = pc(i, j); shown(c)) {
                        paperColour(c);
                        paperSymbol(c, penWidth);
                    }
                }
            page_.setTextColor(kBlack);
            return;
        }
        // The cells colour by colour (white ones' borders before their
        // insides), then the symbols in black, then those in white: nothing
        // one cell draws reaches another's colour, so the page looks the same.
        std::vector<std::vector<const GridCell*>> byColour;
        CellTextMap<size_t> colourGroup;
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) {
                if (opt_.status)
                    say("Cell: " + std::to_string((i - 1) * cols + j) + total);
                if (const GridCell& c = pc(i, j); !c.color.empty() && shown(c)) {
                    const size_t group = colourGroup.get(c.color, [&](const CellText&) {
                        byColour.emplace_back();
                        return byColour.size() - 1;
                    });
                    byColour[group].push_back(&c);
                }
            }
        for (const std::vector<const GridCell*>& cells : byColour) {
            if (colourOf(cells.front()->color).value != kWhite) {
                for (const GridCell* c : cells)
                    paperColour(*c);
                continue;
            }
            for (const GridCell* c : cells)
                paperColour(*c, ColourPart::Border);
            for (const GridCell* c : cells)
                paperColour(*c, ColourPart::Inside);
        }
        for (const ColorValue ink : {kBlack, kWhite})
            for (int i = 1; i <= rows; ++i)
                for (int j = 1; j <= cols; ++j)
                    if (const GridCell& c = pc(i, j); !c.symbol.empty() && inkOf(c) == ink && shown(c))
                        paperSymbol(c, penWidth);
        page_.setTextColor(kBlack);
    }

    // Beads on the brick sheet: colours only.
    void beads() {
        const CellGrid& c = src_.cells;
        const double tx = page_.twipsPerPixelX(), ty = page_.twipsPerPixelY();
        const Span rs = rowSpan(), cs = colSpan();
        for (int i = rs.first; i <= rs.last; ++i)
            for (int j = cs.first; j <= cs.last; ++j) {
                const GridCell& cell = c(i, j);
                if (cell.color.empty() || cell.color == "skip" || !meets(cell))
                    continue;
                const CellPixels px = cellPixels(cell, tx, ty);
                const ColorValue color = colorFromText(cell.color);
                // A white bead keeps its outline visible on the near-white sheet.
                const int inset = color == kWhite ? 1 : 0;
                drawBead(s_, page_, cell,
                         PixelRect{px.left + inset, px.top + inset, px.right - inset, px.bottom - inset});
            }
    }

    // What of a cell's colour to draw: all of it, or of a white cell only its
    // black border or only its white inside.
    enum class ColourPart { All, Border, Inside };

    void paperColour(const GridCell& c, ColourPart part = ColourPart::All) {
        if (c.color.empty())
            return;
        const double ox = ox_, oy = oy_;
        const double tpx = page_.twipsPerPixelX(), tpy = page_.twipsPerPixelY();
        // The insets are 5 pixels of the 600-dpi printer: the same distance on
        // paper, in a PDF and in an image of any resolution.
        const double ix = kInsetTwips / tpx, iy = kInsetTwips / tpy;
        const ColorValue v = colourOf(c.color).value;
        if (v != kWhite) {
            // Five printer pixels inside the grid lines.
            const PixelRect r{roundEven((c.left - ox) / tpx + ix + roundingFlag(c.left, tpx)),
                              roundEven((c.top - oy) / tpy + iy + roundingFlag(c.top, tpy)),
                              roundEven((c.right - ox) / tpx - ix + roundingFlag(c.right, tpx)),
                              roundEven((c.bottom - oy) / tpy - iy + roundingFlag(c.bottom, tpy))};
            print_color(s_, page_, v, r);
            return;
        }
        // White shows on white paper only by its thin black border.
        if (part != ColourPart::Inside && s_.usesSquareSheet())
            print_color(s_, page_, kBlack,
                        {roundEven((c.left + 5 - ox) / tpx), roundEven((c.top + 5 - oy) / tpy),
                         roundEven((c.right - 5 - ox) / tpx), roundEven((c.bottom - 5 - oy) / tpy)});
        if (part == ColourPart::Border)
            return;
        // The border is a fixed width on paper; on small cells it would
        // swallow the white, so it never takes more than a sixth of the cell.
        const double capX = (c.right - c.left) / tpx / 6, capY = (c.bottom - c.top) / tpy / 6;
        print_color(s_, page_, kWhite,
                    {roundEven(std::min((c.left + 30 - ox) / tpx + 5, (c.left - ox) / tpx + capX)),
                     roundEven(std::min((c.top + 30 - oy) / tpy + 5, (c.top - oy) / tpy + capY)),
                     roundEven(std::max((c.right - 30 - ox) / tpx - 5, (c.right - ox) / tpx - capX)),
                     roundEven(std::max((c.bottom - 30 - oy) / tpy - 5, (c.bottom - oy) / tpy - capY))});
    }

    void paperSymbol(const GridCell& c, int penWidth) {
        if (c.symbol.empty())
            return;
        const double ox = ox_, oy = oy_;
        const double tpx = page_.twipsPerPixelX(), tpy = page_.twipsPerPixelY();
        const double ix = kInsetTwips / tpx, iy = kInsetTwips / tpy;
        const ColorValue ink = inkOf(c);
        GlyphRect g{roundEven(c.left - ox + ix * tpx), roundEven(c.top - oy + iy * tpy),
                    roundEven(c.right - ox - ix * tpx), roundEven(c.bottom - oy - iy * tpy)};
        const SymbolLook& symbol = symbolOf(c.symbol);
        switch (symbol.kind) {
        case SymbolKind::Text:
            drawTextSymbol(page_, g, symbol.text, ink);
            break;
        case SymbolKind::LineArt:
            drawLineGlyph(page_, c.symbol, g, penWidth, ink);
            break;
        case SymbolKind::CablePart:
            // The full cell width, so the parts of a cable join.
            g.left = roundEven(c.left - ox);
            g.right = roundEven(c.right - ox);
            drawCablePart(page_, c.symbol, g, penWidth, ink);
            break;
        case SymbolKind::Unknown:
            drawUserStitch(page_, s_.chart.document.stitches, c.symbol, g, ink);
            break;
        case SymbolKind::Cable:
            break;
        }
    }

    void gridLines() {
        const CellGrid& pc = src_.cells;
        const int rows = pc.rows(), cols = pc.cols();
        if (!s_.usesSquareSheet()) {
            beadOutlines();
            return;
        }
        // Grey on the screen, black on paper.
        const int32_t color = paper_ ? kBlack : kGridLineColor;
        const double ox = ox_, oy = oy_;
        page_.setPenWidth(1);
        const double top = pc(1, 1).top, bottom = pc(rows, 1).bottom;
        const double left = pc(1, 1).left, right = pc(1, cols).right;
        // A line is drawn only as far as the clip reaches: on a large chart
        // each one is far longer than what is painted of it.
        const double y0 = opt_.clip ? std::max(top, clipTop_) : top;
        const double y1 = opt_.clip ? std::min(bottom, clipBottom_) : bottom;
        const double x0 = opt_.clip ? std::max(left, clipLeft_) : left;
        const double x1 = opt_.clip ? std::min(right, clipRight_) : right;
        auto vertical = [&](double x, int32_t ink) {
            if (meets(x, top, x, bottom))
                page_.line(x - ox, y0 - oy, x - ox, y1 - oy, ink);
        };
        auto horizontal = [&](double y, int32_t ink) {
            if (meets(left, y, right, y))
                page_.line(x0 - ox, y - oy, x1 - ox, y - oy, ink);
        };
        const Span rs = rowSpan(), cs = colSpan();
        std::vector<double> columns;
        for (int j = cs.first; j <= cs.last; ++j)
            if (const double x = pc(1, j).left; meets(x, top, x, bottom))
                columns.push_back(x - ox);
        if (meets(right, top, right, bottom))
            columns.push_back(right - ox);
        page_.verticalLines(columns, y0 - oy, y1 - oy, color);
        for (int i = rs.first; i <= rs.last; ++i)
            horizontal(pc(i, 1).top, color);
        horizontal(bottom, color);
        if (s_.chart.isDocument())
            boldLines(vertical, horizontal, rs, cs);
        if (!paper_)
            page_.refresh();
    }

    // A document's bolder lines: round the grid, and every boldEvery cells
    // counted from where the numbers start.
    template <class V, class H> void boldLines(const V& vertical, const H& horizontal, Span rs, Span cs) {
        const DocumentNumbering n = documentNumbering(s_.chart);
        if (n.boldEvery <= 0)
            return;
        const CellGrid& pc = src_.cells;
        const int rows = pc.rows(), cols = pc.cols();
        // Two pixels at 100 %, growing a little with the zoom; on paper 0.0067 inch.
        const int width = paper_ ? std::max(2, roundEven(9.6 / page_.twipsPerPixelX()))
                                 : std::clamp(static_cast<int>(std::lround(2 * opt_.screenTwipsPerPixel /
                                                                           page_.twipsPerPixelX())),
                                              2, 4);
        const int32_t ink = paper_ ? kBlack : kBoldLineColor;
        page_.setPenWidth(width);
        // The line before column j (j = cols + 1: after the last).
        for (int j = cs.first; j <= std::min(cs.last + 1, cols + 1); ++j) {
            const int counted = n.colsFromRight ? cols - j + 1 : j - 1;
            if (counted % n.boldEvery == 0 || j == 1 || j == cols + 1)
                vertical(j <= cols ? pc(1, j).left : pc(1, cols).right, ink);
        }
        for (int i = rs.first; i <= std::min(rs.last + 1, rows + 1); ++i) {
            const int counted = n.rowsFromBottom ? rows - i + 1 : i - 1;
            if (counted % n.boldEvery == 0 || i == 1 || i == rows + 1)
                horizontal(i <= rows ? pc(i, 1).top : pc(rows, 1).bottom, ink);
        }
        page_.setPenWidth(1);
    }

    // A document's row and column numbers on all four sides of the grid.
    void documentNumbers() {
        const CellGrid& pc = src_.cells;
        const int rows = pc.rows(), cols = pc.cols();
        const DocumentNumbering n = documentNumbering(s_.chart);
        const double vs = s_.chart.settings.viewScale;
        const double gap = kDocumentNumberGap * vs;
        const std::string font = page_.fontName();
        const double size = page_.fontSize();
        page_.setFont("Arial", kDocumentNumberPoints * vs);
        page_.setTextColor(kBlack);
        const double gridLeft = pc(1, 1).left, gridTop = pc(1, 1).top;
        const double gridRight = pc(1, cols).right, gridBottom = pc(rows, 1).bottom;
        auto write = [&](double x, double y, const std::string& digits, double w, double h) {
            if (meets(x, y, x + w, y + h))
                page_.drawText(x - ox_, y - oy_, digits);
        };
        const Span rs = rowSpan(), cs = colSpan();
        for (int i = rs.first; i <= rs.last; ++i) {
            const int number = documentRowNumber(n, i, rows);
            if (!documentNumberShown(n, number))
                continue;
            const std::string digits = std::to_string(number);
            const double w = page_.textWidth(digits), h = page_.textHeight(digits);
            const double y = (pc(i, 1).top + pc(i, 1).bottom) / 2 - h / 2;
            write(gridLeft - gap - w, y, digits, w, h);
            write(gridRight + gap, y, digits, w, h);
        }
        for (int j = cs.first; j <= cs.last; ++j) {
            const int number = documentColNumber(n, j, cols);
            if (!documentNumberShown(n, number))
                continue;
            const std::string digits = std::to_string(number);
            const double w = page_.textWidth(digits), h = page_.textHeight(digits);
            const double x = (pc(1, j).left + pc(1, j).right) / 2 - w / 2;
            write(x, gridTop - gap - h, digits, w, h);
            write(x, gridBottom + gap, digits, w, h);
        }
        page_.setFont(font, size);
        if (!paper_)
            page_.refresh();
    }

    void beadOutlines() {
        const CellGrid& c = src_.cells;
        const double tx = page_.twipsPerPixelX(), ty = page_.twipsPerPixelY();
        // The screen rounds halves up, paper to even.
        auto px = [this](double twips, double tpp) {
            return paper_ ? roundEven(twips / tpp) : nearestPixel(twips, tpp);
        };
        if (!paper_)
            page_.setPenWidth(1);
        const Span rs = rowSpan(), cs = colSpan();
        for (int i = rs.first; i <= rs.last; ++i)
            for (int j = cs.first; j <= cs.last; ++j) {
                const GridCell& cell = c(i, j);
                if (cell.color == "skip" || !meets(cell))
                    continue;
                print_rectangle(s_, page_, px(cell.left - ox_, tx), px(cell.top - oy_, ty),
                                px(cell.right - ox_, tx), px(cell.bottom - oy_, ty));
            }
    }

    // Rows count from the bottom and columns from the right; numbers are
    // written like a positive number is printed: a blank for the sign, then
    // the digits.
    void numbers() {
        const CellGrid& pc = src_.cells;
        const int rows = pc.rows(), cols = pc.cols();
        const double ox = ox_, oy = oy_;
        const int step = src_.numberStep;
        const double vs = s_.chart.settings.viewScale;

        double widest = 0;
        if (paper_) {
            // The column of row numbers is as wide as the sheet window measures
            // the largest one in its own number font.
            DrawSurface& window = src_.window ? *src_.window : page_;
            const std::string windowFont = window.fontName();
            const double windowSize = window.fontSize();
            window.setFont("Arial", 6 * vs);
            widest = window.textWidth(std::to_string(rows));
            window.setFont(windowFont, windowSize);
            page_.setFontSize(6);
        } else {
            page_.setFontSize(6 * vs);
            widest = page_.textWidth(std::to_string(rows));
        }

        // Positions on the page, shifted by the offsets (none on screen).
        const double gridRight = pc(1, cols).right - ox;
        for (int i = 1; i <= rows; ++i) {
            const int n = sheetRowNumber(rows, i);
            if (step == 2 && n % 2 != 0)
                continue;
            const std::string digits = std::to_string(n);
            const double w = page_.textWidth(digits), h = page_.textHeight(digits);
            const double rowHeight = pc(i, cols).bottom - pc(i, cols).top;
            const double x = gridRight + widest + 20 - w;
            const double y = pc(i, cols).top + rowHeight / 2 - oy - h / 2;
            if (meets(x + ox, y + oy, x + ox + widest + w, y + oy + h))
                page_.drawText(x, y, " " + digits);
        }
        const double y = pc(rows, 1).bottom - oy + 10;
        for (int j = 1; j <= cols; ++j) {
            const int n = sheetColumnNumber(cols, j);
            if (step == 2 && n % 2 != 0)
                continue;
            const std::string digits = std::to_string(n);
            const double w = page_.textWidth(digits);
            const double cellWidth = pc(1, j).right - pc(1, j).left;
            const double x = pc(1, j).left + cellWidth / 2 - ox - w / 2;
            if (meets(x + ox, y + oy, x + ox + 2 * w, y + oy + page_.textHeight(digits)))
                page_.drawText(x, y, " " + digits);
        }
        if (paper_)
            page_.setFontSize(8);
        else
            page_.refresh();
    }

    void lines() {
        const CellGrid& pc = src_.cells;
        auto corner = [&](int row, int col, int code, double& x, double& y) {
            const GridCell& c = pc.at(row, col);
            x = (code == 2 || code == 3) ? c.right : c.left;
            y = (code == 3 || code == 4) ? c.bottom : c.top;
        };
        const double tpx = page_.twipsPerPixelX();
        for (size_t k = 1; k < s_.chart.lines.size(); ++k) {
            const ChartLine& l = s_.chart.lines[k];
            double x1, y1, x2, y2;
            corner(l.startRow, l.startCol, l.startCorner, x1, y1);
            corner(l.endRow, l.endCol, l.endCorner, x2, y2);
            const int width = roundEven(l.width * opt_.screenTwipsPerPixel / tpx);
            const double reach = width * tpx;
            if (!meets(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                       std::max(y1, y2) + reach))
                continue;
            page_.setPenWidth(width);
            page_.line(x1 - ox_, y1 - oy_, x2 - ox_, y2 - oy_, l.color);
            page_.setPenWidth(1);
        }
        repeatBoxes();
        if (!paper_ && (s_.chart.lines.size() > 1 || !s_.chart.document.repeats.empty()))
            page_.refresh();
    }

    // A document's repeat boxes, red frames over the grid, drawn with the
    // overlay lines so that whatever redraws the lines redraws them too.
    void repeatBoxes() {
        const CellGrid& pc = src_.cells;
        if (!s_.chart.isDocument() || pc.rows() < 1 || pc.cols() < 1)
            return;
        const double tpx = page_.twipsPerPixelX();
        const int width = std::max(1, roundEven(kRepeatBoxPixels * opt_.screenTwipsPerPixel / tpx));
        for (const RepeatBox& box : s_.chart.document.repeats) {
            if (!repeatBoxFits(s_.chart, box))
                continue;
            const CellRange r = repeatBoxCells(s_.chart, box);
            const double left = pc(r.top, r.left).left, top = pc(r.top, r.left).top;
            const double right = pc(r.bottom, r.right).right, bottom = pc(r.bottom, r.right).bottom;
            const double reach = width * tpx;
            if (!meets(left - reach, top - reach, right + reach, bottom + reach))
                continue;
            page_.setPenWidth(width);
            const double x1 = left - ox_, y1 = top - oy_, x2 = right - ox_, y2 = bottom - oy_;
            page_.line(x1, y1, x2, y1, kRepeatBoxColor);
            page_.line(x2, y1, x2, y2, kRepeatBoxColor);
            page_.line(x2, y2, x1, y2, kRepeatBoxColor);
            page_.line(x1, y2, x1, y1, kRepeatBoxColor);
            page_.setPenWidth(1);
        }
    }

    void header(const HeaderBox& box) {
        // The box stands at the view scale; paper shows it at 100 %.
        const TwipRect& f = box.frame;
        const double vs = paper_ ? s_.chart.settings.viewScale : 1;
        const double x0 = f.left / vs, y0 = f.top / vs;
        const double x1 = (f.left + f.width) / vs, y1 = (f.top + f.height) / vs - 50;
        if (!meets(x0, y0, x1, y1))
            return;
        const double hx = x0 - ox_, hy = y0 - oy_, hr = x1 - ox_, hb = y1 - oy_;

        page_.setFont("Arial", 8);
        page_.setPenWidth(1);
        frame(page_, hx, hy, hr, hb);
        frame(page_, hx + 40, hy + 40, hr - 40, hb - 40);

        const ProjectInfo& p = s_.chart.projectInfo;
        page_.setTextColor(kBlack);
        const struct {
            std::string text;
            double x, y;
        } texts[] = {
            {"Project Name:", hx + 200, hy + 90},   {p.projectName, hx + 1500, hy + 90},
            {"File Name:", hx + 4000, hy + 90},     {s_.fileName, hx + 5400, hy + 90},
            {"Revision Date:", hr - 2700, hy + 90}, {p.revised, hr - 1300, hy + 90},
            {"Designer:", hx + 200, hy + 290},      {p.designer, hx + 1500, hy + 290},
            {"Description:", hx + 4000, hy + 290},
        };
        for (const auto& t : texts)
            page_.drawText(t.x, t.y, t.text);
        page_.drawText(hx + 5400, hy + 290, flattenLineBreaks(p.description));
    }

    // A palette picture stretched over the box: the symbol's strokes as the
    // palette control shows them.
    void legendPicture(const PaletteSymbol& symbol, double bx, double by, double bw, double bh) {
        const int penWidth = roundEven(21.6 / page_.twipsPerPixelX());
        const double inset = bh / 14;
        const GlyphRect g{roundEven(bx + inset), roundEven(by + inset), roundEven(bx + bw - inset),
                          roundEven(by + bh - inset)};
        const std::string key(symbol.key);
        if (symbolKind(key) == SymbolKind::Cable)
            drawWholeCable(page_, key, g, penWidth, kBlack);
        else
            drawSymbol(page_, key, g, penWidth, kBlack);
        page_.setTextColor(kBlack);
    }

    void legendBox(const LegendBox& box) {
        // The double frame stands 40 twips outside the box.
        if (!meets(box.rect.left - 40, box.rect.top - 40, box.rect.right() + 40, box.rect.bottom() + 40))
            return;
        const double lx = box.rect.left - ox_, ly = box.rect.top - oy_;
        const double lw = box.rect.width, lh = box.rect.height;

        // Nothing of the grid shows through the box.
        page_.fillRect(pixels(page_, lx, ly, lx + lw, ly + lh), kWhite);
        page_.setFont("Arial", 8);
        page_.setPenWidth(1);
        page_.setTextColor(kBlack);
        page_.drawText(lx + 100, ly + 20, "LEGEND");
        frame(page_, lx, ly, lx + lw, ly + lh);
        frame(page_, lx - 40, ly - 40, lx + lw + 40, ly + lh + 40);

        for (const LegendSwatch& sw : box.lblColor) {
            const double bx = lx + sw.rect.left, by = ly + sw.rect.top, bw = sw.rect.width,
                         bh = sw.rect.height;
            if (sw.tag == "color") {
                print_color(s_, page_, sw.background, pixels(page_, bx, by, bx + bw, by + bh));
            } else if (const PaletteSymbol* control = findPaletteSymbolByControl(sw.tag)) {
                const std::string caption = control->group == 4 ? std::to_string(control->index - 15) : "";
                const double tw = page_.textWidth(caption), th = page_.textHeight(caption);
                page_.drawText(bx + (bw - tw) / 2, by + (bh - th) / 2, caption);
            }
            frame(page_, bx, by, bx + bw, by + bh);
        }
        for (const LabelBox& t : box.lblText) {
            const double bx = lx + t.rect.left, by = ly + t.rect.top, bw = t.rect.width, bh = t.rect.height;
            // Clipped to its box, as the screen shows it.
            page_.drawTextClipped(bx + 30, by + (bh - page_.textHeight(t.text)) / 2, t.text,
                                  {roundEven(bx), roundEven(by), roundEven(bx + bw), roundEven(by + bh)});
            frame(page_, bx, by, bx + bw, by + bh);
        }
        for (const LegendPicture& pic : box.imageSymbol) {
            const double bx = lx + pic.rect.left, by = ly + pic.rect.top, bw = pic.rect.width,
                         bh = pic.rect.height;
            if (const PaletteSymbol* control = findPaletteSymbolByControl(pic.tag))
                legendPicture(*control, bx, by, bw, bh);
            frame(page_, bx, by, bx + bw, by + bh);
        }
    }

    void notes(const NoteLabels& notes) {
        if (notes.count() <= 1)
            return;
        // On paper, notes laid out at 75 % are brought to 100 %.
        const bool full = notes.labels.begin()->second.height == notes.templateHeight;
        const double f = full || !paper_ ? 1 : 1 / 0.75;
        for (const auto& [index, note] : notes.labels) {
            const double nl = note.left * f, nt = note.top * f, nh = note.height * f;
            page_.setFont("Arial", 8);
            const double tw = page_.textWidth(note.text), th = page_.textHeight(note.text);
            if (!meets(nl, nt, nl + tw + 60, nt + nh))
                continue;
            print_color(s_, page_, kWhite,
                        pixels(page_, nl - ox_, nt - oy_, nl + tw + 60 - ox_, nt + nh - oy_));
            page_.setTextColor(kBlack);
            page_.drawText(nl - ox_ + 10, nt - oy_ + (nh - th) / 2, note.text);
        }
    }

    const PageSource& src_;
    const EditorState& s_;
    DrawSurface& page_;
    const PageOptions& opt_;
    const bool paper_;
    const double ox_, oy_;
    double clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;

    // What a cell's texts mean, worked out once per distinct text of the page.
    struct ColourLook {
        bool skip = false;
        ColorValue value = 0;
        ColorValue ink = kBlack; // a symbol's ink on this colour
    };
    struct SymbolLook {
        SymbolKind kind = SymbolKind::Unknown;
        std::string text; // what a text symbol shows
    };
    CellTextMap<ColourLook> colours_;
    CellTextMap<SymbolLook> symbols_;
    const ColourLook& colourOf(const CellText& color) {
        return colours_.get(color, [](const CellText& t) {
            return ColourLook{t == "skip", colorFromText(t.str()), symbolInk(t.str())};
        });
    }
    // A symbol's ink: black, or white on a dark colour.
    ColorValue inkOf(const GridCell& c) { return c.color.empty() ? kBlack : colourOf(c.color).ink; }
    const SymbolLook& symbolOf(const CellText& symbol) {
        return symbols_.get(symbol, [](const CellText& t) {
            return SymbolLook{symbolKind(t.str()), symbolText(t.str())};
        });
    }
};

} // namespace

void paintPage(const PageSource& source, DrawSurface& page, const PageOptions& options) {
    Painter(source, page, options).run();
}

} // namespace tess
