#include "print/PagePrint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "legend/SymbolTable.h"
#include "model/ProcessError.h"
#include "model/TextUtil.h"
#include "render/CellPainter.h"
#include "render/Color.h"
#include "render/Glyphs.h"
#include "sheet/GridSheet.h"
#include "sheet/SheetWindow.h"

namespace tess {
namespace {

// Five pixels of the 600-dots-per-inch printer, in twips.
constexpr double kInsetTwips = 5 * 1440.0 / 600;

// Paper arithmetic rounds halves to the even integer.
int32_t roundEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// 1 when the fraction of the pixel position is a half or more.
int roundingFlag(double twips, double twipsPerPixel) {
    const double p = twips / twipsPerPixel;
    return p - std::floor(p) >= 0.5 ? 1 : 0;
}

void say(PageContext& ctx, const std::string& text) {
    if (ctx.status)
        ctx.status(text);
}

// Four black one-pixel lines around the rectangle.
void frame(DrawSurface& page, double left, double top, double right, double bottom) {
    page.line(left, top, right, top, kBlack);
    page.line(right, top, right, bottom, kBlack);
    page.line(right, bottom, left, bottom, kBlack);
    page.line(left, bottom, left, top, kBlack);
}

bool squareOrKnitting(const AppState& s) {
    return s.usesSquareSheet();
}

// The pixel rectangle of a twips rectangle already shifted by the offsets.
PixelRect pixels(DrawSurface& page, double left, double top, double right, double bottom) {
    const double tx = page.twipsPerPixelX(), ty = page.twipsPerPixelY();
    return {roundEven(left / tx), roundEven(top / ty), roundEven(right / tx), roundEven(bottom / ty)};
}

void printCell(PageContext& ctx, const AppState& s, const GridCell& c, int penWidth) {
    DrawSurface& page = ctx.page;
    const double ox = ctx.offsetX, oy = ctx.offsetY;
    const double tpx = page.twipsPerPixelX(), tpy = page.twipsPerPixelY();
    // The insets are 5 pixels of the 600-dpi printer: the same distance on
    // paper, in a PDF and in an image of any resolution.
    const double ix = kInsetTwips / tpx, iy = kInsetTwips / tpy;
    if (!c.color.empty()) {
        const ColorValue v = colorFromText(c.color);
        if (v != kWhite) {
            // Five printer pixels inside the grid lines.
            const PixelRect r{roundEven((c.left - ox) / tpx + ix + roundingFlag(c.left, tpx)),
                              roundEven((c.top - oy) / tpy + iy + roundingFlag(c.top, tpy)),
                              roundEven((c.right - ox) / tpx - ix + roundingFlag(c.right, tpx)),
                              roundEven((c.bottom - oy) / tpy - iy + roundingFlag(c.bottom, tpy))};
            print_color(s, page, v, r);
        } else {
            // White shows on white paper only by its thin black border.
            if (squareOrKnitting(s))
                print_color(s, page, kBlack,
                            {roundEven((c.left + 5 - ox) / tpx), roundEven((c.top + 5 - oy) / tpy),
                             roundEven((c.right - 5 - ox) / tpx), roundEven((c.bottom - 5 - oy) / tpy)});
            // The border is a fixed width on paper; on small cells it would
            // swallow the white, so it never takes more than a sixth of the cell.
            const double capX = (c.right - c.left) / tpx / 6, capY = (c.bottom - c.top) / tpy / 6;
            print_color(s, page, kWhite,
                        {roundEven(std::min((c.left + 30 - ox) / tpx + 5, (c.left - ox) / tpx + capX)),
                         roundEven(std::min((c.top + 30 - oy) / tpy + 5, (c.top - oy) / tpy + capY)),
                         roundEven(std::max((c.right - 30 - ox) / tpx - 5, (c.right - ox) / tpx - capX)),
                         roundEven(std::max((c.bottom - 30 - oy) / tpy - 5, (c.bottom - oy) / tpy - capY))});
        }
    }
    if (!c.symbol.empty()) {
        const ColorValue ink = symbolInk(c.color);
        GlyphRect g{roundEven(c.left - ox + ix * tpx), roundEven(c.top - oy + iy * tpy),
                    roundEven(c.right - ox - ix * tpx), roundEven(c.bottom - oy - iy * tpy)};
        switch (symbolKind(c.symbol)) {
        case SymbolKind::Text:
            drawTextSymbol(page, g, symbolText(c.symbol), ink);
            break;
        case SymbolKind::LineArt:
            drawLineGlyph(page, c.symbol, g, penWidth, ink);
            break;
        case SymbolKind::CablePart:
            // The full cell width, so the parts of a cable join.
            g.left = roundEven(c.left - ox);
            g.right = roundEven(c.right - ox);
            drawCablePart(page, c.symbol, g, penWidth, ink);
            break;
        case SymbolKind::Cable:
        case SymbolKind::Unknown:
            break;
        }
    }
    page.setTextColor(kBlack);
}

void printCellStage(PageContext& ctx, const AppState& s, const CellGrid& pc) {
    const int rows = pc.rows(), cols = pc.cols();
    const std::string total = " out of " + std::to_string(rows * cols);
    // 0.015 inch.
    const int penWidth = roundEven(21.6 / ctx.page.twipsPerPixelX());
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            say(ctx, "Cell: " + std::to_string((i - 1) * cols + j) + total);
            const GridCell& c = pc(i, j);
            if (c.color == "skip")
                continue;
            printCell(ctx, s, c, penWidth);
        }
}

void printNumbers(PageContext& ctx, const AppState& s, const CellGrid& pc) {
    DrawSurface& page = ctx.page;
    const int rows = pc.rows(), cols = pc.cols();
    const double ox = ctx.offsetX, oy = ctx.offsetY;
    const auto* grid = dynamic_cast<const GridSheet*>(&ctx.sheet);
    const int step = grid ? grid->numberStep() : 1;

    // The column of row numbers is as wide as the sheet window measures the
    // largest one in its own number font.
    DrawSurface& window = ctx.sheet.surface();
    const std::string windowFont = window.fontName();
    const double windowSize = window.fontSize();
    window.setFont("Arial", 6 * s.chart.settings.viewScale);
    const double widest = window.textWidth(std::to_string(rows));
    window.setFont(windowFont, windowSize);

    page.setFontSize(6);
    const double gridRight = pc(1, cols).right - ox;
    for (int i = 1; i <= rows; ++i) {
        const int n = rows - i + 1;
        if (step == 2 && n % 2 != 0)
            continue;
        const std::string digits = std::to_string(n);
        const double rowHeight = pc(i, cols).bottom - pc(i, cols).top;
        const double x = gridRight + widest + 20 - page.textWidth(digits);
        const double y = pc(i, cols).top + rowHeight / 2 - oy - page.textHeight(digits) / 2;
        page.drawText(x, y, " " + digits);
    }
    const double y = pc(rows, 1).bottom - oy + 10;
    for (int j = 1; j <= cols; ++j) {
        const int n = cols - j + 1;
        if (step == 2 && n % 2 != 0)
            continue;
        const std::string digits = std::to_string(n);
        const double cellWidth = pc(1, j).right - pc(1, j).left;
        const double x = pc(1, j).left + cellWidth / 2 - ox - page.textWidth(digits) / 2;
        page.drawText(x, y, " " + digits);
    }
    page.setFontSize(8);
}

void printGridLines(PageContext& ctx, const AppState& s, const CellGrid& pc) {
    DrawSurface& page = ctx.page;
    const int rows = pc.rows(), cols = pc.cols();
    const double ox = ctx.offsetX, oy = ctx.offsetY;
    if (!squareOrKnitting(s)) {
        const double tpx = page.twipsPerPixelX(), tpy = page.twipsPerPixelY();
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) {
                const GridCell& c = pc(i, j);
                if (c.color == "skip")
                    continue;
                print_rectangle(s, page, roundEven((c.left - ox) / tpx), roundEven((c.top - oy) / tpy),
                                roundEven((c.right - ox) / tpx), roundEven((c.bottom - oy) / tpy));
            }
        return;
    }
    page.setPenWidth(1);
    const double top = pc(1, 1).top - oy, bottom = pc(rows, 1).bottom - oy;
    for (int j = 1; j <= cols; ++j)
        page.line(pc(1, j).left - ox, top, pc(1, j).left - ox, bottom, kBlack);
    page.line(pc(1, cols).right - ox, top, pc(1, cols).right - ox, bottom, kBlack);
    const double left = pc(1, 1).left - ox, right = pc(1, cols).right - ox;
    for (int i = 1; i <= rows; ++i)
        page.line(left, pc(i, 1).top - oy, right, pc(i, 1).top - oy, kBlack);
    page.line(left, bottom, right, bottom, kBlack);
    printNumbers(ctx, s, pc);
}

void printLines(PageContext& ctx, const AppState& s, const CellGrid& pc) {
    DrawSurface& page = ctx.page;
    auto corner = [&](int row, int col, int code, double& x, double& y) {
        const GridCell& c = pc.at(row, col);
        x = (code == 2 || code == 3) ? c.right : c.left;
        y = (code == 3 || code == 4) ? c.bottom : c.top;
    };
    for (size_t k = 1; k < s.chart.lines.size(); ++k) {
        const ChartLine& l = s.chart.lines[k];
        double x1, y1, x2, y2;
        corner(l.startRow, l.startCol, l.startCorner, x1, y1);
        corner(l.endRow, l.endCol, l.endCorner, x2, y2);
        page.setPenWidth(roundEven(l.width * ctx.screenTwipsPerPixel / page.twipsPerPixelX()));
        page.line(x1 - ctx.offsetX, y1 - ctx.offsetY, x2 - ctx.offsetX, y2 - ctx.offsetY, l.color);
        page.setPenWidth(1);
    }
}

void printNotes(PageContext& ctx, const AppState& s) {
    const NoteLabels& notes = ctx.sheet.notes;
    if (notes.count() <= 1)
        return;
    DrawSurface& page = ctx.page;
    const double ox = ctx.offsetX, oy = ctx.offsetY;
    // Notes laid out at 75 % are brought to 100 %.
    const bool full = notes.labels.begin()->second.height == notes.templateHeight;
    const double f = full ? 1 : 1 / 0.75;
    for (const auto& [index, note] : notes.labels) {
        const double nl = note.left * f, nt = note.top * f, nh = note.height * f;
        page.setFont("Arial", 8);
        const double tw = page.textWidth(note.text), th = page.textHeight(note.text);
        print_color(s, page, kWhite, pixels(page, nl - ox, nt - oy, nl + tw + 60 - ox, nt + nh - oy));
        page.setTextColor(kBlack);
        page.drawText(nl - ox + 10, nt - oy + (nh - th) / 2, note.text);
    }
}

// Lays the legend box out at 100 % for the time of printing when the sheet
// shows 75 %, and back afterwards, also when printing fails half-way.
class LegendAtFullScale {
  public:
    explicit LegendAtFullScale(SheetWindow& sheet) : sheet_(sheet) {
        AppState& s = sheet_.state();
        if (s.chart.settings.viewScale == 1)
            return;
        rebuilt_ = true;
        wasVisible_ = sheet_.legend.visible;
        sheet_.legend.visible = false;
        s.chart.settings.viewScale = 1;
        sheet_.configLegend(true);
    }
    ~LegendAtFullScale() {
        if (!rebuilt_)
            return;
        sheet_.state().chart.settings.viewScale = 0.75;
        sheet_.configLegend(true);
        sheet_.legend.visible = wasVisible_;
    }
    LegendAtFullScale(const LegendAtFullScale&) = delete;
    LegendAtFullScale& operator=(const LegendAtFullScale&) = delete;

  private:
    SheetWindow& sheet_;
    bool rebuilt_ = false;
    bool wasVisible_ = true;
};

// A palette picture stretched over the box: the symbol's strokes as the
// palette control shows them.
void printLegendPicture(DrawSurface& page, const PaletteSymbol& symbol, double bx, double by, double bw,
                        double bh) {
    const int penWidth = roundEven(21.6 / page.twipsPerPixelX());
    const double inset = bh / 14;
    const GlyphRect g{roundEven(bx + inset), roundEven(by + inset), roundEven(bx + bw - inset),
                      roundEven(by + bh - inset)};
    const std::string key(symbol.key);
    if (symbolKind(key) == SymbolKind::Cable)
        drawWholeCable(page, key, g, penWidth, kBlack);
    else
        drawSymbol(page, key, g, penWidth, kBlack);
    page.setTextColor(kBlack);
}

} // namespace

CellGrid makegrid(const AppState& s, const StatusSink& status) {
    if (status)
        status("Regenerating Grid.");
    CellGrid pc = s.chart.cells;
    const double vs = s.chart.settings.viewScale;
    if (vs != 1 && pc.allocated()) {
        for (int i = 1; i <= pc.rows(); ++i)
            for (int j = 1; j <= pc.cols(); ++j) {
                GridCell& c = pc(i, j);
                c.left = static_cast<float>(c.left / vs);
                c.right = static_cast<float>(c.right / vs);
                c.top = static_cast<float>(c.top / vs);
                c.bottom = static_cast<float>(c.bottom / vs);
                c.layoutScale = 1;
            }
    }
    if (status)
        status("Regeneration Compltete.");
    return pc;
}

void printHeaderBox(PageContext& ctx) {
    const AppState& s = ctx.sheet.state();
    DrawSurface& page = ctx.page;
    const TwipRect& f = ctx.sheet.header().frame;
    const double vs = s.chart.settings.viewScale;
    const double hx = f.left / vs - ctx.offsetX;
    const double hy = f.top / vs - ctx.offsetY;
    const double hr = (f.left + f.width) / vs - ctx.offsetX;
    const double hb = (f.top + f.height) / vs - 50 - ctx.offsetY;

    page.setFont("Arial", 8);
    page.setPenWidth(1);
    frame(page, hx, hy, hr, hb);
    frame(page, hx + 40, hy + 40, hr - 40, hb - 40);

    const ProjectInfo& p = s.chart.projectInfo;
    page.setTextColor(kBlack);
    const struct {
        std::string text;
        double x, y;
    } texts[] = {
        {"Project Name:", hx + 200, hy + 90},   {p.projectName, hx + 1500, hy + 90},
        {"File Name:", hx + 4000, hy + 90},     {s.fileName, hx + 5400, hy + 90},
        {"Revision Date:", hr - 2700, hy + 90}, {p.revised, hr - 1300, hy + 90},
        {"Designer:", hx + 200, hy + 290},      {p.designer, hx + 1500, hy + 290},
        {"Description:", hx + 4000, hy + 290},
    };
    for (const auto& t : texts)
        page.drawText(t.x, t.y, t.text);
    page.drawText(hx + 5400, hy + 290, flattenLineBreaks(p.description));
}

void printLegendBox(PageContext& ctx) {
    LegendAtFullScale full(ctx.sheet);
    const AppState& s = ctx.sheet.state();
    DrawSurface& page = ctx.page;
    const LegendBox& box = ctx.sheet.legend;
    const double lx = box.rect.left - ctx.offsetX, ly = box.rect.top - ctx.offsetY;
    const double lw = box.rect.width, lh = box.rect.height;

    // Nothing of the grid shows through the box.
    page.fillRect(pixels(page, lx, ly, lx + lw, ly + lh), kWhite);
    page.setFont("Arial", 8);
    page.setPenWidth(1);
    page.setTextColor(kBlack);
    page.drawText(lx + 100, ly + 20, "LEGEND");
    frame(page, lx, ly, lx + lw, ly + lh);
    frame(page, lx - 40, ly - 40, lx + lw + 40, ly + lh + 40);

    for (const LegendSwatch& sw : box.lblColor) {
        const double bx = lx + sw.rect.left, by = ly + sw.rect.top, bw = sw.rect.width, bh = sw.rect.height;
        if (sw.tag == "color") {
            print_color(s, page, sw.background, pixels(page, bx, by, bx + bw, by + bh));
        } else if (const PaletteSymbol* control = findPaletteSymbolByControl(sw.tag)) {
            const std::string caption = control->group == 4 ? std::to_string(control->index - 15) : "";
            const double tw = page.textWidth(caption), th = page.textHeight(caption);
            page.drawText(bx + (bw - tw) / 2, by + (bh - th) / 2, caption);
        }
        frame(page, bx, by, bx + bw, by + bh);
    }
    for (const LabelBox& t : box.lblText) {
        const double bx = lx + t.rect.left, by = ly + t.rect.top, bw = t.rect.width, bh = t.rect.height;
        page.drawText(bx + 30, by + (bh - page.textHeight(t.text)) / 2, t.text);
        frame(page, bx, by, bx + bw, by + bh);
    }
    for (const LegendPicture& pic : box.imageSymbol) {
        const double bx = lx + pic.rect.left, by = ly + pic.rect.top, bw = pic.rect.width,
                     bh = pic.rect.height;
        if (const PaletteSymbol* control = findPaletteSymbolByControl(pic.tag))
            printLegendPicture(page, *control, bx, by, bw, bh);
        frame(page, bx, by, bx + bw, by + bh);
    }
}

void printgrid(PageContext& ctx, const CellGrid& printCells) {
    const AppState& s = ctx.sheet.state();
    DrawSurface& page = ctx.page;
    say(ctx, "Preparing to Print Chart.");
    page.setFont("Arial", 8);
    page.setPenWidth(1);
    page.setTextColor(kBlack);

    say(ctx, "Sending Header data.");
    printHeaderBox(ctx);

    if (!printCells.allocated() || printCells.rows() < 1 || printCells.cols() < 1)
        throw ProcessError(err::SubscriptOutOfRange, "Subscript out of range");
    say(ctx, "Sending Grid Cell data.");
    printCellStage(ctx, s, printCells);

    say(ctx, "Sending Gridline data.");
    if (s.chart.settings.gridShown)
        printGridLines(ctx, s, printCells);

    say(ctx, "Sending Line data.");
    printLines(ctx, s, printCells);

    say(ctx, "Sending Legend data.");
    if (ctx.sheet.legend.visible)
        printLegendBox(ctx);

    say(ctx, "Sending Note Data.");
    printNotes(ctx, s);

    say(ctx, "Printing Chart Sheet");
}

void printLegend(PageContext& ctx) {
    ctx.page.setFont("Arial", 8);
    ctx.page.setTextColor(kBlack);
    say(ctx, "Sending Header data.");
    ctx.page.setPenWidth(1);
    printHeaderBox(ctx);
    say(ctx, "Sending Legend data.");
    printLegendBox(ctx);
    say(ctx, "Legend Sheet Complete");
}

} // namespace tess
