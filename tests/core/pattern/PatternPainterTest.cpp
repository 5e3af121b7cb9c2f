// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/PatternPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "PatternFixtures.h"
#include "RecordingSurface.h"
#include "pattern/PatternText.h"
#include "render/Color.h"

namespace tess {
namespace {

using fixtures::patternColour;
using fixtures::patternDocument;
using test::DrawCall;
using test::Op;
using test::RecordingSurface;

// Twips are pixels here, so every position reads back exactly.
RecordingSurface paper() {
    return RecordingSurface(1, "", 16777215, true);
}

PatternLayout layOut(const Chart& chart, const PatternOptions& options = {}) {
    RecordingSurface measure = paper();
    return layoutPattern(chart, options, {measure, nullptr});
}

struct TextOp {
    double x, y, points;
    std::string font, text;
    int32_t color;
};

// The texts drawn, each with the font it was drawn in.
std::vector<TextOp> texts(const RecordingSurface& s) {
    std::vector<TextOp> out;
    std::string font = "MS Sans Serif";
    for (const DrawCall& c : s.calls) {
        if (c.op == Op::Font)
            font = c.text;
        if (c.op == Op::Text)
            out.push_back({c.a, c.b, c.c, font, c.text, c.color});
    }
    return out;
}

RecordingSurface paint(const PatternLayout& l, int page) {
    RecordingSurface s = paper();
    paintPatternPage(l, page, s);
    return s;
}

int firstChartPage(const PatternLayout& l) {
    return l.firstPageOf(PatternPageKind::Chart);
}

// The cell a text's centre falls in: (sheet row, sheet column), or (0, 0).
std::pair<int, int> cellAt(const PatternLayout& l, const ChartPiece& p, double cx, double cy) {
    const double gx = l.gridLeft(p), gy = l.gridTop();
    const int c = p.cells.left + int(std::floor((cx - gx) / l.cellWidth));
    const int r = p.cells.top + int(std::floor((cy - gy) / l.cellHeight));
    if (r < p.cells.top || r > p.cells.bottom || c < p.cells.left || c > p.cells.right)
        return {0, 0};
    return {r, c};
}

TEST(PatternPainter, EveryColouredCellCarriesItsSymbolAsOneCharacterAtItsCentre) {
    const Chart chart = patternDocument(30, 40, 12);
    const PatternLayout l = layOut(chart);
    const ChartPiece& piece = l.pieces.front();
    const RecordingSurface s = paint(l, firstChartPage(l));
    // Every symbol is as wide as the first in the real font; the recording
    // surface measures bytes, so positions are read back the painter's way.
    std::map<std::pair<int, int>, std::string> seen;
    for (const TextOp& t : texts(s)) {
        if (t.font != kPatternSymbolFont)
            continue;
        const double em = t.points;
        const double w = RecordingSurface::kCharWidthPerPoint * em * double(patternSymbols()[0].text.size());
        const double h = RecordingSurface::kLineHeightPerPoint * em;
        const auto cell = cellAt(l, piece, t.x + w / 2, t.y + h / 2);
        ASSERT_NE(cell.first, 0) << "a symbol outside the grid: " << t.text;
        EXPECT_TRUE(seen.emplace(cell, t.text).second) << "two symbols in one cell";
        // Centred: the text's box sits in the middle of its cell.
        const TwipRect b = l.cellBox(piece, cell.first, cell.second);
        EXPECT_NEAR(t.x + w / 2, l.gridLeft(piece) + b.left + b.width / 2, 0.5);
        EXPECT_NEAR(t.y + h / 2, l.gridTop() + b.top + b.height / 2, 0.5);
        // In ink that shows on the cell's colour.
        const GridCell& gc = chart.cells(cell.first, cell.second);
        EXPECT_EQ(t.color, symbolInk(gc.color.str()));
    }
    ASSERT_EQ(seen.size(), size_t(30 * 40)) << "one symbol in every cell";
    for (const auto& [cell, text] : seen) {
        const ColorValue v = colorFromText(chart.cells(cell.first, cell.second).color.str());
        EXPECT_EQ(text, patternSymbols()[size_t(l.symbols.symbolOf(v))].text);
    }
}

TEST(PatternPainter, TheDisplayChoiceDecidesFillsAndSymbols) {
    const Chart chart = patternDocument(10, 12, 4);
    std::set<int32_t> palette;
    for (int k = 0; k < 4; ++k)
        palette.insert(patternColour(k));
    for (CellDisplay show : {CellDisplay::Colors, CellDisplay::Symbols, CellDisplay::Both}) {
        PatternOptions o;
        o.show = show;
        const PatternLayout l = layOut(chart, o);
        const RecordingSurface s = paint(l, firstChartPage(l));
        int fills = 0, symbols = 0;
        for (const DrawCall& c : s.only({Op::Fill}))
            fills += palette.count(c.color) ? 1 : 0;
        for (const TextOp& t : texts(s))
            symbols += t.font == kPatternSymbolFont ? 1 : 0;
        const std::string what(cellDisplayWord(show));
        EXPECT_EQ(fills, show == CellDisplay::Symbols ? 0 : 120) << what;
        EXPECT_EQ(symbols, show == CellDisplay::Colors ? 0 : 120) << what;
    }
}

TEST(PatternPainter, RepeatedCellsAreShadedOnBothPages) {
    PatternOptions o;
    o.overlap = 3;
    const PatternLayout probe = layOut(patternDocument(5, 5, 2), o);
    const Chart chart = patternDocument(5, probe.colsPerPage + 10, 5);
    const PatternLayout l = layOut(chart, o);
    ASSERT_EQ(l.mapCols, 2);
    for (int k = 0; k < 2; ++k) {
        const ChartPiece& p = l.pieces[size_t(k)];
        const RecordingSurface s = paint(l, firstChartPage(l) + k);
        // The fills in cell order: shaded exactly in the repeated columns.
        const std::vector<DrawCall> fills = s.only({Op::Fill});
        std::map<std::pair<int, int>, int32_t> fillAt;
        for (const DrawCall& f : fills) {
            const auto cell = cellAt(l, p, (f.a + f.c) / 2, (f.b + f.d) / 2);
            if (cell.first)
                fillAt[cell] = f.color;
        }
        for (int r = p.cells.top; r <= p.cells.bottom; ++r)
            for (int c = p.cells.left; c <= p.cells.right; ++c) {
                const bool repeated = k == 0 ? c > p.cells.right - 3 : c < p.cells.left + 3;
                const ColorValue v = colorFromText(chart.cells(r, c).color.str());
                const int32_t got = fillAt[std::pair{r, c}];
                EXPECT_EQ(got, repeated ? overlapShade(v) : v)
                    << "page " << k + 1 << " cell " << r << "," << c;
            }
    }
}

TEST(PatternPainter, KnittingRowNumbersStandRightSideRightAndWrongSideLeft) {
    Chart knit = patternDocument(12, 10, 2, GridKind::Knitting);
    for (bool round : {false, true}) {
        knit.document.inTheRound = round;
        const PatternLayout l = layOut(knit);
        const ChartPiece& p = l.pieces.front();
        const double gx = l.gridLeft(p), gw = l.gridWidth(p), gy = l.gridTop();
        std::map<int, int> side; // row number -> -1 left, 1 right
        for (const TextOp& t : texts(paint(l, firstChartPage(l)))) {
            if (t.font != kPatternTextFont || t.points != l.numberPoints || t.y < gy ||
                t.y > gy + l.gridHeight(p))
                continue;
            const int n = std::stoi(t.text);
            ASSERT_EQ(side.count(n), 0u) << "row " << n << " numbered twice";
            side[n] = t.x > gx + gw ? 1 : t.x < gx ? -1 : 0;
        }
        ASSERT_EQ(side.size(), 12u) << "every row of a knitting chart is numbered";
        for (const auto& [n, where] : side)
            EXPECT_EQ(where, round || n % 2 == 1 ? 1 : -1) << "row " << n << (round ? " in the round" : "");
    }
}

TEST(PatternPainter, EveryTenthLineIsBoldAndTheMiddleIsMarked) {
    const Chart chart = patternDocument(25, 31, 3);
    const PatternLayout l = layOut(chart);
    const ChartPiece& p = l.pieces.front();
    const RecordingSurface s = paint(l, firstChartPage(l));
    const double gx = l.gridLeft(p), gy = l.gridTop();
    const int bold = int(std::lround(22.0));
    std::set<long> boldX, boldY;
    int penInForce = 1;
    for (const DrawCall& c : s.calls) {
        if (c.op == Op::PenWidth)
            penInForce = int(c.a);
        if (c.op != Op::Line || penInForce != bold || c.color != kBlack)
            continue;
        if (c.a == c.c)
            boldX.insert(std::lround(c.a - gx));
        if (c.b == c.d)
            boldY.insert(std::lround(c.b - gy));
    }
    // Lines after columns 10, 20, 30 and the edges; after rows 10 and 20.
    const double w = l.cellWidth;
    EXPECT_EQ(boldX, (std::set<long>{0, std::lround(10 * w), std::lround(20 * w), std::lround(30 * w),
                                     std::lround(31 * w)}));
    EXPECT_EQ(boldY, (std::set<long>{0, std::lround(10 * w), std::lround(20 * w), std::lround(25 * w)}));

    // The arrows' tips: the middle of 31 columns is the middle of column 16,
    // of 25 rows the middle of row 13.
    std::vector<DrawCall> thin;
    penInForce = 1;
    for (const DrawCall& c : s.calls) {
        if (c.op == Op::PenWidth)
            penInForce = int(c.a);
        if (c.op == Op::Line && penInForce == 1 && c.color == kBlack)
            thin.push_back(c);
    }
    auto hasTip = [&](double x, double y) {
        return std::any_of(thin.begin(), thin.end(), [&](const DrawCall& c) {
            return std::abs(c.a - x) < 1 && std::abs(c.b - y) < 1 && std::abs(c.c - x) < 1 &&
                   std::abs(c.d - y) < 1;
        });
    };
    EXPECT_TRUE(hasTip(gx + 15.5 * w, gy - kNumberGap));
    EXPECT_TRUE(hasTip(gx - kNumberGap, gy + 12.5 * w));
}

TEST(PatternPainter, KeyRowsReadSymbolCodeNameAndCountInThatOrder) {
    const Chart chart = patternDocument(20, 20, 6);
    const PatternLayout l = layOut(chart);
    const int keyPage = l.firstPageOf(PatternPageKind::Key);
    const std::vector<TextOp> all = texts(paint(l, keyPage));
    double top = l.body.top + l.keyHeaderHeight;
    for (const KeyRow& row : l.keyRows) {
        // The texts of the row's first line, left to right.
        std::vector<TextOp> line;
        for (const TextOp& t : all)
            if (t.y >= top && t.y < top + row.height && t.text != "")
                line.push_back(t);
        std::sort(line.begin(), line.end(), [](const TextOp& a, const TextOp& b) { return a.x < b.x; });
        ASSERT_GE(line.size(), 4u);
        EXPECT_EQ(line[0].font, kPatternSymbolFont);
        EXPECT_EQ(line[0].text, row.symbol);
        EXPECT_EQ(line[1].text, row.code);
        EXPECT_EQ(line[2].text, row.nameLines.front());
        EXPECT_EQ(line[3].text, std::to_string(row.count));
        top += row.height;
    }
}

TEST(PatternPainter, EachChartPageShadesItsOwnPlaceOnThePageMap) {
    const PatternLayout probe = layOut(patternDocument(5, 5, 2));
    const Chart chart = patternDocument(probe.rowsPerPage + 5, probe.colsPerPage + 5, 3);
    const PatternLayout l = layOut(chart);
    ASSERT_EQ(l.pieces.size(), 4u);
    std::set<std::pair<long, long>> places;
    for (int k = 0; k < 4; ++k) {
        std::vector<DrawCall> here;
        for (const DrawCall& c : paint(l, firstChartPage(l) + k).only({Op::Fill}))
            if (c.color == kPatternMapHere)
                here.push_back(c);
        ASSERT_EQ(here.size(), 1u) << "chart page " << k + 1;
        places.insert({std::lround(here[0].a), std::lround(here[0].b)});
        EXPECT_LE(here[0].d, l.body.top + l.headerHeight) << "the map stays in the header band";
    }
    EXPECT_EQ(places.size(), 4u) << "each page shades a different part";
}

} // namespace
} // namespace tess
