// SPDX-License-Identifier: GPL-3.0-or-later
// The view's display choice: cells of a squares or brick chart show their
// colour, their colour's pattern symbol, or both; a knitting chart and a
// cell with a symbol of its own keep what they have.
#include <gtest/gtest.h>

#include <string>

#include "RecordingSurface.h"
#include "render/CellPainter.h"
#include "render/Color.h"
#include "sheet/GridGeometry.h"

namespace tess {
namespace {

using test::DrawCall;
using test::Op;
using test::RecordingSurface;

constexpr ColorValue kRed = 255; // light enough for black ink? 255 < 384: white ink
constexpr ColorValue kPale = 16777000;

class ColourSymbolsOnScreen : public ::testing::Test {
  protected:
    ColourSymbolsOnScreen() {
        s.chart.paletteColors = {LegendItem{kTrue16, "red", kRed}, LegendItem{kTrue16, "pale", kPale}};
        s.chart.cells.allocate(2, 3);
        layoutCells(s.chart.cells, 2, 3, 150, 300, 150, 150, 1, false);
        s.chart.cells(1, 1).color = std::to_string(kRed);
        s.chart.cells(1, 2).color = std::to_string(kPale);
        s.chart.cells(1, 3).color = std::to_string(kRed);
        s.chart.cells(1, 3).symbol = "dash";
    }

    // What drawing one cell did: the fills and the texts with their fonts.
    struct Drawn {
        std::vector<DrawCall> fills;
        std::vector<std::pair<std::string, DrawCall>> texts;
    };
    Drawn draw(int r, int c) {
        RecordingSurface sheet;
        drawCell(s, sheet, s.chart.cells(r, c));
        Drawn d;
        std::string font;
        for (const DrawCall& call : sheet.calls) {
            if (call.op == Op::Font)
                font = call.text;
            if (call.op == Op::Fill)
                d.fills.push_back(call);
            if (call.op == Op::Text)
                d.texts.push_back({font, call});
        }
        return d;
    }

    EditorState s;
};

TEST_F(ColourSymbolsOnScreen, TheChoiceDecidesFillAndSymbol) {
    struct Case {
        CellDisplay display;
        bool fill;
        bool symbol;
    };
    for (const Case& c : {Case{CellDisplay::Colors, true, false}, Case{CellDisplay::Symbols, false, true},
                          Case{CellDisplay::Both, true, true}}) {
        s.cellDisplay = c.display;
        const std::string what(cellDisplayWord(c.display));
        for (int col : {1, 2}) {
            const Drawn d = draw(1, col);
            const ColorValue colour = col == 1 ? kRed : kPale;
            ASSERT_EQ(d.fills.size(), c.fill ? 1u : 0u) << what;
            if (c.fill) {
                EXPECT_EQ(d.fills[0].color, colour) << what;
            }
            ASSERT_EQ(d.texts.size(), c.symbol ? 1u : 0u) << what;
            if (!c.symbol)
                continue;
            EXPECT_EQ(d.texts[0].first, kPatternSymbolFont) << what;
            EXPECT_EQ(d.texts[0].second.text, patternSymbols()[size_t(col - 1)].text) << what;
            // On its colour the symbol takes the ink that shows; alone, black.
            const ColorValue ink =
                c.display == CellDisplay::Both ? symbolInk(std::to_string(colour)) : kBlack;
            EXPECT_EQ(d.texts[0].second.color, ink) << what;
        }
    }
}

TEST_F(ColourSymbolsOnScreen, StitchSymbolsAndKnittingChartsKeepTheirOwn) {
    s.cellDisplay = CellDisplay::Symbols;
    // A cell with a symbol of its own draws that symbol (a line), not a character.
    const Drawn own = draw(1, 3);
    for (const auto& [font, call] : own.texts)
        EXPECT_NE(font, kPatternSymbolFont);
    ASSERT_EQ(own.fills.size(), 1u);
    EXPECT_EQ(own.fills[0].color, kRed);
    // A knitting chart shows colours as they are.
    s.chart.settings.gridKind = GridKind::Knitting;
    const Drawn knit = draw(1, 1);
    EXPECT_TRUE(knit.texts.empty());
    ASSERT_EQ(knit.fills.size(), 1u);
    EXPECT_EQ(knit.fills[0].color, kRed);
}

TEST_F(ColourSymbolsOnScreen, ABeadShowsItsSymbolToo) {
    s.chart.settings.gridKind = GridKind::Brick;
    s.cellDisplay = CellDisplay::Both;
    RecordingSurface sheet(15, "frmGridBrick");
    drawBead(s, sheet, s.chart.cells(1, 2), PixelRect{10, 20, 30, 36});
    const auto beads = sheet.only({Op::RoundRect});
    ASSERT_EQ(beads.size(), 1u);
    EXPECT_EQ(beads[0].color, kPale);
    const auto texts = sheet.only({Op::Text});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, patternSymbols()[1].text);
    // Centred on the bead's pixels.
    const double w = RecordingSurface::kCharWidthPerPoint * texts[0].c * double(texts[0].text.size());
    EXPECT_NEAR(texts[0].a + w / 2, 20 * 15, 0.5);
}

} // namespace
} // namespace tess
