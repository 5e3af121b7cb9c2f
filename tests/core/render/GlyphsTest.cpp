// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RecordingSurface.h"
#include "chart/StitchTable.h"
#include "render/Color.h"
#include "render/TextFit.h"

namespace tess {
namespace {

using test::DrawCall;
using test::Op;
using test::RecordingSurface;

struct Seg {
    double x1, y1, x2, y2;
};

// The calls must be: pen width set, the strokes in order with that width and
// colour, pen width back to 1.
void expectStrokes(const RecordingSurface& s, const std::vector<Seg>& strokes, int width, ColorValue color) {
    ASSERT_EQ(s.calls.size(), strokes.size() + 2);
    EXPECT_EQ(s.calls.front().op, Op::PenWidth);
    EXPECT_EQ(s.calls.front().a, width);
    for (size_t i = 0; i < strokes.size(); ++i) {
        const DrawCall& c = s.calls[i + 1];
        SCOPED_TRACE("stroke " + std::to_string(i + 1));
        ASSERT_EQ(c.op, Op::Line) << c;
        EXPECT_DOUBLE_EQ(c.a, strokes[i].x1);
        EXPECT_DOUBLE_EQ(c.b, strokes[i].y1);
        EXPECT_DOUBLE_EQ(c.c, strokes[i].x2);
        EXPECT_DOUBLE_EQ(c.d, strokes[i].y2);
        EXPECT_EQ(c.n, width);
        EXPECT_EQ(c.color, color);
    }
    EXPECT_EQ(s.calls.back().op, Op::PenWidth);
    EXPECT_EQ(s.calls.back().a, 1);
    EXPECT_EQ(s.penWidth(), 1);
}

// 100 twips wide and 200 high, so a swapped w and h shows.
const GlyphRect kTall{300, 600, 400, 800};

TEST(LineGlyphs, StrokesFollowTheRectangle) {
    struct Case {
        std::string key;
        std::vector<Seg> strokes;
    };
    const std::vector<Case> cases = {
        {"dash", {{320, 700, 380, 700}}},
        {"forwardslash", {{310, 780, 390, 620}}},
        {"backwardslash", {{310, 620, 390, 780}}},
        {"nostitch", {{310, 780, 390, 620}, {310, 620, 390, 780}}},
        {"caret", {{325, 750, 350, 650}, {350, 650, 375, 750}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (const ColorValue color : {kBlack, kWhite}) {
            RecordingSurface s;
            EXPECT_TRUE(drawSymbol(s, c.key, kTall, 3, color));
            expectStrokes(s, c.strokes, 3, color);
        }
    }
}

TEST(LineGlyphs, CircleIsCentredWithRadiusFromTheShorterSide) {
    struct Case {
        GlyphRect rect;
        double cx, cy, radius;
    };
    const std::vector<Case> cases = {
        {kTall, 350, 700, 30},          // 0.6 * min(50, 100)
        {{0, 0, 300, 90}, 150, 45, 27}, // 0.6 * min(150, 45)
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        ASSERT_TRUE(drawLineGlyph(s, "circle", c.rect, 2, kWhite));
        ASSERT_EQ(s.calls.size(), 3u);
        EXPECT_EQ(s.calls[0].op, Op::PenWidth);
        EXPECT_EQ(s.calls[0].a, 2);
        const DrawCall& circle = s.calls[1];
        ASSERT_EQ(circle.op, Op::Circle);
        EXPECT_DOUBLE_EQ(circle.a, c.cx);
        EXPECT_DOUBLE_EQ(circle.b, c.cy);
        EXPECT_DOUBLE_EQ(circle.c, c.radius);
        EXPECT_EQ(circle.n, 2);
        EXPECT_EQ(circle.color, kWhite);
        EXPECT_EQ(s.calls[2].op, Op::PenWidth);
        EXPECT_EQ(s.calls[2].a, 1);
    }
}

TEST(CableGlyphs, EveryPartDrawsItsStrokesInOrder) {
    // L=300, R=390, T=600, B=690: thirds at 630 and 660, the middle at 645.
    const GlyphRect rect{300, 600, 390, 690};
    struct Case {
        std::string key;
        std::vector<Seg> strokes;
    };
    const std::vector<Case> cases = {
        {"cable3leftleft_cell1", {{300, 600, 390, 630}, {390, 630, 300, 690}}},
        {"cable3leftleft_cell2", {{300, 630, 390, 660}}},
        {"cable3leftleft_cell3", {{300, 660, 390, 690}}},
        {"cable3leftright_cell1", {{300, 600, 390, 630}}},
        {"cable3leftright_cell2", {{300, 630, 390, 660}}},
        {"cable3leftright_cell3", {{300, 660, 390, 690}, {300, 660, 390, 600}}},
        {"cable3rightleft_cell1", {{300, 600, 390, 660}, {300, 690, 390, 660}}},
        {"cable3rightleft_cell2", {{300, 660, 390, 630}}},
        {"cable3rightleft_cell3", {{300, 630, 390, 600}}},
        {"cable3rightright_cell1", {{300, 690, 390, 660}}},
        {"cable3rightright_cell2", {{300, 660, 390, 630}}},
        {"cable3rightright_cell3", {{300, 630, 390, 600}, {300, 630, 390, 690}}},
        {"cable2leftleft_cell1", {{300, 600, 390, 645}, {300, 690, 390, 645}}},
        {"cable2leftleft_cell2", {{300, 645, 390, 690}}},
        {"cable2leftright_cell1", {{300, 600, 390, 645}}},
        {"cable2leftright_cell2", {{300, 645, 390, 690}, {300, 645, 390, 600}}},
        {"cable2rightleft_cell1", {{300, 600, 390, 645}, {300, 690, 390, 645}}},
        {"cable2rightleft_cell2", {{300, 645, 390, 600}}},
        {"cable2rightright_cell1", {{300, 690, 390, 645}}},
        {"cable2rightright_cell2", {{300, 645, 390, 600}, {300, 645, 390, 690}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(symbolKind(c.key), SymbolKind::CablePart);
        RecordingSurface s;
        EXPECT_TRUE(drawSymbol(s, c.key, rect, 2, kWhite));
        expectStrokes(s, c.strokes, 2, kWhite);
    }
}

TEST(CableGlyphs, WholeCableSplitsTheRectangleIntoItsCells) {
    RecordingSurface s;
    ASSERT_TRUE(drawWholeCable(s, "cable3rightright", {0, 0, 300, 90}, 1, kBlack));
    const std::vector<DrawCall> lines = s.only({Op::Line});
    // Parts 1, 2, 3 in cells 0..100, 100..200, 200..300.
    const std::vector<Seg> expected = {
        {0, 90, 100, 60}, {100, 60, 200, 30}, {200, 30, 300, 0}, {200, 30, 300, 90}};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].a, expected[i].x1);
        EXPECT_DOUBLE_EQ(lines[i].b, expected[i].y1);
        EXPECT_DOUBLE_EQ(lines[i].c, expected[i].x2);
        EXPECT_DOUBLE_EQ(lines[i].d, expected[i].y2);
    }
    EXPECT_EQ(s.penWidth(), 1);
    EXPECT_FALSE(drawWholeCable(s, "cable3rightright_cell1", {0, 0, 300, 90}, 1, kBlack));
}

TEST(Symbols, KindsAndTextsOfKeys) {
    struct Case {
        std::string key;
        SymbolKind kind;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"symbol1", SymbolKind::Text, "1"},
        {"symbol9", SymbolKind::Text, "9"},
        {"knitoneback", SymbolKind::Text, "B"},
        {"make1", SymbolKind::Text, "M"},
        {"dash", SymbolKind::LineArt, ""},
        {"circle", SymbolKind::LineArt, ""},
        {"cable2rightleft", SymbolKind::Cable, ""},
        {"cable3leftright_cell3", SymbolKind::CablePart, ""},
        {"symbol0", SymbolKind::Unknown, ""},
        {"symbol10", SymbolKind::Unknown, ""},
        {"Dash", SymbolKind::Unknown, ""},
        {"", SymbolKind::Unknown, ""},
        {"cable2leftleft_cell3", SymbolKind::Unknown, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(symbolKind(c.key), c.kind) << c.key;
        EXPECT_EQ(symbolText(c.key), c.text) << c.key;
    }
}

TEST(Symbols, UnknownKeysAndWholeCablesDrawNothingThroughDrawSymbol) {
    for (const std::string key : {"", "heart", "symbol0", "cable3leftleft", "cable2leftleft_cell3"}) {
        RecordingSurface s;
        EXPECT_FALSE(drawSymbol(s, key, kTall, 2, kBlack)) << key;
        EXPECT_TRUE(s.calls.empty()) << key;
    }
    RecordingSurface s;
    EXPECT_FALSE(drawLineGlyph(s, "symbol1", kTall, 2, kBlack));
    EXPECT_FALSE(drawCablePart(s, "dash", kTall, 2, kBlack));
    EXPECT_TRUE(s.calls.empty());
}

TEST(TextSymbols, LargestFittingSizeIsCentred) {
    // The recording metric: 12 twips per point per character wide, 24 per point high.
    struct Case {
        GlyphRect rect;
        std::string text;
        double points;
        double x, y;
    };
    const std::vector<Case> cases = {
        // Height decides: 12 pt is 288 high, 13 pt would be 312 > 300.
        {{1000, 2000, 1200, 2300}, "M", 12, 1000 + (200 - 144) / 2.0, 2000 + (300 - 288) / 2.0},
        // Width decides: 8 pt is 96 wide, 9 pt would be 108 > 100.
        {{0, 0, 100, 1000}, "B", 8, (100 - 96) / 2.0, (1000 - 192) / 2.0},
        // An exact fit is a fit.
        {{0, 0, 1000, 240}, "7", 10, (1000 - 120) / 2.0, 0},
        // Large cells stop at 20 points.
        {{0, 0, 5000, 5000}, "4", 20, (5000 - 240) / 2.0, (5000 - 480) / 2.0},
        // The smallest size still fits.
        {{0, 0, 36, 72}, "1", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.points));
        RecordingSurface s;
        drawTextSymbol(s, c.rect, c.text, kWhite);
        const std::vector<DrawCall> sizes = s.only({Op::Font, Op::FontSize});
        ASSERT_EQ(sizes.size(), static_cast<size_t>(20 - c.points + 1));
        EXPECT_EQ(sizes.front().op, Op::Font);
        EXPECT_EQ(sizes.front().text, "Arial");
        for (size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(sizes[i].a, 20.0 - static_cast<double>(i));
        }
        const std::vector<DrawCall> tail = s.only({Op::TextColor, Op::Text});
        ASSERT_EQ(tail.size(), 3u);
        EXPECT_EQ(tail[0].op, Op::TextColor);
        EXPECT_EQ(tail[0].color, kWhite);
        EXPECT_EQ(tail[1].op, Op::Text);
        EXPECT_EQ(tail[1].text, c.text);
        EXPECT_DOUBLE_EQ(tail[1].a, c.x);
        EXPECT_DOUBLE_EQ(tail[1].b, c.y);
        EXPECT_EQ(tail[1].c, c.points);
        EXPECT_EQ(tail[1].color, kWhite);
        EXPECT_EQ(tail[2].op, Op::TextColor);
        EXPECT_EQ(tail[2].color, kBlack);
        EXPECT_EQ(s.fontName(), "Arial");
        EXPECT_EQ(s.fontSize(), c.points);
        EXPECT_EQ(s.textColor(), kBlack);
    }
}

TEST(TextSymbols, NothingIsDrawnWhenEvenThreePointsIsTooBig) {
    const std::vector<GlyphRect> rects = {{0, 0, 35, 1000}, {0, 0, 1000, 71}, {10, 10, 10, 10}};
    for (const GlyphRect& r : rects) {
        RecordingSurface s;
        drawTextSymbol(s, r, "M", kWhite);
        EXPECT_TRUE(s.only({Op::Text, Op::TextColor}).empty());
        EXPECT_EQ(s.only({Op::Font, Op::FontSize}).size(), 18u);
        EXPECT_EQ(s.fontSize(), 3);
        EXPECT_EQ(s.textColor(), kBlack);
    }
}

// Measures like a hinted font's: rounded to whole pixels and not in
// proportion to the size, yet never smaller at a larger size.
class SteppedSurface : public RecordingSurface {
  public:
    double textWidth(const std::string& text) override {
        return 15 * std::ceil(0.8 * fontSize()) * static_cast<double>(text.size()) + 9;
    }
    double textHeight(const std::string&) override {
        return 15 * std::floor(1.6 * fontSize()) + (fontSize() > 11 ? 30 : 0);
    }
};

TEST(TextSymbols, QuickFitFindsWhatTheFullSearchFinds) {
    struct Case {
        int largest, smallest;
    };
    const Case ranges[] = {{20, 3}, {20, 19}, {5, 5}, {12, 8}, {3, 5}};
    for (const Case& r : ranges)
        for (const std::string text : {"M", "1", "Mw", "Cable"})
            for (double width = 0; width <= 1500; width += 37)
                for (double height = 0; height <= 600; height += 23) {
                    SCOPED_TRACE(text + " in " + std::to_string(width) + " x " + std::to_string(height) +
                                 ", sizes " + std::to_string(r.largest) + " to " +
                                 std::to_string(r.smallest));
                    SteppedSurface full, quick;
                    double fullW = -1, fullH = -1, quickW = -1, quickH = -1;
                    const int expected = searchTextFit(full, "Arial", text, width, height, r.largest,
                                                       r.smallest, fullW, fullH);
                    const int found = quickTextFit(quick, "Arial", text, width, height, r.largest, r.smallest,
                                                   quickW, quickH);
                    ASSERT_EQ(found, expected);
                    EXPECT_EQ(quickW, fullW);
                    EXPECT_EQ(quickH, fullH);
                    EXPECT_EQ(quick.fontName(), full.fontName());
                    EXPECT_EQ(quick.fontSize(), full.fontSize());
                    // The largest size and at most a few around the fit.
                    EXPECT_LE(quick.only({Op::Font, Op::FontSize}).size(), 5u);
                }
}

TEST(TextSymbols, KeysDrawTheirCharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"symbol1", "1"}, {"symbol2", "2"},     {"symbol3", "3"}, {"symbol4", "4"},
        {"symbol5", "5"}, {"symbol6", "6"},     {"symbol7", "7"}, {"symbol8", "8"},
        {"symbol9", "9"}, {"knitoneback", "B"}, {"make1", "M"},
    };
    for (const auto& [key, text] : cases) {
        RecordingSurface s;
        ASSERT_TRUE(drawSymbol(s, key, {0, 0, 400, 400}, 2, kBlack)) << key;
        const std::vector<DrawCall> texts = s.only({Op::Text});
        ASSERT_EQ(texts.size(), 1u) << key;
        EXPECT_EQ(texts[0].text, text);
        EXPECT_TRUE(s.only({Op::Line, Op::PenWidth}).empty()) << key;
    }
}

// The library's one-cell stitches of documents draw their strokes inside the
// glyph rectangle with the pen width given, and the bobble a filled disc: a
// circle whose pen reaches from its centre to its rim.
TEST(LibraryGlyphs, OneCellStitchesStayInsideTheirCell) {
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        if (e->onSheets || e->cells != 1)
            continue;
        const std::string key(e->key);
        SCOPED_TRACE(key);
        EXPECT_EQ(symbolKind(key), SymbolKind::LineArt);
        RecordingSurface s;
        ASSERT_TRUE(drawSymbol(s, key, kTall, 2, kWhite));
        EXPECT_EQ(s.penWidth(), 1) << "the pen is put back";
        const std::vector<DrawCall> lines = s.only({Op::Line});
        const std::vector<DrawCall> circles = s.only({Op::Circle});
        if (e->glyph.kind == GlyphKind::Disc) {
            ASSERT_EQ(circles.size(), 1u);
            const DrawCall& c = circles[0];
            EXPECT_DOUBLE_EQ(c.a, 350);
            EXPECT_DOUBLE_EQ(c.b, 700);
            // Pen n pixels wide about a path of n/2 pixels: filled from the centre.
            EXPECT_NEAR(c.c, c.n * 15 / 2.0, 1e-9);
            EXPECT_NEAR(c.n * 15, 0.36 * 100, 15) << "the disc is about a third of the cell";
            continue;
        }
        ASSERT_EQ(lines.size(), static_cast<size_t>(e->glyph.strokeCount));
        for (const DrawCall& l : lines) {
            EXPECT_EQ(l.n, 2);
            EXPECT_EQ(l.color, kWhite);
            for (const double x : {l.a, l.c})
                EXPECT_TRUE(x >= 300 && x <= 400) << l;
            for (const double y : {l.b, l.d})
                EXPECT_TRUE(y >= 600 && y <= 800) << l;
        }
    }
    // Mirror partners draw mirror images.
    for (const auto& [left, right] : {std::pair{"make1left", "make1right"}, {"k3tog", "sssk"}}) {
        RecordingSurface a, b;
        drawSymbol(a, left, kTall, 2, kBlack);
        drawSymbol(b, right, kTall, 2, kBlack);
        const auto la = a.only({Op::Line}), lb = b.only({Op::Line});
        ASSERT_EQ(la.size(), lb.size());
        for (size_t k = 0; k < la.size(); ++k) {
            // Fractions of the cell are floats: a hair apart is the same place.
            EXPECT_NEAR(la[k].a - 300, 400 - lb[k].a, 1e-3) << left;
            EXPECT_NEAR(la[k].c - 300, 400 - lb[k].c, 1e-3) << left;
            EXPECT_NEAR(la[k].b, lb[k].b, 1e-3) << left;
            EXPECT_NEAR(la[k].d, lb[k].d, 1e-3) << left;
        }
    }
}

// A cable of a document is drawn a cell at a time: each part draws the pieces
// of the long and short strokes over its own cell, so parts drawn side by
// side join into the whole cable.
TEST(LibraryGlyphs, WideCablesJoinAcrossTheirCells) {
    const std::string key = "cross3over3right";
    RecordingSurface whole;
    ASSERT_TRUE(drawWholeCable(whole, key, GlyphRect{0, 0, 1800, 300}, 2, kBlack));
    RecordingSurface parts;
    for (int k = 1; k <= 6; ++k) {
        const std::string part = key + "_cell" + std::to_string(k);
        EXPECT_EQ(symbolKind(part), SymbolKind::CablePart);
        ASSERT_TRUE(drawCablePart(parts, part, GlyphRect{300 * (k - 1), 0, 300 * k, 300}, 2, kBlack));
    }
    const auto w = whole.only({Op::Line}), p = parts.only({Op::Line});
    ASSERT_EQ(w.size(), p.size());
    for (size_t k = 0; k < w.size(); ++k) {
        EXPECT_DOUBLE_EQ(w[k].a, p[k].a);
        EXPECT_DOUBLE_EQ(w[k].b, p[k].b);
        EXPECT_DOUBLE_EQ(w[k].c, p[k].c);
        EXPECT_DOUBLE_EQ(w[k].d, p[k].d);
    }
    // The long stroke rises the whole height over six cells; the short one
    // runs from the middle of the long one to the bottom-right corner.
    double rise = 0;
    for (const DrawCall& l : w)
        if (std::abs((l.d - l.b) / (l.c - l.a) + 300.0 / 1800) < 1e-9)
            rise += l.b - l.d;
    EXPECT_DOUBLE_EQ(rise, 300);
    EXPECT_DOUBLE_EQ(w.back().c, 1800);
    EXPECT_DOUBLE_EQ(w.back().d, 300);
    EXPECT_FALSE(drawCablePart(parts, key + "_cell7", GlyphRect{0, 0, 300, 300}, 2, kBlack));
}

// A document's own stitch shows its text, as the numbered symbols do.
TEST(LibraryGlyphs, OwnStitchesDrawTheirText) {
    const std::vector<UserStitch> own = {{"user1", "Nu", "Nupp", "nupp", "", 1, 1}};
    RecordingSurface s;
    EXPECT_TRUE(drawUserStitch(s, own, "user1", kTall, kBlack));
    const auto texts = s.only({Op::Text});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Nu");
    RecordingSurface none;
    EXPECT_FALSE(drawUserStitch(none, own, "user2", kTall, kBlack));
    EXPECT_TRUE(none.calls.empty());
    EXPECT_EQ(symbolKind("user1"), SymbolKind::Unknown) << "the library does not know them";
}

} // namespace
} // namespace tess
