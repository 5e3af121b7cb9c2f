// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/CellPainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "model/ProcessError.h"
#include "render/Color.h"
#include "sheet/GridGeometry.h"

namespace tess {
namespace {

using test::DrawCall;
using test::Op;
using test::RecordingSurface;

constexpr int32_t kBackground = 16514043;

// 10 rows by 40 columns of 150-twip cells from (150, 300), drawn at 15 twips
// per pixel: cell (r, c) covers pixels x 10c..10c+10 and y 10r+10..10r+20.
class CellPainterTest : public ::testing::Test {
  protected:
    CellPainterTest() {
        s.chart.cells.allocate(10, 40);
        layoutCells(s.chart.cells, 10, 40, 150, 300, 150, 150, 1, false);
    }

    static PixelRect colorRect(int r, int c) { return {10 * c + 1, 10 * r + 11, 10 * c + 10, 10 * r + 20}; }
    static PixelRect clearRect(int r, int c) { return {10 * c + 2, 10 * r + 12, 10 * c + 9, 10 * r + 19}; }
    // Single-cell symbols stay clear of the top and left grid line.
    static GlyphRect symbolRect(int r, int c) {
        return {(10 * c + 1) * 15, (10 * r + 11) * 15, (10 * c + 10) * 15, (10 * r + 20) * 15};
    }
    static GlyphRect cableRect(int r, int c) {
        return {10 * c * 15, (10 * r + 11) * 15, (10 * c + 10) * 15, (10 * r + 20) * 15};
    }

    void setCell(int r, int c, const std::string& color, const std::string& symbol) {
        s.chart.cells(r, c).color = color;
        s.chart.cells(r, c).symbol = symbol;
    }
    void pen(const std::string& color, const std::string& symbol) {
        s.penColor = color;
        s.penSymbol = symbol;
    }

    EditorState s;
    RecordingSurface sheet;
    // Stamps and erasures write the chart through its door, inside an edit.
    ChartEdit edit{s.door, "Pen"};
};

void expectRect(const DrawCall& call, Op op, const PixelRect& r, int32_t color) {
    EXPECT_EQ(call.op, op) << call;
    EXPECT_EQ(call.a, r.left) << call;
    EXPECT_EQ(call.b, r.top) << call;
    EXPECT_EQ(call.c, r.right) << call;
    EXPECT_EQ(call.d, r.bottom) << call;
    EXPECT_EQ(call.color, color) << call;
}

void expectLine(const DrawCall& call, double x1, double y1, double x2, double y2, ColorValue color) {
    ASSERT_EQ(call.op, Op::Line) << call;
    EXPECT_DOUBLE_EQ(call.a, x1);
    EXPECT_DOUBLE_EQ(call.b, y1);
    EXPECT_DOUBLE_EQ(call.c, x2);
    EXPECT_DOUBLE_EQ(call.d, y2);
    EXPECT_EQ(call.n, 2);
    EXPECT_EQ(call.color, color);
}

TEST_F(CellPainterTest, ColourOnlyPenReplacesColourAndRemovesSymbol) {
    setCell(3, 5, "255", "dash");
    pen("65280", "");
    paintCell(s, sheet, 3, 5);
    EXPECT_EQ(s.chart.cells(3, 5).color, "65280");
    EXPECT_EQ(s.chart.cells(3, 5).symbol, "");
    ASSERT_EQ(sheet.calls.size(), 4u);
    expectRect(sheet.calls[0], Op::Fill, clearRect(3, 5), kBackground);
    EXPECT_EQ(sheet.calls[1].op, Op::Refresh);
    expectRect(sheet.calls[2], Op::Fill, colorRect(3, 5), 65280);
    EXPECT_EQ(sheet.calls[3].op, Op::Refresh);
}

TEST_F(CellPainterTest, SymbolOnlyPenReplacesSymbolAndRemovesColour) {
    setCell(3, 5, "255", "symbol3");
    pen("", "forwardslash");
    paintCell(s, sheet, 3, 5);
    EXPECT_EQ(s.chart.cells(3, 5).color, "");
    EXPECT_EQ(s.chart.cells(3, 5).symbol, "forwardslash");
    ASSERT_EQ(sheet.calls.size(), 5u);
    expectRect(sheet.calls[0], Op::Fill, clearRect(3, 5), kBackground);
    EXPECT_EQ(sheet.calls[1].op, Op::Refresh);
    EXPECT_EQ(sheet.calls[2].op, Op::PenWidth);
    EXPECT_EQ(sheet.calls[2].a, 2);
    // Glyph rect 765..900 across, 615..750 down.
    expectLine(sheet.calls[3], 778.5, 736.5, 886.5, 628.5, kBlack);
    EXPECT_EQ(sheet.calls[4].op, Op::PenWidth);
    EXPECT_EQ(sheet.calls[4].a, 1);
    EXPECT_EQ(symbolRect(3, 5), (GlyphRect{765, 615, 900, 750}));
}

TEST_F(CellPainterTest, BlackIsAColourAndNoColourIsNot) {
    struct Case {
        std::string penColor;
        size_t fills;
        ColorValue ink;
    };
    for (const Case& c : {Case{"0", 2, kWhite}, Case{"", 1, kBlack}}) {
        SCOPED_TRACE("pen colour \"" + c.penColor + "\"");
        sheet.forget();
        setCell(2, 2, "255", "dash");
        pen(c.penColor, "symbol5");
        paintCell(s, sheet, 2, 2);
        EXPECT_EQ(s.chart.cells(2, 2).color, c.penColor);
        EXPECT_EQ(s.chart.cells(2, 2).symbol, "symbol5");
        const std::vector<DrawCall> fills = sheet.only({Op::Fill});
        ASSERT_EQ(fills.size(), c.fills);
        if (c.fills == 2) {
            expectRect(fills[1], Op::Fill, colorRect(2, 2), 0);
        }
        const std::vector<DrawCall> texts = sheet.only({Op::Text});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "5");
        EXPECT_EQ(texts[0].color, c.ink);
    }
}

TEST_F(CellPainterTest, InkIsBlackOnLightCellsAndWhiteOnDarkOnes) {
    struct Case {
        std::string color;
        ColorValue ink;
    };
    const std::vector<Case> cases = {
        {"", kBlack},
        {std::to_string(rgbValue(128, 128, 128)), kWhite}, // 384: dark
        {std::to_string(rgbValue(129, 128, 128)), kBlack}, // 385: light
        {std::to_string(rgbValue(128, 128, 129)), kBlack},
        {std::to_string(rgbValue(0, 0, 255)), kWhite},
        {"16777215", kBlack},
        {"0", kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("colour \"" + c.color + "\"");
        EXPECT_EQ(symbolInk(c.color), c.ink);

        sheet.forget();
        pen(c.color, "make1");
        paintCell(s, sheet, 4, 4);
        std::vector<DrawCall> texts = sheet.only({Op::Text});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].color, c.ink) << "stamped";

        sheet.forget();
        setCell(4, 6, c.color, "dash");
        drawStoredCell(s, sheet, 4, 6);
        const std::vector<DrawCall> lines = sheet.only({Op::Line});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].color, c.ink) << "redrawn";
    }
}

TEST_F(CellPainterTest, CableStampCoversThreeCellsWithOnePartEach) {
    setCell(4, 12, "", "symbol1");
    pen("255", "cable3leftright");
    paintCell(s, sheet, 4, 10);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(s.chart.cells(4, 9 + k).color, "255");
        EXPECT_EQ(s.chart.cells(4, 9 + k).symbol, "cable3leftright_cell" + std::to_string(k));
    }
    EXPECT_EQ(s.chart.cells(4, 13).symbol, "");

    const std::vector<DrawCall> fills = sheet.only({Op::Fill});
    ASSERT_EQ(fills.size(), 6u);
    for (int k = 0; k < 3; ++k) {
        expectRect(fills[static_cast<size_t>(k)], Op::Fill, clearRect(4, 10 + k), kBackground);
        expectRect(fills[static_cast<size_t>(k) + 3], Op::Fill, colorRect(4, 10 + k), 255);
    }
    // Cable rects start on the cell's left edge: 1500, 1650, 1800, 1950 across,
    // 765..900 down with thirds at 810 and 855. Red is dark, so white ink.
    EXPECT_EQ(cableRect(4, 10), (GlyphRect{1500, 765, 1650, 900}));
    const std::vector<DrawCall> lines = sheet.only({Op::Line});
    ASSERT_EQ(lines.size(), 4u);
    expectLine(lines[0], 1500, 765, 1650, 810, kWhite);
    expectLine(lines[1], 1650, 810, 1800, 855, kWhite);
    expectLine(lines[2], 1800, 855, 1950, 900, kWhite);
    expectLine(lines[3], 1800, 855, 1950, 765, kWhite);
    EXPECT_EQ(sheet.penWidth(), 1);
}

TEST_F(CellPainterTest, CableAtTheRightEdgeKeepsOnlyThePartsThatFit) {
    struct Case {
        std::string key;
        int col;
        std::vector<std::string> parts; // from col rightwards
        size_t strokes;
    };
    const std::vector<Case> cases = {
        {"cable3leftleft", 40, {"cable3leftleft_cell1"}, 2},
        {"cable3leftleft", 39, {"cable3leftleft_cell1", "cable3leftleft_cell2"}, 3},
        {"cable2rightright", 40, {"cable2rightright_cell1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " at " + std::to_string(c.col));
        sheet.forget();
        setCell(7, 38, "99", "dash");
        setCell(7, 39, "", "");
        setCell(7, 40, "", "");
        pen("", c.key);
        paintCell(s, sheet, 7, c.col);
        for (size_t k = 0; k < c.parts.size(); ++k) {
            EXPECT_EQ(s.chart.cells(7, c.col + static_cast<int>(k)).symbol, c.parts[k]);
        }
        if (c.col == 40) {
            EXPECT_EQ(s.chart.cells(7, 39).symbol, "");
        }
        EXPECT_EQ(s.chart.cells(7, 38).symbol, "dash");
        EXPECT_EQ(s.chart.cells(7, 38).color, "99");
        EXPECT_EQ(sheet.only({Op::Fill}).size(), c.parts.size());
        EXPECT_EQ(sheet.only({Op::Line}).size(), c.strokes);
    }
}

TEST_F(CellPainterTest, UnknownSymbolStampsColourOnly) {
    setCell(1, 1, "65280", "dash");
    pen("255", "heart");
    paintCell(s, sheet, 1, 1);
    EXPECT_EQ(s.chart.cells(1, 1).color, "255");
    EXPECT_EQ(s.chart.cells(1, 1).symbol, "");
    EXPECT_EQ(sheet.only({Op::Fill}).size(), 2u);
    EXPECT_TRUE(sheet.only({Op::Line, Op::Circle, Op::Text, Op::PenWidth, Op::Font}).empty());
}

TEST_F(CellPainterTest, EmptyPenChangesNothing) {
    setCell(1, 1, "65280", "dash");
    pen("", "");
    paintCell(s, sheet, 1, 1);
    EXPECT_EQ(s.chart.cells(1, 1).color, "65280");
    EXPECT_EQ(s.chart.cells(1, 1).symbol, "dash");
    EXPECT_TRUE(sheet.calls.empty());
}

TEST_F(CellPainterTest, ErasingAnyPartOfACableClearsExactlyThatCable) {
    for (int erased : {20, 21, 22}) {
        SCOPED_TRACE("erase column " + std::to_string(erased));
        sheet.forget();
        setCell(6, 19, "16711680", "dash");
        setCell(6, 20, "255", "cable3rightleft_cell1");
        setCell(6, 21, "255", "cable3rightleft_cell2");
        setCell(6, 22, "255", "cable3rightleft_cell3");
        setCell(6, 23, "16711680", "cable3rightleft_cell1");
        eraseCell(s, sheet, 6, erased);
        for (int c = 20; c <= 22; ++c) {
            EXPECT_EQ(s.chart.cells(6, c).color, "") << c;
            EXPECT_EQ(s.chart.cells(6, c).symbol, "") << c;
        }
        EXPECT_EQ(s.chart.cells(6, 19).symbol, "dash");
        EXPECT_EQ(s.chart.cells(6, 23).symbol, "cable3rightleft_cell1");
        EXPECT_EQ(s.chart.cells(6, 23).color, "16711680");
        const std::vector<DrawCall> fills = sheet.only({Op::Fill});
        ASSERT_EQ(fills.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            expectRect(fills[static_cast<size_t>(k)], Op::Fill, colorRect(6, 20 + k), kBackground);
        }
    }
}

TEST_F(CellPainterTest, ErasingStaysInsideTheGrid) {
    struct Case {
        int col;
        std::string symbol;
        std::vector<int> cleared;
    };
    const std::vector<Case> cases = {
        {1, "cable3leftleft_cell3", {1}},    // would start at column -1
        {2, "cable3leftleft_cell3", {1, 2}}, // would start at column 0
        {1, "cable2rightleft_cell2", {1}},
        {40, "cable3leftright_cell1", {40}}, // cut at the right edge
        {5, "", {5}},
        {5, "symbol4", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol + " at " + std::to_string(c.col));
        sheet.forget();
        for (int col = 0; col <= 40; ++col) {
            setCell(8, col, "77", "dash");
        }
        setCell(8, c.col, "77", c.symbol);
        eraseCell(s, sheet, 8, c.col);
        for (int col = 0; col <= 40; ++col) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), col) != c.cleared.end();
            EXPECT_EQ(s.chart.cells(8, col).color, cleared ? "" : "77") << col;
        }
        const std::vector<DrawCall> fills = sheet.only({Op::Fill});
        ASSERT_EQ(fills.size(), c.cleared.size());
        for (size_t k = 0; k < fills.size(); ++k) {
            expectRect(fills[k], Op::Fill, colorRect(8, c.cleared[k]), kBackground);
        }
    }
}

TEST_F(CellPainterTest, StoredCellsRedrawColourThenSymbol) {
    struct Case {
        std::string color;
        std::string symbol;
        bool filled;
        std::vector<Op> symbolOps;
    };
    const std::vector<Case> cases = {
        {"255", "symbol7", true, {Op::Text}},
        {"", "circle", false, {Op::Circle}},
        {"65535", "nostitch", true, {Op::Line, Op::Line}},
        {"255", "heart", true, {}},
        {"255", "cable3leftleft", true, {}}, // a whole-cable key is not a cell's symbol
        {"", "", false, {}},
        {"12345", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color + "/" + c.symbol);
        sheet.forget();
        setCell(5, 9, c.color, c.symbol);
        drawStoredCell(s, sheet, 5, 9);
        const std::vector<DrawCall> fills = sheet.only({Op::Fill});
        ASSERT_EQ(fills.size(), c.filled ? 1u : 0u);
        if (c.filled) {
            expectRect(fills[0], Op::Fill, colorRect(5, 9), colorFromText(c.color));
        }
        std::vector<Op> ops;
        for (const DrawCall& call : sheet.only({Op::Line, Op::Circle, Op::Text})) {
            ops.push_back(call.op);
        }
        EXPECT_EQ(ops, c.symbolOps);
        EXPECT_EQ(s.chart.cells(5, 9).color, c.color);
        EXPECT_EQ(s.chart.cells(5, 9).symbol, c.symbol);
    }
}

TEST_F(CellPainterTest, StoredCablePartsUseTheirOwnPartInTheirOwnCell) {
    setCell(3, 8, "", "cable2leftright_cell2");
    drawStoredCell(s, sheet, 3, 8);
    // Cable rect 1200..1350 across, 615..750 down, middle at 682.5.
    const std::vector<DrawCall> lines = sheet.only({Op::Line});
    ASSERT_EQ(lines.size(), 2u);
    expectLine(lines[0], 1200, 682.5, 1350, 750, kBlack);
    expectLine(lines[1], 1200, 682.5, 1350, 615, kBlack);

    sheet.forget();
    setCell(3, 9, "0", "cable3rightleft_cell3");
    drawStoredCell(s, sheet, 3, 9);
    const std::vector<DrawCall> third = sheet.only({Op::Line});
    ASSERT_EQ(third.size(), 1u);
    expectLine(third[0], 1350, 660, 1500, 615, kWhite);
}

TEST_F(CellPainterTest, CellsOffTheArrayAreASubscriptErrorAndDrawNothing) {
    pen("255", "dash");
    const std::vector<std::function<void()>> calls = {
        [&] { paintCell(s, sheet, 11, 1); },
        [&] { paintCell(s, sheet, 1, 41); },
        [&] { eraseCell(s, sheet, -1, 1); },
        [&] { eraseCell(s, sheet, 1, 41); },
        [&] { drawStoredCell(s, sheet, 1, 41); },
        [&] { drawStoredCell(s, sheet, 12, 3); },
        // A part key on the pen covers cells from here rightwards, past the edge.
        [&] {
            pen("255", "cable2leftleft_cell2");
            paintCell(s, sheet, 1, 40);
        },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        try {
            calls[i]();
            ADD_FAILURE() << "no error";
        } catch (const ProcessError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        }
        EXPECT_TRUE(sheet.calls.empty());
    }
    EXPECT_EQ(s.chart.cells(1, 40).color, "");
}

TEST(GlyphRects, TwipsAreRoundedPerAxis) {
    // 110 dpi across (13.09 twips per pixel) and 120 dpi down (12).
    const double tppX = 1440.0 / 110;
    const double tppY = 12;
    const CellPixels px{10, 20, 17, 27}; // top, left, bottom, right
    // (20+1) * 13.09 = 274.9, 27 * 13.09 = 353.5 (353.45), 11 * 12 = 132, 17 * 12 = 204.
    EXPECT_EQ(symbolRect(px, tppX, tppY), (GlyphRect{275, 132, 353, 204}));
    // Cable parts start on the left edge (261.8) and take top and bottom from the row's first cell.
    const CellPixels first{11, 13, 19, 20};
    EXPECT_EQ(cableRect(px, first, tppX, tppY), (GlyphRect{262, 144, 353, 228}));
}

TEST(PrintColor, SquaresFillAndBricksDrawBeads) {
    struct Case {
        bool square;
        bool knitting;
        std::string window;
        bool printer;
        double tpp;
        Op op;
        int diameter;
    };
    const std::vector<Case> cases = {
        {true, false, "frmGrid", false, 15, Op::Fill, 0},
        {false, true, "frmGrid", false, 15, Op::Fill, 0},
        {false, false, "frmGridBrick", false, 15, Op::RoundRect, 4}, // 4.33
        {false, false, "frmGridBrick", false, 10, Op::RoundRect, 7}, // 6.5
        {false, false, "frmGrid", false, 15, Op::RoundRect, 0},
        {false, false, "", true, 2.4, Op::RoundRect, 27}, // 600 dpi: 27.08
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window + " at " + std::to_string(c.tpp));
        EditorState s;
        s.chart.settings.gridKind = c.square     ? GridKind::Squares
                                    : c.knitting ? GridKind::Knitting
                                                 : GridKind::Brick;
        RecordingSurface surface(c.tpp, c.window, kBackground, c.printer);
        print_color(s, surface, 4227327, {3, 4, 20, 30});
        ASSERT_EQ(surface.calls.size(), 2u);
        expectRect(surface.calls[0], c.op, {3, 4, 20, 30}, 4227327);
        EXPECT_EQ(surface.calls[0].n, c.diameter);
        EXPECT_EQ(surface.calls[1].op, Op::Refresh);
    }
}

TEST(PrintRectangle, OutlinesInTheGridColour) {
    EditorState s;
    s.chart.settings.gridColor = 12632256;
    RecordingSurface surface;
    print_rectangle(s, surface, 5, 6, 50, 60);
    ASSERT_EQ(surface.calls.size(), 2u);
    expectRect(surface.calls[0], Op::Outline, {5, 6, 50, 60}, 12632256);
    EXPECT_EQ(surface.calls[1].op, Op::Refresh);
}

} // namespace
} // namespace tess
