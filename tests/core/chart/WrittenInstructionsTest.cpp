// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chart/StitchTable.h"
#include "chart/WrittenInstructions.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

// A knitting chart from the symbols of its rows, top row first, so the last
// row given is row 1.
Chart knittingChart(const std::vector<std::vector<std::string>>& rows) {
    Chart chart;
    // A knitting grid with the startup palette and the default symbols, so the symbol names in the
    // cases resolve to library stitches.
    chart.settings.gridKind = GridKind::Knitting;
    chart.paletteColors = startupDefaultColors();
    chart.paletteSymbols = defaultSymbols();
    // The width is taken from the first row given, which rows.at(0) requires to exist.
    chart.cells.allocate(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()));
    // Sheet cells count from 1, so rows[r][c] goes to cell (r + 1, c + 1).
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            chart.cells(static_cast<int>(r) + 1, static_cast<int>(c) + 1).symbol = rows[r][c];
    return chart;
}

// Only the finished text of each row, so a test can compare all rows at once.
std::vector<std::string> lines(const Instructions& in) {
    std::vector<std::string> out;
    for (const InstructionRow& row : in.rows)
        out.push_back(row.line);
    return out;
}

// The key's meaning for an abbreviation, or a marker text that no real meaning equals, so a
// missing entry shows in the failure.
std::string keyMeaning(const Instructions& in, const std::string& abbr) {
    for (const KeyLine& k : in.key)
        if (k.abbr == abbr)
            return k.meaning;
    return "(not in the key)";
}

// Options writing the sheet flat; firstWs puts Row 1 on the wrong side.
InstructionOptions flat(bool firstWs = false) {
    InstructionOptions o;
    o.firstRowWrongSide = firstWs;
    // The whole sheet rather than the drawn area, so a chart of one blank cell is still written,
    // as the first case below needs.
    o.wholeSheet = true;
    return o;
}

// Every symbol on a right-side and on a wrong-side row: what the row shows,
// what programs read, and the stitches it takes and makes.
TEST(WrittenInstructions, EverySymbolOnBothSides) {
    // Cable cases list every cell of the cable, and those cells must still come out as one stitch
    // with a count of 1.
    struct Case {
        std::vector<std::string> cells;
        std::string rsText, rsId, wsText, wsId;
        int takes, makes;
    };
    const std::vector<Case> cases = {
        {{""}, "k", "k", "p", "p", 1, 1},
        {{"dash"}, "p", "p", "k", "k", 1, 1},
        {{"circle"}, "yo", "yo", "yo", "yo", 0, 1},
        {{"forwardslash"}, "k2tog", "k2tog", "p2tog", "p2tog", 2, 1},
        {{"backwardslash"}, "ssk", "ssk", "ssp", "ssp", 2, 1},
        {{"knitoneback"}, "k1 tbl", "k1tbl", "p1 tbl", "p1tbl", 1, 1},
        {{"make1"}, "m1", "m1", "m1p", "m1p", 0, 1},
        {{"caret"}, "cdd", "cdd", "cddp", "cddp", 3, 1},
        {{"cable2leftleft_cell1", "cable2leftleft_cell2"},
         "1/1 LC",
         "1/1 LC",
         "1/1 LC (WS)",
         "1/1 LC (WS)",
         2,
         2},
        {{"cable2rightright_cell1", "cable2rightright_cell2"},
         "1/1 RC",
         "1/1 RC",
         "1/1 RC (WS)",
         "1/1 RC (WS)",
         2,
         2},
        {{"cable2leftright_cell1", "cable2leftright_cell2"},
         "1/1 LPC",
         "1/1 LPC",
         "1/1 LPC (WS)",
         "1/1 LPC (WS)",
         2,
         2},
        {{"cable2rightleft_cell1", "cable2rightleft_cell2"},
         "1/1 RPC",
         "1/1 RPC",
         "1/1 RPC (WS)",
         "1/1 RPC (WS)",
         2,
         2},
        {{"cable3leftleft_cell1", "cable3leftleft_cell2", "cable3leftleft_cell3"},
         "2/1 LC",
         "2/1 LC",
         "2/1 LC (WS)",
         "2/1 LC (WS)",
         3,
         3},
        {{"cable3rightright_cell1", "cable3rightright_cell2", "cable3rightright_cell3"},
         "2/1 RC",
         "2/1 RC",
         "2/1 RC (WS)",
         "2/1 RC (WS)",
         3,
         3},
        {{"cable3leftright_cell1", "cable3leftright_cell2", "cable3leftright_cell3"},
         "2/1 LPC",
         "2/1 LPC",
         "2/1 LPC (WS)",
         "2/1 LPC (WS)",
         3,
         3},
        {{"cable3rightleft_cell1", "cable3rightleft_cell2", "cable3rightleft_cell3"},
         "2/1 RPC",
         "2/1 RPC",
         "2/1 RPC (WS)",
         "2/1 RPC (WS)",
         3,
         3},
        {{"symbol4"}, "\"Bobble\"", "\"Bobble\"", "\"Bobble\" as drawn", "\"Bobble\" as drawn", 1, 1},
        {{"symbol5"}, "\"symbol 5\"", "\"symbol 5\"", "\"symbol 5\" as drawn", "\"symbol 5\" as drawn", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.front());
        Chart chart = knittingChart({c.cells});
        // Symbol4 gets a description and symbol5 loses its own, so one numbered symbol is written
        // by its description and the other by its number.
        chart.paletteSymbols[19].description = "Bobble"; // symbol4
        chart.paletteSymbols[20].description = "";       // symbol5
        // Each case is written twice: with Row 1 on the right side, then on the wrong side.
        for (const bool ws : {false, true}) {
            const Instructions in = writeInstructions(chart, flat(ws));
            // ASSERT ends this pass before rows[0] is read if the row count is wrong.
            ASSERT_EQ(in.rows.size(), 1u);
            const InstructionRow& row = in.rows[0];
            EXPECT_EQ(row.side, ws ? RowSide::WS : RowSide::RS);
            ASSERT_EQ(row.stitches.size(), 1u);
            EXPECT_EQ(row.stitches[0].text, ws ? c.wsText : c.rsText);
            EXPECT_EQ(row.stitches[0].abbr, ws ? c.wsId : c.rsId);
            EXPECT_EQ(row.stitches[0].count, 1);
            EXPECT_EQ(row.stitchesIn, c.takes);
            EXPECT_EQ(row.stitchesOut, c.makes);
            // Google Test builds the failure message only when the check fails, so front() is read
            // only from a list that is not empty.
            EXPECT_TRUE(row.warnings.empty()) << row.warnings.front();
            // A numbered symbol on the wrong side is explained by its own line and the as-drawn line.
            const bool asDrawn = ws && c.wsText.ends_with(" as drawn");
            // Right-side rows, and numbered symbols on either side, are keyed under the right-side
            // text; a library stitch on a wrong-side row is keyed under its wrong-side text, such
            // as p2tog.
            EXPECT_NE(keyMeaning(in, asDrawn || !ws ? c.rsText : c.wsText), "(not in the key)");
            // The as-drawn line is in the key exactly when a numbered symbol sits on a wrong-side
            // row.
            EXPECT_EQ(keyMeaning(in, "as drawn") != "(not in the key)", asDrawn);
        }
    }
}

TEST(WrittenInstructions, NoStitchIsSkippedAndUnknownKeysAreFlagged) {
    const Instructions in = writeInstructions(
        knittingChart(
            {{"nostitch", "nostitch", "nostitch"}, {"dash", "nostitch", "dash"}, {"", "nostitch", ""}}),
        flat());
    // Row 1 is the bottom row given, blank, no-stitch, blank: k2 with the middle cell dropped. Row
    // 2 shows its dashes as knits on the wrong side. The all no-stitch top row takes 0 against the
    // 2 made below it.
    EXPECT_EQ(lines(in), (std::vector<std::string>{"Row 1 (RS): k2 (2 sts)", "Row 2 (WS): k2 (2 sts)",
                                                   "Row 3 (RS): no stitches [warning: takes 0 sts; the "
                                                   "row below made 2]"}))
        << "the no-stitch cell between two stitches is no stitch at all";
    // Unknown symbols are written in quotes, and each adds a warning in reading order from the
    // right. nostitchx is not taken for nostitch, and dash_cell2 is no part of the one-cell dash.
    const Instructions odd = writeInstructions(knittingChart({{"", "nostitchx", "dash_cell2"}}), flat());
    EXPECT_EQ(odd.rows.at(0).line, "Row 1 (RS): \"dash_cell2\", \"nostitchx\", k1 [warning: unknown "
                                   "symbol \"dash_cell2\"] [warning: unknown symbol \"nostitchx\"]")
        << "a row with a warning gives no count";
}

TEST(WrittenInstructions, RibFlatAndInTheRound) {
    const std::vector<std::string> rib = {"dash", "dash", "", "", "dash", "dash", "", "", "dash", "dash"};
    const Chart chart = knittingChart({rib, rib});
    InstructionOptions round;
    round.inTheRound = true;
    // Default options write the drawn area, here all ten columns because dashes sit in the first
    // and the last. Read from the right, the cells give p2, k2, p2, k2, p2.
    EXPECT_EQ(lines(writeInstructions(chart, {})),
              (std::vector<std::string>{"Row 1 (RS): *p2, k2; rep from * to last 2 sts, p2 (10 sts)",
                                        "Row 2 (WS): *k2, p2; rep from * to last 2 sts, k2 (10 sts)"}));
    // In the round every round is read from the right side, so round 2 reads like round 1 instead
    // of being turned over.
    EXPECT_EQ(lines(writeInstructions(chart, round)),
              (std::vector<std::string>{"Rnd 1: *p2, k2; rep from * to last 2 sts, p2 (10 sts)",
                                        "Rnd 2: *p2, k2; rep from * to last 2 sts, p2 (10 sts)"}));
    // The full text adds a heading on the drawn area, a cast-on count and a key of the
    // abbreviations the rows use, which here come out in alphabetical order regardless of case.
    EXPECT_EQ(writtenInstructions(chart),
              "Written from the drawn area: sheet rows 1–2 and columns 1–10; Row 1 is "
              "sheet row 1.\n"
              "\n"
              "Cast on 10 sts.\n"
              "Row 1 (RS): *p2, k2; rep from * to last 2 sts, p2 (10 sts)\n"
              "Row 2 (WS): *k2, p2; rep from * to last 2 sts, k2 (10 sts)\n"
              "\n"
              "Abbreviations\n"
              "k: knit\n"
              "p: purl\n"
              "rep: repeat\n"
              "RS: right side\n"
              "st(s): stitch(es)\n"
              "WS: wrong side\n");
}

TEST(WrittenInstructions, RepeatsAreWrittenOnce) {
    struct Case {
        std::vector<std::string> row; // as drawn, left to right; read right to left
        std::string line;
    };
    // Right-side rows are read right to left. The second row, from its right end, is dash, dash,
    // blank, dash, blank, dash, blank: p2, then k1, p1 twice and a last k1.
    const std::vector<Case> cases = {
        {{"", "dash", "", "dash"}, "Row 1 (RS): *p1, k1; rep from * to end (4 sts)"},
        {{"", "dash", "", "dash", "", "dash", "dash"},
         "Row 1 (RS): p2, *k1, p1; rep from * to last st, k1 (7 sts)"},
        {{"dash", "", "dash"}, "Row 1 (RS): p1, k1, p1 (3 sts)"},
        {{"forwardslash", "circle", "", "forwardslash", "circle", "", "dash"},
         "Row 1 (RS): p1, *k1, yo, k2tog; rep from * to end (7 sts)"},
        // Yarn overs without decreases: the rows say what they add.
        {{"", "circle", "", "circle", "dash"}, "Row 1 (RS): p1, *yo, k1; rep from * to end (2 sts inc'd)"},
        {{"circle", "", "dash", "", "dash"}, "Row 1 (RS): *p1, k1; rep from * to end, yo (1 st inc'd)"},
        {{"", "circle", "", "circle", ""}, "Row 1 (RS): *k1, yo; rep from * to last st, k1 (2 sts inc'd)"},
        {{"circle", "dash", "dash", "circle", "dash", "dash"},
         "Row 1 (RS): *p2, yo; rep from * to end (2 sts inc'd)"},
        {{"circle", "circle", "dash", "dash"}, "Row 1 (RS): p2, [yo] 2 times (2 sts inc'd)"},
    };
    // The three-cell row shows that a pair seen only once is written out. A run of yarn overs is
    // written [yo] 2 times. A yarn over after a repeat that reaches the last stitch still follows
    // it, since it takes none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A row ends with its stitch count when it takes and makes the same number, and with the
        // difference otherwise: blank, yo, blank, yo, dash takes 3 and makes 5, so 2 sts inc'd.
        const Instructions in = writeInstructions(knittingChart({c.row}), flat());
        ASSERT_EQ(in.rows.size(), 1u);
        EXPECT_EQ(in.rows[0].line, c.line);
    }
}

TEST(WrittenInstructions, EyeletOnAWrongSideRow) {
    const Chart chart =
        knittingChart({{"dash", "circle", "forwardslash", "", "dash"}, {"dash", "", "", "", "dash"}});
    const Instructions in = writeInstructions(chart, {});
    // Row 1 is the lower row. Row 2 is read left to right on the wrong side, where the forward
    // slash is worked as p2tog and the yarn over stays yo, so it takes 5 and makes 5.
    EXPECT_EQ(lines(in), (std::vector<std::string>{"Row 1 (RS): p1, k3, p1 (5 sts)",
                                                   "Row 2 (WS): k1, yo, p2tog, p1, k1 (5 sts)"}));
    // The wrong-side decrease is keyed together with the right-side stitch it shows as.
    EXPECT_EQ(keyMeaning(in, "p2tog"), "purl 2 sts together (on the right side: k2tog)");
    EXPECT_EQ(keyMeaning(in, "k2tog"), "(not in the key)") << "the key lists what the rows use";
}

TEST(WrittenInstructions, CableOnAWrongSideRow) {
    const Chart chart = knittingChart({{"dash", "cable3leftright_cell1", "cable3leftright_cell2", "dash"},
                                       {"dash", "cable2rightright_cell1", "cable2rightright_cell2", "dash"},
                                       {"dash", "", "", "dash"}});
    const Instructions in = writeInstructions(chart, {});
    // A row with the cut-short warning ends without a stitch count, as any row with a warning
    // does.
    EXPECT_EQ(lines(in), (std::vector<std::string>{"Row 1 (RS): p1, k2, p1 (4 sts)",
                                                   "Row 2 (WS): k1, 1/1 RC (WS), k1 (4 sts)",
                                                   "Row 3 (RS): p1, 2/1 LPC, p1 [warning: 2/1 LPC is cut "
                                                   "short: 2 of its 3 cells]"}))
        << "the wrong-side cable, and a three-stitch cable cut to two cells";
    EXPECT_EQ(keyMeaning(in, "1/1 RC (WS)"),
              "1/1 right cross from the wrong side: slip 1 st to cable needle and "
              "hold in back, p1, p1 from cable needle");
}

TEST(WrittenInstructions, CommaAndQuoteInALegendText) {
    Chart chart = knittingChart({{"dash", "symbol1", "symbol2", "dash"}, {"dash", "symbol1", "", "dash"}});
    // The first description loses its line break and its double quotes turn single, so both
    // symbols read Bobble, 'large' five; each is then given its number, (1) or (2), in the rows
    // and in the key.
    chart.paletteSymbols[16].description = "Bobble, \"large\"\r\nfive";
    chart.paletteSymbols[17].description = "Bobble, 'large' five";
    const Instructions in = writeInstructions(chart, {});
    EXPECT_EQ(lines(in),
              (std::vector<std::string>{"Row 1 (RS): p1, k1, \"Bobble, 'large' five\" (1), p1 (4 sts)",
                                        "Row 2 (WS): k1, \"Bobble, 'large' five\" (1) as drawn, "
                                        "\"Bobble, 'large' five\" (2) as drawn, k1 (4 sts)"}))
        << "two numbered symbols that read alike are told apart";
    // Row 2 is a wrong-side row holding numbered symbols, so the key gains the as-drawn line.
    EXPECT_EQ(keyMeaning(in, "as drawn"), std::string(kAsDrawnMeaning));
    EXPECT_EQ(keyMeaning(in, "\"Bobble, 'large' five\" (2)"),
              "numbered symbol 2: your own stitch, as the chart's legend says");
}

TEST(WrittenInstructions, TheDrawnAreaTheWholeSheetOrASelection) {
    // A 10 by 12 sheet of blank cells with a dash at (3, 5) and a coloured cell at (4, 7). The
    // drawn area is the box around them: rows 3 to 4, columns 5 to 7.
    Chart chart = knittingChart(std::vector<std::vector<std::string>>(10, std::vector<std::string>(12)));
    chart.cells(3, 5).symbol = "dash";
    chart.cells(4, 7).color = "255";
    InstructionOptions whole;
    whole.wholeSheet = true;
    // Row 1 is the lower row, sheet row 4, read from column 7 back to 5, so the coloured cell
    // comes first as k1 CC1. Row 2, sheet row 3 on the wrong side, reads the dash in column 5
    // first as k1.
    const Instructions drawn = writeInstructions(chart, {});
    ASSERT_EQ(drawn.rows.size(), 2u) << "a motif at the top left, nothing written below it";
    EXPECT_EQ(drawn.rows[0].sheetRow, 4);
    EXPECT_EQ(drawn.rows[0].line, "Row 1 (RS): k1 CC1, k2 MC (3 sts)");
    EXPECT_EQ(drawn.rows[1].line, "Row 2 (WS): with MC, k1, p2 (3 sts)");

    // The whole sheet writes all ten rows, the blank ones too.
    const Instructions all = writeInstructions(chart, whole);
    ASSERT_EQ(all.rows.size(), 10u);
    EXPECT_EQ(all.rows[0].line, "Row 1 (RS): with MC, k12 (12 sts)") << "a row in one colour names it once";

    InstructionOptions selection;
    // Rows 3 to 5 and columns 9 to 40, cut to the sheet's 12 columns, leave 3 rows of 4 cells,
    // with Row 1 at sheet row 5.
    selection.top = 5;
    selection.left = 9;
    selection.bottom = 3; // corners in any order, cut to the sheet
    selection.right = 40;
    const Instructions part = writeInstructions(chart, selection);
    ASSERT_EQ(part.rows.size(), 3u);
    EXPECT_EQ(part.rows[0].line, "Row 1 (RS): k4 (4 sts)") << "no colour in the selection: no colourwork";
    EXPECT_EQ(part.rows[0].sheetRow, 5);

    EXPECT_EQ(writtenInstructions(knittingChart({{"", ""}})), "") << "a blank sheet has nothing to write";
    InstructionOptions outside;
    // A selection wholly below the 10-row sheet writes no rows.
    outside.top = outside.bottom = 20;
    outside.left = outside.right = 1;
    EXPECT_TRUE(writeInstructions(chart, outside).rows.empty());
}

TEST(WrittenInstructions, StitchCountCheck) {
    // Two decreases drawn without no-stitch cells take more than the row below made;
    // the yarn overs of the row above make it up again.
    const Chart chart = knittingChart({{"", "circle", "", "", "circle", ""},
                                       {"", "forwardslash", "", "", "backwardslash", ""},
                                       {"", "", "", "", "", ""}});
    // Row 1, six blanks, makes 6. Row 2 takes 1 + 2 + 1 + 1 + 2 + 1 = 8 and makes 6. Row 3 takes
    // 4, since yarn overs take none, and makes 6.
    const Instructions in = writeInstructions(chart, flat());
    ASSERT_EQ(in.rows.size(), 3u);
    EXPECT_TRUE(in.rows[0].warnings.empty());
    EXPECT_EQ(in.rows[1].stitchesIn, 8);
    EXPECT_EQ(in.rows[1].stitchesOut, 6);
    EXPECT_EQ(in.rows[1].warnings, (std::vector<std::string>{"takes 8 sts; the row below made 6"}));
    EXPECT_EQ(in.rows[1].line, "Row 2 (WS): p1, p2tog, p2, ssp, p1 [warning: takes 8 sts; the row below "
                               "made 6]");
    EXPECT_EQ(in.rows[2].warnings, (std::vector<std::string>{"takes 4 sts; the row below made 6"}));

    // Drawn with no-stitch cells, the same shaping adds up.
    const Chart sound =
        knittingChart({{"", "circle", "", "", "", "", "circle", ""},
                       {"", "forwardslash", "nostitch", "", "", "nostitch", "backwardslash", ""},
                       {"", "", "", "", "", "", "", ""}});
    // With the no-stitch cells, Row 1 makes 8, Row 2 takes 8 and makes 6, and Row 3 takes 6 and
    // makes 8, so each row takes what the row below made.
    for (const InstructionRow& row : writeInstructions(sound, flat()).rows)
        EXPECT_TRUE(row.warnings.empty()) << row.line;
}

TEST(WrittenInstructions, ColourworkRuns) {
    Chart chart = knittingChart({{"", "", "", "", ""}, {"", "", "", "dash", ""}});
    // Colours are stored as decimal numbers; 255 and 16777215 come out as #FF0000 and #FFFFFF in
    // the full text below.
    const std::string red = "255", white = "16777215";
    for (int c = 1; c <= 5; ++c)
        chart.cells(1, c).color = chart.cells(2, c).color = red;
    chart.cells(2, 1).color = white;
    chart.cells(1, 2).color = chart.cells(1, 3).color = white;
    chart.cells(2, 2).color = "8421504";
    const Instructions in = writeInstructions(chart, {});
    // Red covers 6 of the 10 cells, white 3 and grey 1, so red is MC, white CC1 and grey CC2.
    ASSERT_EQ(in.colours.size(), 3u);
    EXPECT_EQ(in.colours[0].name, "MC");
    EXPECT_EQ(in.colours[0].value, red);
    EXPECT_EQ(in.colours[0].cells, 6);
    EXPECT_EQ(in.colours[1].name, "CC1");
    EXPECT_EQ(in.colours[1].value, white);
    EXPECT_EQ(in.colours[2].name, "CC2");
    EXPECT_EQ(in.colours[2].hex, "#808080");
    // Row 1, sheet row 2, reads from column 5 back to 1: three red stitches, the dash among them
    // as p1, then grey, then white. On Row 2 the two white cells are joined into p2 CC1.
    EXPECT_EQ(lines(in), (std::vector<std::string>{"Row 1 (RS): k1 MC, p1 MC, k1 MC, k1 CC2, k1 CC1 (5 sts)",
                                                   "Row 2 (WS): p1 MC, p2 CC1, p2 MC (5 sts)"}));
    // Now sheet row 2 is all red with dashes in columns 1, 3 and 5, so its one colour is named
    // once in front and the repeat can form.
    chart.cells(2, 2).color = chart.cells(2, 1).color = red;
    chart.cells(2, 1).symbol = chart.cells(2, 3).symbol = chart.cells(2, 5).symbol = "dash";
    chart.cells(2, 4).symbol = "";
    EXPECT_EQ(writeInstructions(chart, {}).rows[0].line,
              "Row 1 (RS): with MC, *p1, k1; rep from * to last st, p1 (5 sts)");
    const std::string text = writtenInstructions(chart);
    // The colour list of the full text gives each colour's description followed by its hex value.
    EXPECT_NE(text.find("\nMC: " + in.colours[0].description + " (#FF0000)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCC1: " + in.colours[1].description + " (#FFFFFF)\n"), std::string::npos) << text;
}

TEST(WrittenInstructions, FirstRowOnTheWrongSide) {
    const Chart chart =
        knittingChart({{"dash", "", "circle", "forwardslash"}, {"dash", "", "", "forwardslash"}});
    InstructionOptions o;
    o.firstRowWrongSide = true;
    // Read left to right on the wrong side, Row 1 is dash as k1, two blanks as p2 and the slash as
    // p2tog, taking 5 and making 4. Row 2 takes 4 and makes 4.
    EXPECT_EQ(lines(writeInstructions(chart, o)),
              (std::vector<std::string>{"Row 1 (WS): k1, p2, p2tog (1 st dec'd)",
                                        "Row 2 (RS): k2tog, yo, k1, p1 (4 sts)"}));
    o.inTheRound = true;
    EXPECT_EQ(writeInstructions(chart, o).rows[0].line, "Rnd 1: k2tog, k2, p1 (1 st dec'd)")
        << "in the round every row is read from the right side";
}

TEST(WrittenInstructions, Json) {
    // Column 1 is red in both rows, so the other 6 uncoloured cells make MC and the red cells
    // become CC1.
    Chart chart = knittingChart({{"dash", "", "circle", "symbol1"}, {"", "", "", ""}});
    // A backslash and double quotes in the description show how both are escaped in the JSON.
    chart.paletteSymbols[16].description = "Bead \\ \"x\"";
    chart.cells(1, 1).color = chart.cells(2, 1).color = "255";
    std::ostringstream out;
    // Groups hold the row label apart from the text. Special lists the key entries for the
    // numbered symbol and the as-drawn line. The uncoloured MC has an empty colour and hex. Row 2
    // takes 3 and makes 4, which gives its warning.
    writeInstructionsJson(writeInstructions(chart, {}), out);
    EXPECT_EQ(
        out.str(),
        "{\n"
        "  \"rows\": [\n"
        "    {\"row\": 1, \"side\": \"RS\", \"stitches\": [{\"abbr\": \"k\", \"count\": 3, \"colour\": "
        "\"MC\"}, "
        "{\"abbr\": \"k\", \"count\": 1, \"colour\": \"CC1\"}], \"stitchesIn\": 4, \"stitchesOut\": 4, "
        "\"warnings\": []},\n"
        "    {\"row\": 2, \"side\": \"WS\", \"stitches\": [{\"abbr\": \"k\", \"count\": 1, \"colour\": "
        "\"CC1\"}, "
        "{\"abbr\": \"p\", \"count\": 1, \"colour\": \"MC\"}, {\"abbr\": \"yo\", \"count\": 1, \"colour\": "
        "\"MC\"}, {\"abbr\": \"\\\"Bead \\\\ 'x'\\\" as drawn\", \"count\": 1, \"colour\": \"MC\"}], "
        "\"stitchesIn\": 3, \"stitchesOut\": 4, \"warnings\": [\"takes 3 sts; the row below made 4\"]}\n"
        "  ],\n"
        "  \"groups\": [\n"
        "    {\"label\": \"Row 1 (RS)\", \"rows\": [1], \"text\": \"k3 MC, k1 CC1 (4 sts)\"},\n"
        "    {\"label\": \"Row 2 (WS)\", \"rows\": [2], \"text\": \"k1 CC1, p1 MC, yo MC, \\\"Bead \\\\ "
        "'x'\\\" "
        "as drawn MC [warning: takes 3 sts; the row below made 4]\"}\n"
        "  ],\n"
        "  \"repeats\": [],\n"
        "  \"key\": [\n"
        "    {\"abbr\": \"k\", \"meaning\": \"knit\"},\n"
        "    {\"abbr\": \"p\", \"meaning\": \"purl\"},\n"
        "    {\"abbr\": \"yo\", \"meaning\": \"yarn over (1 st made)\"},\n"
        "    {\"abbr\": \"\\\"Bead \\\\ 'x'\\\"\", \"meaning\": \"numbered symbol 1: your own stitch, as the "
        "chart's legend says\"},\n"
        "    {\"abbr\": \"as drawn\", \"meaning\": \"" +
            std::string(kAsDrawnMeaning) +
            "\"}\n"
            "  ],\n"
            "  \"special\": [\n"
            "    {\"abbr\": \"\\\"Bead \\\\ 'x'\\\"\", \"meaning\": \"numbered symbol 1: your own stitch, as "
            "the "
            "chart's legend says\"},\n"
            "    {\"abbr\": \"as drawn\", \"meaning\": \"" +
            std::string(kAsDrawnMeaning) +
            "\"}\n"
            "  ],\n"
            "  \"colours\": [\n"
            "    {\"name\": \"MC\", \"colour\": \"\", \"hex\": \"\", \"description\": \"background\", "
            "\"cells\": 6},\n"
            "    {\"name\": \"CC1\", \"colour\": \"255\", \"hex\": \"#FF0000\", \"description\": \"" +
            writeInstructions(chart, {}).colours[1].description +
            "\", \"cells\": 2}\n"
            "  ]\n"
            "}\n");
    // A chart of one blank cell has no drawn area, so every list is written empty.
    std::ostringstream empty;
    writeInstructionsJson(writeInstructions(knittingChart({{""}}), {}), empty);
    EXPECT_EQ(empty.str(), "{\n  \"rows\": [],\n  \"groups\": [],\n  \"repeats\": [],\n  \"key\": [],\n  "
                           "\"special\": [],\n  \"colours\": []\n}\n");
}

} // namespace
} // namespace tess
