// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/PatternSymbols.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace tess {
namespace {

LegendItem colour(ColorValue v, std::string chosen = "") {
    LegendItem item;
    item.color = v;
    item.patternSymbol = std::move(chosen);
    return item;
}

const std::string& symbolText(int k) {
    return patternSymbols()[size_t(k)].text;
}

TEST(PatternSymbols, EveryCharacterIsOneOfItsOwnAndFindsItself) {
    const auto set = patternSymbols();
    ASSERT_EQ(set.size(), size_t(kPatternSymbolCount));
    std::set<char32_t> codes;
    std::set<std::string> names;
    for (size_t k = 0; k < set.size(); ++k) {
        EXPECT_TRUE(codes.insert(set[k].code).second) << set[k].name;
        EXPECT_TRUE(names.insert(set[k].name).second) << set[k].name;
        EXPECT_EQ(findPatternSymbol(set[k].text), int(k)) << set[k].name;
    }
    // The designed ones are real characters a reader can name; the pairs
    // are the font's own, in the private use area.
    for (int k = 0; k < kPatternSymbolCount; ++k)
        EXPECT_EQ(set[size_t(k)].code >= 0xE000 && set[size_t(k)].code < 0xF900, k >= kDesignedPatternSymbols)
            << set[size_t(k)].name;
    EXPECT_EQ(findPatternSymbol(""), -1);
    EXPECT_EQ(findPatternSymbol("?"), -1);
    EXPECT_EQ(findPatternSymbol("\xE2\x97"), -1); // a character cut short
}

// The font is built from its own source: every symbol the program hands out
// must be a character of it, in the same order.
TEST(PatternSymbols, TheFontHoldsEverySymbolInOrder) {
    std::ifstream in(TESSARINE_SYMBOL_FONT_LISTING);
    ASSERT_TRUE(in) << "the symbol font's build writes " << TESSARINE_SYMBOL_FONT_LISTING;
    std::string line;
    size_t k = 0;
    const auto set = patternSymbols();
    while (std::getline(in, line)) {
        ASSERT_LT(k, set.size()) << line;
        std::ostringstream expected;
        expected << "U+" << std::uppercase << std::hex;
        expected.width(4);
        expected.fill('0');
        expected << uint32_t(set[k].code) << ' ' << set[k].name;
        EXPECT_EQ(line, expected.str());
        ++k;
    }
    EXPECT_EQ(k, set.size());
}

TEST(PatternSymbols, ColoursTakeSymbolsInPaletteOrderAfterTheChosenOnes) {
    struct Case {
        const char* what;
        std::vector<LegendItem> palette;
        std::vector<int> expected; // symbol of each distinct colour, in palette order
    };
    const std::vector<Case> cases = {
        {"palette order", {colour(10), colour(20), colour(30)}, {0, 1, 2}},
        {"a colour listed twice is one colour", {colour(10), colour(20), colour(10), colour(30)}, {0, 1, 2}},
        {"a choice is kept and skipped by the others",
         {colour(10), colour(20), colour(30, symbolText(0))},
         {1, 2, 0}},
        {"the first to choose a symbol keeps it",
         {colour(10, symbolText(5)), colour(20, symbolText(5)), colour(30)},
         {5, 0, 1}},
        {"a choice outside the set is no choice", {colour(10, "Z"), colour(20)}, {0, 1}},
        {"a later entry's choice does not move a colour listed before",
         {colour(10), colour(20), colour(10, symbolText(7))},
         {0, 1}},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.paletteColors = c.palette;
        const auto got = assignPatternSymbols(chart);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_EQ(got[k].symbol, c.expected[k]) << c.what << ", colour " << k;
    }
}

TEST(PatternSymbols, ColoursOnlyCellsHoldComeAfterThePaletteInRowOrder) {
    Chart chart;
    chart.paletteColors = {colour(255)};
    chart.cells.allocate(2, 3);
    chart.cells(1, 3).color = "65280";
    chart.cells(2, 1).color = "16711680";
    chart.cells(2, 2).color = "skip";
    chart.cells(2, 3).color = "255";
    const SymbolTable table(chart);
    EXPECT_EQ(table.symbolOf(255), 0);
    EXPECT_EQ(table.symbolOf(65280), 1);
    EXPECT_EQ(table.symbolOf(16711680), 2);
    EXPECT_EQ(table.assignments().size(), 3u) << "\"skip\" is no colour";
    EXPECT_EQ(table.symbolOf(123), -1);
}

TEST(PatternSymbols, EveryColourOfALargestDocumentHasItsOwnAndTheRestNone) {
    Chart chart;
    for (int k = 0; k < kPatternSymbolCount + 4; ++k)
        chart.paletteColors.push_back(colour(k));
    const auto got = assignPatternSymbols(chart);
    std::set<int> used;
    for (int k = 0; k < kPatternSymbolCount; ++k)
        EXPECT_TRUE(used.insert(got[size_t(k)].symbol).second);
    for (size_t k = kPatternSymbolCount; k < got.size(); ++k)
        EXPECT_EQ(got[k].symbol, -1);
}

TEST(PatternSymbols, TheScreensTableFollowsThePaletteAndNewlyPaintedColours) {
    Chart chart;
    chart.paletteColors = {colour(10), colour(20)};
    chart.cells.allocate(1, 2);
    ColourSymbols view;
    view.refresh(chart);
    ASSERT_NE(view.find(chart, CellText("20")), nullptr);
    EXPECT_EQ(view.find(chart, CellText("20"))->text, symbolText(1));
    EXPECT_EQ(view.find(chart, CellText("")), nullptr);
    EXPECT_EQ(view.find(chart, CellText("skip")), nullptr);

    // The user picks a symbol for colour 20: the next refresh shows it.
    chart.paletteColors[1].patternSymbol = symbolText(9);
    view.refresh(chart);
    EXPECT_EQ(view.find(chart, CellText("20"))->text, symbolText(9));

    // A colour painted that the palette does not hold gets the next free one.
    chart.cells(1, 2).color = "30";
    ASSERT_NE(view.find(chart, CellText("30")), nullptr);
    EXPECT_EQ(view.find(chart, CellText("30"))->text, symbolText(1));
}

TEST(PatternSymbols, ChoosingASymbolSwapsItWithTheColourThatShowedIt) {
    Chart chart;
    chart.paletteColors = {colour(10), colour(20), colour(30), colour(40), colour(20)};
    auto apply = [&](const std::vector<std::string>& choices) {
        for (size_t k = 0; k < choices.size(); ++k)
            chart.paletteColors[k].patternSymbol = choices[k];
    };
    auto symbols = [&] {
        std::vector<int> out;
        for (const SymbolAssignment& a : assignPatternSymbols(chart))
            out.push_back(a.symbol);
        return out;
    };
    ASSERT_EQ(symbols(), (std::vector<int>{0, 1, 2, 3}));
    // Colour 20 takes colour 40's symbol: 40 takes 20's, nobody else moves,
    // and both entries of colour 20 say so.
    apply(withSymbolChosen(chart, 4, 3));
    EXPECT_EQ(symbols(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(chart.paletteColors[1].patternSymbol, symbolText(3));
    EXPECT_EQ(chart.paletteColors[4].patternSymbol, symbolText(3));
    // A symbol nobody shows: only the chooser changes, and a colour added
    // afterwards takes a free symbol without moving anyone.
    apply(withSymbolChosen(chart, 0, 50));
    EXPECT_EQ(symbols(), (std::vector<int>{50, 3, 2, 1}));
    chart.paletteColors.push_back(colour(60));
    EXPECT_EQ(symbols(), (std::vector<int>{50, 3, 2, 1, 0}));
    // Back to automatic: the colour takes the first symbol free.
    apply(withSymbolChosen(chart, 0, -1));
    EXPECT_EQ(symbols(), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(chart.paletteColors[0].patternSymbol, "");
}

TEST(PatternSymbols, DisplayWords) {
    struct Case {
        const char* word;
        bool ok;
        CellDisplay display;
    };
    for (const Case& c :
         {Case{"colours", true, CellDisplay::Colors}, Case{"colors", true, CellDisplay::Colors},
          Case{"symbols", true, CellDisplay::Symbols}, Case{"both", true, CellDisplay::Both},
          Case{"Both", false, CellDisplay::Colors}, Case{"", false, CellDisplay::Colors}}) {
        CellDisplay d = CellDisplay::Colors;
        EXPECT_EQ(parseCellDisplay(c.word, d), c.ok) << c.word;
        if (c.ok) {
            EXPECT_EQ(d, c.display) << c.word;
            EXPECT_TRUE(parseCellDisplay(cellDisplayWord(d), d));
            EXPECT_EQ(d, c.display);
        }
    }
}

TEST(PatternSymbols, KnittingChartsKeepTheirStitchSymbols) {
    Chart chart;
    for (GridKind kind : {GridKind::Squares, GridKind::Brick, GridKind::Knitting}) {
        chart.settings.gridKind = kind;
        EXPECT_EQ(marksColoursWithSymbols(chart), kind != GridKind::Knitting);
    }
}

} // namespace
} // namespace tess
