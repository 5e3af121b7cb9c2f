// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/WrittenInstructions.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

// A knitting chart from the symbols of its rows, top row first, so the last
// row given is row 1.
Chart knittingChart(const std::vector<std::vector<std::string>>& rows) {
    Chart chart;
    chart.settings.gridKind = GridKind::Knitting;
    chart.paletteColors = startupDefaultColors();
    chart.paletteSymbols = defaultSymbols();
    chart.cells.allocate(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            chart.cells(static_cast<int>(r) + 1, static_cast<int>(c) + 1).symbol = rows[r][c];
    return chart;
}

// Legend entries by index in the symbol list: 0 nostitch, 1 circle, 5 dash,
// 6 make1, 12 cable3leftleft, 16.. symbol1...
using Descriptions = std::vector<std::pair<int, std::string>>;

TEST(WrittenInstructions, RowsReadLikeAKnitter) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        Descriptions descriptions;
        std::vector<std::string> flat;
        std::vector<std::string> round;
    };
    const std::string c3 = "cable3leftleft_cell";
    const std::vector<Case> cases = {
        {"empty rows are knit on the right side and purled on the wrong side",
         {{"", "", ""}, {"", "", ""}},
         {},
         {"Row 1 (RS): Knit 3. (3 stitches)", "Row 2 (WS): Purl 3. (3 stitches)"},
         {"Round 1: Knit 3. (3 stitches)", "Round 2: Knit 3. (3 stitches)"}},
        {"right-side rows read right to left, wrong-side rows left to right",
         {{"circle", "dash", "", ""}, {"dash", "", "", "circle"}},
         {},
         {"Row 1 (RS): YO 1, Knit 2, Purl 1. (4 stitches)", "Row 2 (WS): YO 1, Purl 3. (4 stitches)"},
         {"Round 1: YO 1, Knit 2, Purl 1. (4 stitches)", "Round 2: Knit 2, Purl 1, YO 1. (4 stitches)"}},
        {"a cable is one stitch of its whole width",
         {{"", c3 + "1", c3 + "2", c3 + "3", "dash", "dash", "", "", ""}},
         {{12, "Cable 6 Left"}},
         {"Row 1 (RS): Knit 3, Purl 2, Cable 6 Left, Knit 1. (9 stitches)"},
         {"Round 1: Knit 3, Purl 2, Cable 6 Left, Knit 1. (9 stitches)"}},
        {"cables cut at the right edge, side by side cables",
         {{"", "", c3 + "1", c3 + "2"},
          {"cable2rightleft_cell1", "cable2rightleft_cell2", "cable2rightleft_cell1",
           "cable2rightleft_cell2"}},
         {},
         {"Row 1 (RS): [Cable 2 Right] 2 times. (4 stitches)",
          "Row 2 (WS): Purl 2, Cable 3 Left. (4 stitches)"},
         {"Round 1: [Cable 2 Right] 2 times. (4 stitches)", "Round 2: Cable 3 Left, Knit 2. (4 stitches)"}},
        {"no stitch cells are left out, a row of them has no stitches",
         {{"nostitch", "nostitch"}, {"", "nostitch"}, {"nostitch", "dash"}},
         {},
         {"Row 1 (RS): Purl 1. (1 stitch)", "Row 2 (WS): Purl 1. (1 stitch)", "Row 3 (RS): (0 stitches)"},
         {"Round 1: Purl 1. (1 stitch)", "Round 2: Knit 1. (1 stitch)", "Round 3: (0 stitches)"}},
        {"text symbols and names ending in a number",
         {{"symbol1", "symbol1", "symbol2", "make1", "make1", "symbol3"}},
         {{16, "Bobble"}, {17, ""}, {6, ""}},
         {"Row 1 (RS): 3, [Make 1] 2 times, Symbol 2, Bobble 2. (6 stitches)"},
         {"Round 1: 3, [Make 1] 2 times, Symbol 2, Bobble 2. (6 stitches)"}},
        {"descriptions are flattened to one line, blank ones give default names",
         {{"knitoneback", "knitoneback", "circle", "caret"}},
         {{7, "Knit\r\nthrough\nback"}, {1, " "}, {4, "Centred\rdouble\tdecrease"}},
         {"Row 1 (RS): Centred double decrease 1, Yarn over 1, Knit through back 2. (4 stitches)"},
         {"Round 1: Centred double decrease 1, Yarn over 1, Knit through back 2. (4 stitches)"}},
        {"a stitch described like the plain stitch joins its run",
         {{"dash", "", ""}, {"dash", "", ""}},
         {},
         {"Row 1 (RS): Knit 2, Purl 1. (3 stitches)", "Row 2 (WS): Purl 3. (3 stitches)"},
         {"Round 1: Knit 2, Purl 1. (3 stitches)", "Round 2: Knit 2, Purl 1. (3 stitches)"}},
        {"a stray second cable part is a cable of its own",
         {{"cable2leftleft_cell2", "cable2leftleft_cell1", "cable2leftleft_cell2"}},
         {},
         {"Row 1 (RS): [Cable 2 Left] 2 times. (3 stitches)"},
         {"Round 1: [Cable 2 Left] 2 times. (3 stitches)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart = knittingChart(c.rows);
        for (const auto& [index, text] : c.descriptions)
            chart.paletteSymbols[static_cast<size_t>(index)].description = text;
        EXPECT_EQ(writtenInstructionLines(chart, false), c.flat);
        EXPECT_EQ(writtenInstructionLines(chart, true), c.round);
    }
}

TEST(WrittenInstructions, TextEndsEveryLineAndAnEmptyChartHasNone) {
    const Chart chart = knittingChart({{"dash"}, {""}});
    EXPECT_EQ(writtenInstructions(chart, false),
              "Row 1 (RS): Knit 1. (1 stitch)\nRow 2 (WS): Purl 1. (1 stitch)\n");
    Chart none;
    EXPECT_EQ(writtenInstructions(none, false), "");
}

} // namespace
} // namespace tess
