// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chart/Counts.h"
#include "chart/StitchNames.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

// A chart from its rows as the sheet shows them, top row first: each cell is
// "colour|symbol" with either part empty ("255|", "|dash", "|").
Chart chartOf(GridKind kind, const std::vector<std::vector<std::string>>& rows) {
    // The palettes start from the defaults, so the counts can order colours and name symbols as a
    // fresh chart would.
    Chart chart;
    chart.settings.gridKind = kind;
    chart.paletteColors = startupDefaultColors();
    chart.paletteSymbols = defaultSymbols();
    // The column count comes from the first row, and an empty list gives a 0×0 grid.
    const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    chart.cells.allocate(static_cast<int>(rows.size()), cols);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            // With no bar, substr(0, npos) keeps the whole text as the colour and the symbol stays
            // empty. "255|" gives colour "255" and no symbol; "|dash" gives no colour and symbol
            // "dash".
            const size_t bar = text.find('|');
            // Sheet cells are 1-based, so the vector's first row and column land on cell (1,1).
            GridCell& cell = chart.cells(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            cell.color = text.substr(0, bar);
            cell.symbol = bar == std::string::npos ? "" : text.substr(bar + 1);
        }
    return chart;
}

// Each entry becomes "key=count " with a trailing space, and an empty list gives "". The expected
// strings in the cases are written to match.
std::string summary(const std::vector<CountLine>& lines) {
    std::string s;
    for (const CountLine& l : lines)
        s += l.key + "=" + std::to_string(l.count) + " ";
    return s;
}

TEST(Counts, TallyColoursPerCellAndSymbolsPerStitch) {
    struct Case {
        const char* name;
        GridKind kind;
        std::vector<std::vector<std::string>> rows;
        std::string colours; // key=count in listing order
        std::string symbols;
        long colourTotal;
        long symbolTotal;
    };
    // In the cable cases, consecutive parts _cell1, _cell2, … of one key along a row make one
    // stitch. A part out of sequence starts a new one, so a stray _cell2 counts alone. In brick,
    // "skip" in the colour is not counted: four 65535 cells give a total of 4.
    const std::vector<Case> cases = {
        {"empty chart", GridKind::Squares, {{"|", "|"}, {"|", "|"}}, "", "", 0, 0},
        {"colours follow the palette slots, black is a colour",
         GridKind::Squares,
         {{"255|", "0|", "255|"}, {"16777215|", "|", "0|"}},
         "0=2 255=2 16777215=1 ",
         "",
         5,
         0},
        {"a three-cell cable counts once, its cells' colours each",
         GridKind::Knitting,
         {{"255|cable3leftleft_cell1", "255|cable3leftleft_cell2", "255|cable3leftleft_cell3", "|dash"}},
         "255=3 ",
         "dash=1 cable3leftleft=1 ",
         3,
         2},
        {"two cables side by side count twice",
         GridKind::Knitting,
         {{"|cable2rightleft_cell1", "|cable2rightleft_cell2", "|cable2rightleft_cell1",
           "|cable2rightleft_cell2"}},
         "",
         "cable2rightleft=2 ",
         0,
         2},
        {"a cable cut at the right edge and one in the next row",
         GridKind::Knitting,
         {{"|", "|", "|cable3rightright_cell1"}, {"|", "|cable3rightright_cell1", "|cable3rightright_cell2"}},
         "",
         "cable3rightright=2 ",
         0,
         2},
        {"a stray second part left by a move is a cable of its own",
         GridKind::Knitting,
         {{"|cable2leftleft_cell2", "|cable2leftleft_cell1", "|cable2leftleft_cell2"}},
         "",
         "cable2leftleft=2 ",
         0,
         2},
        {"different cables touching stay apart",
         GridKind::Knitting,
         {{"|cable2leftleft_cell1", "|cable2leftright_cell2"}},
         "",
         "cable2leftleft=1 cable2leftright=1 ",
         0,
         2},
        {"a bare cable key stands for its first part; a part skipped over is a cable of its own",
         GridKind::Knitting,
         {{"|cable2leftleft", "|cable2leftleft_cell2", "|cable3leftleft_cell1", "|cable3leftleft_cell3"}},
         "",
         "cable2leftleft=1 cable3leftleft=2 ",
         0,
         3},
        {"unknown keys in the order they were first counted; only a known stitch has parts",
         GridKind::Squares,
         {{"|zeta", "|alpha_cell2", "|zeta", "|alpha"}},
         "",
         "zeta=2 alpha_cell2=1 alpha=1 ",
         0,
         4},
        {"text symbols, no stitch and unknown keys",
         GridKind::Squares,
         {{"|symbol3", "|symbol3", "|nostitch", "|weird"}},
         "",
         "nostitch=1 symbol3=2 weird=1 ",
         0,
         4},
        {"brick skips never count",
         GridKind::Brick,
         {{"65535|", "65535|", "65535|"}, {"65535|", "|", "skip|"}},
         "65535=4 ",
         "",
         4,
         0},
        {"a colour the palette lost comes last",
         GridKind::Squares,
         {{"123456|", "255|", "123456|"}},
         "255=1 123456=2 ",
         "",
         3,
         0},
    };
    // SCOPED_TRACE names the failing case, and EXPECT lets every case run even after one fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartCounts counts = countChart(chartOf(c.kind, c.rows));
        EXPECT_EQ(summary(counts.colours), c.colours);
        EXPECT_EQ(summary(counts.symbols), c.symbols);
        EXPECT_EQ(counts.colourTotal, c.colourTotal);
        EXPECT_EQ(counts.symbolTotal, c.symbolTotal);
    }
}

TEST(Counts, TextListsItemsDescriptionsAndTotals) {
    Chart chart =
        chartOf(GridKind::Knitting, {{"255|cable2leftleft_cell1", "255|cable2leftleft_cell2", "|make1"},
                                     {"42|dash", "|symbol2", "|symbol2"}});
    // Slot 1 holds 255, which prints as #FF0000. Its CR LF and tab are expected to become single
    // spaces.
    chart.paletteColors[1].description = "Bright\r\nred\tyarn";
    // An empty description is listed as "(no description)".
    chart.paletteSymbols[6].description = "";     // make1
    // A description of only whitespace is treated the same as an empty one.
    chart.paletteSymbols[17].description = " \n"; // symbol2: only a line break
    // Colour 42 prints as #2A0000 and comes after 255, as a colour outside the palette. The
    // symbols are listed as dash, make1, cable, symbol2, not in the order they appear on the
    // sheet.
    const std::string expected = "Kind\tItem\tDescription\tCount\n"
                                 "Color\t#FF0000\tBright red yarn\t2\n"
                                 "Color\t#2A0000\t(no description)\t1\n"
                                 "Color total\t\t\t3\n"
                                 "Symbol\tPurl (p)\tPurl\t1\n"
                                 "Symbol\tMake 1 (m1)\t(no description)\t1\n"
                                 "Symbol\t1/1 left cross (1/1 LC)\tCable 2 Left\t1\n"
                                 "Symbol\tSymbol 2\t(no description)\t2\n"
                                 "Symbol total\t\t\t5\n";
    const ChartCounts counts = countChart(chart);
    EXPECT_EQ(countsText(counts), expected);

    std::ostringstream json;
    // The JSON carries the same entries and totals as the text, plus each entry's raw key.
    writeCountsJson(counts, json);
    EXPECT_EQ(
        json.str(),
        "{\n  \"colours\": [\n"
        "    {\"key\": \"255\", \"item\": \"#FF0000\", \"description\": \"Bright red yarn\", \"count\": 2},\n"
        "    {\"key\": \"42\", \"item\": \"#2A0000\", \"description\": \"(no description)\", \"count\": 1}\n"
        "  ],\n  \"colourTotal\": 3,\n  \"symbols\": [\n"
        "    {\"key\": \"dash\", \"item\": \"Purl (p)\", \"description\": \"Purl\", \"count\": 1},\n"
        "    {\"key\": \"make1\", \"item\": \"Make 1 (m1)\", \"description\": \"(no description)\", "
        "\"count\": 1},\n"
        "    {\"key\": \"cable2leftleft\", \"item\": \"1/1 left cross (1/1 LC)\", \"description\": \"Cable 2 "
        "Left\", \"count\": 1},\n"
        "    {\"key\": \"symbol2\", \"item\": \"Symbol 2\", \"description\": \"(no description)\", "
        "\"count\": 2}\n"
        "  ],\n  \"symbolTotal\": 5\n}\n");
}

// A document's stitches are counted once each, by the one name the stitch
// table (or the user, for their own) gives them, after the sheet's symbols.
TEST(Counts, DocumentStitchesByTheirOneName) {
    std::vector<std::string> row = {"|mystery", "|user1", "|bobble"};
    // The six parts _cell1 to _cell6 of one cross, all in a row, are expected to count as a single
    // stitch.
    for (int k = 1; k <= 6; ++k)
        row.push_back("|cross3over3left_cell" + std::to_string(k));
    row.push_back("|dash");
    Chart chart = chartOf(GridKind::Knitting, {row});
    // In the document format, names come from the document's stitch table. The user entry below is
    // listed under its name "Nupp".
    chart.format = ChartFormat::Document;
    chart.document.stitches.push_back({"user1", "N", "Nupp", "nupp", "", 1, 1});
    const ChartCounts counts = countChart(chart);
    std::vector<std::string> items;
    for (const CountLine& l : counts.symbols)
        items.push_back(l.item + "=" + std::to_string(l.count));
    EXPECT_EQ(items, (std::vector<std::string>{"Purl (p)=1", "3/3 left cross (3/3 LC)=1",
                                               "Make bobble (MB)=1", "Nupp=1", "mystery=1"}));
    // Ten cells hold symbols, but the six cross parts count once: 1 + 1 + 1 + 1 + 1 = 5.
    EXPECT_EQ(counts.symbolTotal, 5);
}

TEST(Counts, TextKeepsOneLinePerEntryWhateverAKeyHolds) {
    // A tab in the colour key and a newline in the symbol key both become spaces. Each row stays
    // one line with four tab-separated fields.
    const Chart chart = chartOf(GridKind::Squares, {{"1\t2|odd\nkey"}});
    EXPECT_EQ(countsText(countChart(chart)), "Kind\tItem\tDescription\tCount\n"
                                             "Color\t1 2\t(no description)\t1\n"
                                             "Color total\t\t\t1\n"
                                             "Symbol\todd key\t(no description)\t1\n"
                                             "Symbol total\t\t\t1\n");
}

TEST(Counts, EmptyChartHasHeaderAndZeroTotals) {
    std::ostringstream json;
    // A single empty cell leaves only the header and two zero totals, and empty JSON arrays.
    const ChartCounts counts = countChart(chartOf(GridKind::Squares, {{"|"}}));
    writeCountsJson(counts, json);
    EXPECT_EQ(countsText(counts),
              "Kind\tItem\tDescription\tCount\nColor total\t\t\t0\nSymbol total\t\t\t0\n");
    EXPECT_EQ(json.str(),
              "{\n  \"colours\": [],\n  \"colourTotal\": 0,\n  \"symbols\": [],\n  \"symbolTotal\": 0\n}\n");
}

TEST(StitchNames, PartKeysAndOneLineDescriptions) {
    int part = -1;
    // The _cellN suffix is stripped only when that stitch has such a part. "dash" has no parts and
    // cable2 has no third part, so both keys stay whole with part 0.
    EXPECT_EQ(bareSymbolKey("cable3leftright_cell3", &part), "cable3leftright");
    EXPECT_EQ(part, 3);
    EXPECT_EQ(bareSymbolKey("cable3leftright", &part), "cable3leftright");
    EXPECT_EQ(part, 0);
    EXPECT_EQ(bareSymbolKey("dash_cell4", &part), "dash_cell4");
    EXPECT_EQ(part, 0);
    EXPECT_EQ(bareSymbolKey("cross3over3left_cell6", &part), "cross3over3left");
    EXPECT_EQ(part, 6);
    EXPECT_EQ(bareSymbolKey("cable2leftleft_cell3", &part), "cable2leftleft_cell3")
        << "a part the cable lacks";
    EXPECT_EQ(part, 0);
    EXPECT_TRUE(isCableKey("cable2rightright"));
    // A cable key must be one of the known cables; "cable4leftleft" is not.
    EXPECT_FALSE(isCableKey("cable4leftleft"));
    EXPECT_FALSE(isCableKey("circle"));
    EXPECT_EQ(defaultStitchName("backwardslash"), "Slip slip knit (ssk)");
    EXPECT_EQ(defaultStitchName("unheard"), "unheard");
    // The text is trimmed at both ends. CR LF, LF, CR and tab each become a single space, so
    // "a\r\nb" gives "a b".
    EXPECT_EQ(oneLineDescription("  a\r\nb\nc\rd\te  "), "a b c d e");
    EXPECT_EQ(oneLineDescription("\r\n"), "");
}

} // namespace
} // namespace tess
