// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Glyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart/StitchTable.h"
#include "chart/UserStitches.h"

#include "render/Color.h"
#include "render/TextFit.h"

namespace tess {

namespace {

// The six line-art symbols of a sheet; the stitch table's own drawings
// (strokes and the bobble's disc) for the stitches only documents hold.
enum class LineArt { Dash, ForwardSlash, BackwardSlash, NoStitch, Caret, Circle, TableStrokes, TableDisc };

// Cable strokes join the cell's left or right edge at one of four heights: the
// top, the first and second split, the bottom. Two-cell cables split once, at
// the middle, and use only the first split.
enum class Edge : uint8_t { Left, Right };
// Levels become twips only in drawPart: Split1 is a third of the way down for a three-cell part
// and halfway for a two-cell one, and Split2 is always two thirds.
enum class Level : uint8_t { Top, Split1, Split2, Bottom };
struct Point {
    Edge x;
    Level y;
};
struct Stroke {
    Point from;
    Point to;
};
// Only the first strokeCount strokes are drawn; the one-stroke makers below copy their stroke into
// the unused second slot.
struct CablePart {
    int cells; // 2 or 3
    int strokeCount;
    std::array<Stroke, 2> strokes;
};

// Each point pairs an edge with a level, the letter giving the edge and the rest the height, so R1
// is the right edge at the first split.
constexpr Point LT{Edge::Left, Level::Top}, RT{Edge::Right, Level::Top};
constexpr Point LB{Edge::Left, Level::Bottom}, RB{Edge::Right, Level::Bottom};
constexpr Point L1{Edge::Left, Level::Split1}, R1{Edge::Right, Level::Split1};
constexpr Point L2{Edge::Left, Level::Split2}, R2{Edge::Right, Level::Split2};

constexpr CablePart part3(Stroke a) {
    return {3, 1, {a, a}};
}
constexpr CablePart part3(Stroke a, Stroke b) {
    return {3, 2, {a, b}};
}
constexpr CablePart part2(Stroke a) {
    return {2, 1, {a, a}};
}
constexpr CablePart part2(Stroke a, Stroke b) {
    return {2, 2, {a, b}};
}

// Which fields matter follows from kind; entries built from the stitch table leave part and parts
// empty and are drawn from stitch and tablePart instead.
struct SymbolEntry {
    SymbolKind kind;
    std::string_view text = {};          // Text
    LineArt lineArt = LineArt::Dash;     // LineArt
    CablePart part = {};                 // CablePart, and Cable (its first cell)
    int cableCells = 0;                  // Cable
    std::array<CablePart, 3> parts = {}; // Cable
    // The stitch table's entry for a glyph it describes (TableStrokes,
    // TableDisc, and a cable or twist of a document) and, for a part of a
    // cable, which part (1-based).
    const StitchEntry* stitch = nullptr;
    // A whole cable gets 1 here, so drawing its bare key as a single cell draws its first cell.
    int tablePart = 0;
};

// Every cell of a repaint looks its key up, so the hash reads only the few
// characters that tell the keys apart (the length, the cable's width, where
// its cross and part number stand) instead of the whole text.
struct KeyHash {
    // Reads at most six characters plus the length, so distinct keys may share a hash; the map
    // still compares whole keys, so a clash costs only time. For "dash" (n = 4) it mixes 4, 'd',
    // 'h' and 's'.
    size_t operator()(std::string_view key) const noexcept {
        const size_t n = key.size();
        if (n == 0)
            return 0;
        size_t h = n;
        h = h * 131 + static_cast<unsigned char>(key[0]);
        h = h * 131 + static_cast<unsigned char>(key[n - 1]);
        h = h * 131 + static_cast<unsigned char>(key[n / 2]);
        // Only keys longer than six characters read positions 5, 6 and n - 7, which then all lie
        // inside the key.
        if (n > 6) {
            h = h * 131 + static_cast<unsigned char>(key[5]);
            h = h * 131 + static_cast<unsigned char>(key[6]);
            h = h * 131 + static_cast<unsigned char>(key[n - 7]);
        }
        return h;
    }
};

using SymbolTable = std::unordered_map<std::string_view, SymbolEntry, KeyHash>;

// The whole cable also carries its first part, so drawCablePart on the bare key draws cell 1; a
// two-cell cable repeats p2 in the third slot, which cableCells = 2 keeps drawWholeCable from
// reading. emplace leaves any entry already under a key in place.
void addCable(SymbolTable& t, std::string_view key, std::string_view k1, std::string_view k2,
              std::string_view k3, const CablePart& p1, const CablePart& p2, const CablePart* p3) {
    const int cells = p3 ? 3 : 2;
    t.emplace(key, SymbolEntry{SymbolKind::Cable, {}, LineArt::Dash, p1, cells, {p1, p2, p3 ? *p3 : p2}});
    t.emplace(k1, SymbolEntry{SymbolKind::CablePart, {}, LineArt::Dash, p1});
    t.emplace(k2, SymbolEntry{SymbolKind::CablePart, {}, LineArt::Dash, p2});
    if (p3) {
        t.emplace(k3, SymbolEntry{SymbolKind::CablePart, {}, LineArt::Dash, *p3});
    }
}

SymbolTable buildTable() {
    SymbolTable t;
    static constexpr std::array<std::string_view, 9> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static constexpr std::array<std::string_view, 9> digitKeys = {
        "symbol1", "symbol2", "symbol3", "symbol4", "symbol5", "symbol6", "symbol7", "symbol8", "symbol9"};
    // symbol1 to symbol9 show the digit of the same number.
    for (size_t i = 0; i < digits.size(); ++i) {
        t.emplace(digitKeys[i], SymbolEntry{SymbolKind::Text, digits[i]});
    }
    t.emplace("knitoneback", SymbolEntry{SymbolKind::Text, "B"});
    t.emplace("make1", SymbolEntry{SymbolKind::Text, "M"});

    t.emplace("dash", SymbolEntry{SymbolKind::LineArt, {}, LineArt::Dash});
    t.emplace("forwardslash", SymbolEntry{SymbolKind::LineArt, {}, LineArt::ForwardSlash});
    t.emplace("backwardslash", SymbolEntry{SymbolKind::LineArt, {}, LineArt::BackwardSlash});
    t.emplace("nostitch", SymbolEntry{SymbolKind::LineArt, {}, LineArt::NoStitch});
    t.emplace("caret", SymbolEntry{SymbolKind::LineArt, {}, LineArt::Caret});
    t.emplace("circle", SymbolEntry{SymbolKind::LineArt, {}, LineArt::Circle});

    // Three-cell cables: two stitches cross over one, so the strokes meet the
    // cell edges at thirds of the height.
    static constexpr CablePart ll3 = part3({L2, RB});
    // The third part goes by pointer; a null pointer, as the two-cell cables below pass, makes the
    // cable two cells wide and adds no third key.
    addCable(t, "cable3leftleft", "cable3leftleft_cell1", "cable3leftleft_cell2", "cable3leftleft_cell3",
             part3({LT, R1}, {R1, LB}), part3({L1, R2}), &ll3);
    static constexpr CablePart lr3 = part3({L2, RB}, {L2, RT});
    addCable(t, "cable3leftright", "cable3leftright_cell1", "cable3leftright_cell2", "cable3leftright_cell3",
             part3({LT, R1}), part3({L1, R2}), &lr3);
    static constexpr CablePart rl3 = part3({L1, RT});
    addCable(t, "cable3rightleft", "cable3rightleft_cell1", "cable3rightleft_cell2", "cable3rightleft_cell3",
             part3({LT, R2}, {LB, R2}), part3({L2, R1}), &rl3);
    static constexpr CablePart rr3 = part3({L1, RT}, {L1, RB});
    addCable(t, "cable3rightright", "cable3rightright_cell1", "cable3rightright_cell2",
             "cable3rightright_cell3", part3({LB, R2}), part3({L2, R1}), &rr3);

    addCable(t, "cable2leftleft", "cable2leftleft_cell1", "cable2leftleft_cell2", {},
             part2({LT, R1}, {LB, R1}), part2({L1, RB}), nullptr);
    addCable(t, "cable2leftright", "cable2leftright_cell1", "cable2leftright_cell2", {}, part2({LT, R1}),
             part2({L1, RB}, {L1, RT}), nullptr);
    addCable(t, "cable2rightleft", "cable2rightleft_cell1", "cable2rightleft_cell2", {},
             part2({LT, R1}, {LB, R1}), part2({L1, RT}), nullptr);
    addCable(t, "cable2rightright", "cable2rightright_cell1", "cable2rightright_cell2", {}, part2({LB, R1}),
             part2({L1, RT}, {L1, RB}), nullptr);

    // The stitches only documents hold draw what the stitch table says.
    // Their part keys live as long as the table: they are made once here.
    static std::vector<std::string> partKeys = [] {
        // The table's keys are string_views, so these strings are kept in a static vector. They
        // are built in the same order and with the same Cross/Twist filter as the loop below,
        // which takes them by the running index next; the two loops must stay in step or a part
        // gets another stitch's key.
        std::vector<std::string> keys;
        for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e)
            if (e->glyph.kind == GlyphKind::Cross || e->glyph.kind == GlyphKind::Twist)
                for (int k = 1; k <= e->cells; ++k)
                    keys.push_back(std::string(e->key) + "_cell" + std::to_string(k));
        return keys;
    }();
    size_t next = 0;
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        switch (e->glyph.kind) {
        // Sheet entries add nothing here.
        case GlyphKind::Sheet:
            break;
        case GlyphKind::Strokes:
        case GlyphKind::Disc: {
            // Strokes and Disc entries become line art that reads its drawing from the stitch
            // entry.
            SymbolEntry entry{SymbolKind::LineArt};
            entry.lineArt = e->glyph.kind == GlyphKind::Disc ? LineArt::TableDisc : LineArt::TableStrokes;
            entry.stitch = e;
            // Should a table key equal one of the sheet keys above, emplace keeps the sheet's
            // entry.
            t.emplace(e->key, entry);
            break;
        }
        case GlyphKind::Cross:
        case GlyphKind::Twist: {
            SymbolEntry whole{SymbolKind::Cable};
            // The whole entry records its width in cells for drawWholeCable and part 1 for a
            // look-up that draws a bare key as one cell.
            whole.cableCells = e->cells;
            whole.stitch = e;
            whole.tablePart = 1;
            t.emplace(e->key, whole);
            for (int k = 1; k <= e->cells; ++k) {
                SymbolEntry part{SymbolKind::CablePart};
                part.stitch = e;
                part.tablePart = k;
                // Parts are numbered from 1 to cells, matching the "_cell" keys made above.
                t.emplace(partKeys[next++], part);
            }
            break;
        }
        }
    }
    return t;
}

// The table is built on the first look-up and never changed afterwards, so the pointers returned
// stay valid; an unknown key gives nullptr.
const SymbolEntry* lookup(const std::string& key) {
    static const SymbolTable table = buildTable();
    const auto it = table.find(std::string_view(key));
    return it == table.end() ? nullptr : &it->second;
}

// Sets the width on construction and, when the scope ends, sets it to 1 rather than to the width
// it found.
struct PenScope {
    // Glyph strokes use their own width; everything drawn afterwards expects 1.
    PenScope(DrawSurface& s, int width) : surface(s) { surface.setPenWidth(width); }
    ~PenScope() { surface.setPenWidth(1); }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;
    DrawSurface& surface;
};

// A filled disc: a circle drawn with a pen as wide as its radius, about a
// path of half that radius, covers everything from its centre out.
void drawDisc(DrawSurface& s, const GlyphRect& r, ColorValue color) {
    // Example: a 300 x 240 twip rect at 15 twips per pixel gives radius 86.4, a pen of 6 pixels
    // (5.76 rounded) and a path radius of 45 twips, so the stroke spans 0 to 90 twips from the
    // centre.
    const double w = r.right - r.left, h = r.bottom - r.top;
    const double radius = 0.36 * std::min(w, h);
    // At least one pixel, however small the rect.
    const int pen = std::max(1, static_cast<int>(std::lround(radius / s.twipsPerPixelX())));
    PenScope scope(s, pen);
    s.circle(r.left + w / 2, r.top + h / 2, pen * s.twipsPerPixelX() / 2, color);
}

void drawLineArt(DrawSurface& s, const SymbolEntry& e, const GlyphRect& r, int penWidth, ColorValue color) {
    const double L = r.left, T = r.top, R = r.right, B = r.bottom;
    const double w = R - L, h = B - T;
    // The disc sets its own pen width, so it returns before the scope below would set penWidth.
    if (e.lineArt == LineArt::TableDisc) {
        drawDisc(s, r, color);
        return;
    }
    PenScope pen(s, penWidth);
    switch (e.lineArt) {
    case LineArt::Dash:
        // A horizontal line across the middle 60 % of the width, at half height.
        s.line(L + 0.2 * w, T + h / 2, R - 0.2 * w, T + h / 2, color);
        break;
    case LineArt::ForwardSlash:
        // Slashes are inset by 10 % of the cell on each side; no-stitch draws both as a cross.
        s.line(L + 0.1 * w, B - 0.1 * h, R - 0.1 * w, T + 0.1 * h, color);
        break;
    case LineArt::BackwardSlash:
        s.line(L + 0.1 * w, T + 0.1 * h, R - 0.1 * w, B - 0.1 * h, color);
        break;
    case LineArt::NoStitch:
        s.line(L + 0.1 * w, B - 0.1 * h, R - 0.1 * w, T + 0.1 * h, color);
        s.line(L + 0.1 * w, T + 0.1 * h, R - 0.1 * w, B - 0.1 * h, color);
        break;
    case LineArt::Caret:
        // Two strokes meet at the centre a quarter down from the top, with their feet a quarter up
        // from the bottom.
        s.line(L + 0.25 * w, B - 0.25 * h, L + 0.5 * w, T + 0.25 * h, color);
        s.line(L + 0.5 * w, T + 0.25 * h, R - 0.25 * w, B - 0.25 * h, color);
        break;
    case LineArt::Circle:
        // The radius is 60 % of half the shorter side.
        s.circle(L + 0.5 * w, T + 0.5 * h, 0.6 * std::min(w / 2, h / 2), color);
        break;
    case LineArt::TableStrokes:
        // Stroke ends are fractions of the rect: 0 is the left or top edge, 1 the right or bottom.
        for (int i = 0; i < e.stitch->glyph.strokeCount; ++i) {
            const GlyphStroke& st = e.stitch->glyph.strokes[static_cast<size_t>(i)];
            s.line(L + st.x1 * w, T + st.y1 * h, L + st.x2 * w, T + st.y2 * h, color);
        }
        break;
    case LineArt::TableDisc:
        break;
    }
}

void drawPart(DrawSurface& s, const CablePart& part, const GlyphRect& r, int penWidth, ColorValue color) {
    const double L = r.left, T = r.top, R = r.right, B = r.bottom;
    const double h = B - T;
    // With h = 300 twips, a three-cell part splits at 100 and 200 below the top, and a two-cell
    // part at 150.
    const double split1 = part.cells == 3 ? T + h / 3 : T + h / 2;
    const double split2 = T + 2 * h / 3;
    const auto x = [&](Point p) { return p.x == Edge::Left ? L : R; };
    const auto y = [&](Point p) {
        switch (p.y) {
        case Level::Top:
            return T;
        case Level::Split1:
            return split1;
        case Level::Split2:
            return split2;
        case Level::Bottom:
            // Bottom, and any value outside the enum, ends at the bottom edge.
            break;
        }
        return B;
    };
    PenScope pen(s, penWidth);
    for (int i = 0; i < part.strokeCount; ++i) {
        const Stroke& st = part.strokes[static_cast<size_t>(i)];
        s.line(x(st.from), y(st.from), x(st.to), y(st.to), color);
    }
}

// One cell of a cable or twist the stitch table describes. Its strokes, in
// the cable's own measure (x from 0 to the number of cells, y from 0 at the
// top to 1 at the bottom), are the long stroke of the stitches in front and,
// for a cable, the short one of the stitches behind, which stops where it
// meets the long one: from a bottom corner for a knit cross, up to a top
// corner for a purl cross. Each cell draws what of them lies over it.
void drawTablePart(DrawSurface& s, const StitchEntry& e, int part, const GlyphRect& r, int penWidth,
                   ColorValue color) {
    const double n = e.cells;
    const Crossing& x = e.cross;
    // The long stroke: rising to the right for a right cross.
    auto mainY = [&](double at) { return x.toRight ? 1 - at / n : at / n; };
    struct Segment {
        double x1, y1, x2, y2;
    };
    Segment segments[2];
    int count = 0;
    segments[count++] = {0, mainY(0), n, mainY(n)};
    if (e.glyph.kind == GlyphKind::Cross) {
        // Each case starts the back stroke at a corner and ends it on the long stroke at x = m or
        // x = n - m. With n = 3, m = 1 and a left knit cross, the long stroke runs from (0,0) to
        // (3,1) and the back one from (0,1) to (1,1/3).
        const double m = x.back;
        if (!x.toRight && !x.purl)
            segments[count++] = {0, 1, m, mainY(m)};
        else if (!x.toRight)
            segments[count++] = {n - m, mainY(n - m), n, 0};
        else if (!x.purl)
            segments[count++] = {n - m, mainY(n - m), n, 1};
        else
            segments[count++] = {0, 0, m, mainY(m)};
    }
    // Part k covers x from k - 1 to k in the cable's measure.
    const double from = part - 1, to = part;
    const double w = r.right - r.left, h = r.bottom - r.top;
    PenScope pen(s, penWidth);
    for (int i = 0; i < count; ++i) {
        const Segment& g = segments[i];
        // Clips each segment to this cell. A segment with no more than 1e-9 of its width inside is
        // skipped, which also keeps a zero-width segment (m = 0) out of the division below.
        const double a = std::max(from, g.x1), b = std::min(to, g.x2);
        if (b - a <= 1e-9)
            continue;
        auto y = [&](double at) { return g.y1 + (g.y2 - g.y1) * (at - g.x1) / (g.x2 - g.x1); };
        // Maps cable x back into this cell's rect. With n = 2 and part 2 of a left cross, the long
        // stroke (0,0)-(2,1) is cut to x 1..2 and drawn from the left edge at half height to the
        // bottom-right corner.
        s.line(r.left + (a - from) * w, r.top + y(a) * h, r.left + (b - from) * w, r.top + y(b) * h, color);
    }
}

void drawCablePartOf(DrawSurface& s, const SymbolEntry& e, const GlyphRect& r, int penWidth,
                     ColorValue color) {
    // Entries from the table are drawn from their stitch; the hand-built cables from their stored
    // part.
    if (e.stitch)
        drawTablePart(s, *e.stitch, e.tablePart, r, penWidth, color);
    else
        drawPart(s, e.part, r, penWidth, color);
}

} // namespace

SymbolKind symbolKind(const std::string& key) {
    const SymbolEntry* e = lookup(key);
    return e ? e->kind : SymbolKind::Unknown;
}

std::string symbolText(const std::string& key) {
    const SymbolEntry* e = lookup(key);
    return e && e->kind == SymbolKind::Text ? std::string(e->text) : std::string();
}

int searchTextFit(DrawSurface& surface, const std::string& fontName, const std::string& text, double width,
                  double height, int largest, int smallest, double& textWidth, double& textHeight) {
    // Tries every size from largest down, one point at a time; only the first sets the font name.
    // When none fits it returns 0 with the smallest size's measures left in textWidth and
    // textHeight; largest < smallest returns 0 with nothing set.
    for (int size = largest; size >= smallest; --size) {
        if (size == largest) {
            surface.setFont(fontName, size);
        } else {
            surface.setFontSize(size);
        }
        textHeight = surface.textHeight(text);
        textWidth = surface.textWidth(text);
        if (textHeight <= height && textWidth <= width) {
            return size;
        }
    }
    return 0;
}

int quickTextFit(DrawSurface& surface, const std::string& fontName, const std::string& text, double width,
                 double height, int largest, int smallest, double& textWidth, double& textHeight) {
    if (largest < smallest) {
        return 0;
    }
    // Tracks the size the surface is set to, so fits() calls setFontSize only when the size
    // changes.
    int measured = largest;
    auto fits = [&](int size) {
        if (size != measured) {
            surface.setFontSize(size);
            measured = size;
        }
        textHeight = surface.textHeight(text);
        textWidth = surface.textWidth(text);
        return textHeight <= height && textWidth <= width;
    };
    surface.setFont(fontName, largest);
    textHeight = surface.textHeight(text);
    textWidth = surface.textWidth(text);
    if (textHeight <= height && textWidth <= width) {
        return largest;
    }
    if (largest == smallest) {
        return 0;
    }
    // The measures grow nearly in proportion to the size: the size they scale
    // down to is the fit or next to it.
    double scale = 1;
    if (textHeight > 0)
        scale = std::min(scale, height / textHeight);
    if (textWidth > 0)
        scale = std::min(scale, width / textWidth);
    // Example: largest 20, with text 400 twips wide for room 300 and height to spare, gives scale
    // 0.75 and a guess of 15; the clamp keeps the guess between smallest and largest - 1, since
    // largest has already failed.
    const double proportional = std::floor(largest * std::max(scale, 0.0));
    const int guess =
        static_cast<int>(std::clamp(proportional, static_cast<double>(smallest), largest - 1.0));
    if (fits(guess)) {
        int best = guess;
        // Climbs while the next size up fits; largest is not tried again.
        while (best + 1 < largest && fits(best + 1)) {
            ++best;
        }
        // A failed probe of best + 1 leaves the surface and the measures at that size, so best is
        // measured again to hand back its own measures.
        if (measured != best) {
            fits(best);
        }
        return best;
    }
    // Otherwise walks down from just below the guess; sizes above the guess are not tried.
    for (int size = guess - 1; size >= smallest; --size) {
        if (fits(size)) {
            return size;
        }
    }
    return 0;
}

void drawTextSymbol(DrawSurface& surface, const GlyphRect& rect, const std::string& text, ColorValue color) {
    const double w = rect.right - rect.left;
    const double h = rect.bottom - rect.top;
    constexpr int kLargest = 20;
    constexpr int kSmallest = 3;
    double tw = 0, th = 0;
    // A surface that also implements TextFitMemo answers the fit itself; any other surface is
    // searched size by size.
    auto* memo = dynamic_cast<TextFitMemo*>(&surface);
    const int size = memo ? memo->fitText("Arial", text, w, h, kLargest, kSmallest, tw, th)
                          : searchTextFit(surface, "Arial", text, w, h, kLargest, kSmallest, tw, th);
    // Nothing fits even at 3 points, so no text is drawn.
    if (size == 0) {
        return;
    }
    surface.setTextColor(color);
    // Centres the text with the measures the fit left for the chosen size.
    surface.drawText(rect.left + (w - tw) / 2, rect.top + (h - th) / 2, text);
    // The colour is set back to black, not to the colour it had on entry.
    surface.setTextColor(kBlack);
}

bool drawLineGlyph(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                   ColorValue color) {
    const SymbolEntry* e = lookup(key);
    if (!e || e->kind != SymbolKind::LineArt) {
        return false;
    }
    drawLineArt(surface, *e, rect, penWidth, color);
    return true;
}

bool drawCablePart(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                   ColorValue color) {
    const SymbolEntry* e = lookup(key);
    // A bare cable key is accepted too and draws its first cell.
    if (!e || (e->kind != SymbolKind::CablePart && e->kind != SymbolKind::Cable)) {
        return false;
    }
    drawCablePartOf(surface, *e, rect, penWidth, color);
    return true;
}

bool drawWholeCable(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                    ColorValue color) {
    const SymbolEntry* e = lookup(key);
    if (!e || e->kind != SymbolKind::Cable) {
        return false;
    }
    // Each cell edge is rounded from its own position, so the cells meet and the last ends on
    // rect.right: 100 twips over 3 cells gives edges at 0, 33, 67 and 100.
    const double cellWidth = static_cast<double>(rect.right - rect.left) / e->cableCells;
    for (int k = 0; k < e->cableCells; ++k) {
        GlyphRect cell = rect;
        cell.left = rect.left + static_cast<int32_t>(std::lround(cellWidth * k));
        cell.right = rect.left + static_cast<int32_t>(std::lround(cellWidth * (k + 1)));
        if (e->stitch)
            drawTablePart(surface, *e->stitch, k + 1, cell, penWidth, color);
        else
            drawPart(surface, e->parts[static_cast<size_t>(k)], cell, penWidth, color);
    }
    return true;
}

SymbolKind drawCellSymbol(DrawSurface& surface, const std::string& key, const GlyphRect& rect,
                          const GlyphRect& cableRect, int penWidth, ColorValue color) {
    // One look-up serves both the drawing and the kind returned.
    const SymbolEntry* e = lookup(key);
    if (!e)
        return SymbolKind::Unknown;
    switch (e->kind) {
    case SymbolKind::Text:
        drawTextSymbol(surface, rect, std::string(e->text), color);
        break;
    case SymbolKind::LineArt:
        drawLineArt(surface, *e, rect, penWidth, color);
        break;
    case SymbolKind::CablePart:
        // Cable parts go in cableRect, because a cell's cable strokes must meet its neighbours'
        // strokes; text and line art go in rect.
        drawCablePartOf(surface, *e, cableRect, penWidth, color);
        break;
    case SymbolKind::Cable:
    case SymbolKind::Unknown:
        break;
    }
    return e->kind;
}

bool drawUserStitch(DrawSurface& surface, const std::vector<UserStitch>& stitches, const std::string& key,
                    const GlyphRect& rect, ColorValue color) {
    const UserStitch* u = findUserStitch(stitches, key);
    if (!u)
        return false;
    // The glyph text gets the same size search and centring as the numbered symbols.
    drawTextSymbol(surface, rect, u->glyph, color);
    return true;
}

bool drawSymbol(DrawSurface& surface, const std::string& key, const GlyphRect& rect, int penWidth,
                ColorValue color) {
    // Works as drawCellSymbol does, but draws a cable part in rect; a bare cable key draws nothing
    // and returns false.
    const SymbolEntry* e = lookup(key);
    if (!e) {
        return false;
    }
    switch (e->kind) {
    case SymbolKind::Text:
        drawTextSymbol(surface, rect, std::string(e->text), color);
        return true;
    case SymbolKind::LineArt:
        drawLineArt(surface, *e, rect, penWidth, color);
        return true;
    case SymbolKind::CablePart:
        drawCablePartOf(surface, *e, rect, penWidth, color);
        return true;
    case SymbolKind::Cable:
    case SymbolKind::Unknown:
        break;
    }
    return false;
}

} // namespace tess
