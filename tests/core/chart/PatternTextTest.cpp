// SPDX-License-Identifier: GPL-3.0-or-later
// The written pattern of a document and of a sheet: which cells are written,
// how rows are numbered and grouped, repeat boxes, the cast-on, the join in
// the round, the special stitches, the abbreviations and the colors.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/StitchTable.h"
#include "chart/WrittenInstructions.h"
#include "legend/DefaultLegend.h"

namespace tess {
namespace {

// The symbols of a drawing: one character a cell. A capital letter stands for
// a stitch across cells, repeated over its cells.
const std::map<char, std::string> kKeys = {
    {'.', ""},
    {'-', "dash"},
    {'o', "circle"},
    {'/', "forwardslash"},
    {'\\', "backwardslash"},
    {'^', "sk2p"},
    {'x', "nostitch"},
    {'b', "bobble"},
    {'L', "cross2over2left"},
    {'R', "cross2over2right"},
    {'T', "twistright"},
    {'C', "cable3leftleft"},
};

// A knitting chart from its rows, top row first, so the last row given is row 1.
Chart drawn(ChartFormat format, const std::vector<std::string>& rows) {
    // Gauge comes from the indices set below unless a test sets the document's own stitches and
    // rows per inch: 5 and 7 per inch give the "20 sts and 28 rows = 4\"" the expected texts show.
    Chart chart;
    chart.format = format;
    chart.settings.gridKind = GridKind::Knitting;
    chart.settings.stitchesIndex = 2; // 5 stitches per inch
    chart.settings.rowsIndex = 4;     // 7 rows per inch
    chart.paletteColors = startupDefaultColors();
    chart.paletteSymbols = defaultSymbols();
    // The width is taken from the first row, so every row is expected to be as long; rows.at(0)
    // throws on an empty drawing.
    const int r = static_cast<int>(rows.size()), c = static_cast<int>(rows.at(0).size());
    chart.document.rows = r;
    chart.document.cols = c;
    // The grid must be allocated before any cell is written; cells are addressed from 1, row 1
    // being the top row given, so chart row number is r + 1 − cell row (for example, cell row 3 of
    // 10 is chart row 8).
    chart.cells.allocate(r, c);
    for (int i = 0; i < r; ++i) {
        int part = 0;
        for (int j = 0; j < c; ++j) {
            const char ch = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
            // at() throws on a character missing from kKeys, so a drawing can use only the listed
            // symbols.
            std::string key = kKeys.at(ch);
            if (ch >= 'A' && ch <= 'Z') {
                // A run of one capital letter counts up its cells, so "RRRR" gives
                // cross2over2right_cell1 to _cell4; two like stitches side by side would be
                // numbered as one run, which is why the cable cases keep copies apart with other
                // symbols.
                part = j > 0 && rows[static_cast<size_t>(i)][static_cast<size_t>(j) - 1] == ch ? part + 1 : 1;
                key += "_cell" + std::to_string(part);
            }
            // Cell coordinates are 1-based, hence the + 1 on both indices.
            chart.cells(i + 1, j + 1).symbol = key;
        }
    }
    return chart;
}

Chart document(const std::vector<std::string>& rows) {
    return drawn(ChartFormat::Document, rows);
}

Chart sheet(const std::vector<std::string>& rows) {
    return drawn(ChartFormat::Sheet, rows);
}

// Rows are left 0, which the repeat-box code takes as every row of the chart (see repeatBoxCells
// in the other test), and times 0 since a column box has no count.
RepeatBox columns(int first, int last) {
    RepeatBox b;
    b.firstCol = first;
    b.lastCol = last;
    return b;
}

// Columns are left 0, meaning the full width; times counts every working including the first, and
// 0 is written as "for patt".
RepeatBox rowsBox(int first, int last, int times) {
    RepeatBox b;
    b.firstRow = first;
    b.lastRow = last;
    b.times = times;
    return b;
}

// Joins each group's label and text with ": ", the same form a row's line takes, so expectations
// read like the written pattern.
std::vector<std::string> groupLines(const Instructions& in) {
    std::vector<std::string> out;
    for (const RowGroup& g : in.groups)
        out.push_back(g.label + ": " + g.text);
    return out;
}

// The text's lines between the cast-on (included) and the first blank line
// after it.
std::vector<std::string> body(const std::string& text) {
    // Gives an empty list when no line starts the body.
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    bool on = false;
    while (std::getline(in, line)) {
        // rfind with position 0 is a starts-with test; "Begin on" opens a body whose first written
        // row is not Row 1.
        if (line.rfind("Cast on", 0) == 0 || line.rfind("Begin on", 0) == 0)
            on = true;
        else if (on && line.empty())
            break;
        // Checked after the switch so the opening line itself is kept, while the blank line that
        // ends the body is not.
        if (on)
            out.push_back(line);
    }
    return out;
}

// A 2x2 rib with a knit stitch at each edge, 22 stitches and 8 rows, its
// repeat boxed.
Chart ribWithEdges() {
    // 22 columns with the box over cells 2–5 ("..--") give the "multiple of 4 sts plus 2" cast-on:
    // 5 × 4 + 2 = 22.
    Chart chart = document(std::vector<std::string>(8, "...--..--..--..--..--."));
    chart.document.repeats.push_back(columns(2, 5));
    return chart;
}

// A lace panel: two copies of a 6-stitch repeat between knit edge stitches,
// its four rows boxed and worked three times.
Chart lacePanel() {
    // Each row is 14 cells: 2 + 11 + 1 and 1 + 12 + 1; the last string is chart row 1.
    Chart chart = document({
        "..............",
        ".." + std::string("o^o...o^o..") + ".",
        "..............",
        "." + std::string("o/.\\o.o/.\\o.") + ".",
    });
    // Cell rows 1–4 are all four rows, so the whole panel repeats; times 3 is written "2 times
    // more".
    RepeatBox box = rowsBox(1, 4, 3);
    box.firstCol = 2;
    box.lastCol = 7;
    chart.document.repeats.push_back(box);
    return chart;
}

// Two 2/2 cables between purl columns, crossed on row 5 of 8, the rows
// repeated for the pattern.
Chart cablePanel() {
    // rows[3] is the fourth from the top of 8, so chart row 8 − 3 = 5, an odd and so right-side
    // row.
    std::vector<std::string> rows(8, "--....--....--");
    rows[3] = "--RRRR--LLLL--";
    Chart chart = document(rows);
    // Times 0 makes the closing line "Rep Rows 1–8 for patt".
    chart.document.repeats.push_back(rowsBox(1, 8, 0));
    return chart;
}

// A red diamond on a blank ground, three times around 24 stitches.
Chart motifInTheRound() {
    const std::vector<std::string> motif = {"........", "...x....", "..xxx...", ".xx.xx..",
                                            "..xxx...", "...x....", "........"};
    // The 8-wide motif is tiled with c % 8, three copies across 24 stitches.
    Chart chart = document(std::vector<std::string>(7, std::string(24, '.')));
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 24; ++c)
            if (motif[static_cast<size_t>(r)][static_cast<size_t>(c % 8)] == 'x')
                chart.cells(r + 1, c + 1).color = "255";
    // Only this palette entry is named, so the colour list shows "Red" for CC1 while the
    // uncoloured ground is MC, "background".
    chart.paletteColors[1].description = "Red";
    chart.document.inTheRound = true;
    // The box is the last of the three copies, giving "multiple of 8 sts".
    chart.document.repeats.push_back(columns(17, 24));
    return chart;
}

// The seven odd rows read alike and are grouped as "Rows 1–7 (RS)"; the even rows become one "All
// WS rows" line, each WS row giving the knit columns as purls.
TEST(PatternText, RibWithKnitEdges) {
    EXPECT_EQ(writtenInstructions(ribWithEdges()),
              "Written from the whole chart: rows 1–8 and columns 1–22.\n"
              "Gauge: 20 sts and 28 rows = 4\" (10 cm).\n"
              "\n"
              "Cast on 22 sts (multiple of 4 sts plus 2).\n"
              "Rows 1–7 (RS): k1, *p2, k2; rep from * to last st, k1 (22 sts)\n"
              "All WS rows: p1, *p2, k2; rep from * to last st, p1 (22 sts)\n"
              "\n"
              "Abbreviations\n"
              "k: knit\n"
              "p: purl\n"
              "rep: repeat\n"
              "RS: right side\n"
              "st(s): stitch(es)\n"
              "WS: wrong side\n");
}

// The two plain rows are not next to each other yet share one "All WS rows" line; the RS rows
// differ and stay separate.
TEST(PatternText, LacePanelWithARepeatBox) {
    EXPECT_EQ(writtenInstructions(lacePanel()),
              "Written from the whole chart: rows 1–4 and columns 1–14.\n"
              "Gauge: 20 sts and 28 rows = 4\" (10 cm).\n"
              "\n"
              "Cast on 14 sts (multiple of 6 sts plus 2).\n"
              "Row 1 (RS): k1, *k1, yo, ssk, k1, k2tog, yo; rep from * to last st, k1 (14 sts)\n"
              "All WS rows: p14 (14 sts)\n"
              "Row 3 (RS): k1, *k2, yo, sk2p, yo, k1; rep from * to last st, k1 (14 sts)\n"
              "Rep Rows 1–4 2 times more\n"
              "\n"
              "Special stitches\n"
              "sk2p: slip 1, knit 2 together, pass over: slip 1 st knitwise, k2tog, pass the slipped st over "
              "(2 sts decreased, leaning left)\n"
              "\n"
              "Abbreviations\n"
              "k: knit\n"
              "k2tog: knit 2 sts together (right-leaning decrease)\n"
              "p: purl\n"
              "rep: repeat\n"
              "RS: right side\n"
              "ssk: slip, slip, knit: slip 2 sts one at a time knitwise, knit them together through the back "
              "loops (left-leaning decrease)\n"
              "st(s): stitch(es)\n"
              "WS: wrong side\n"
              "yo: yarn over (1 st made)\n");
}

// No column box is drawn, so the cast-on gives no multiple; Row 5 breaks the run, so Rows 1–3 and
// Row 7 are written apart though they read alike.
TEST(PatternText, CablePanelCrossedOnARightSideRow) {
    EXPECT_EQ(
        writtenInstructions(cablePanel()),
        "Written from the whole chart: rows 1–8 and columns 1–14.\n"
        "Gauge: 20 sts and 28 rows = 4\" (10 cm).\n"
        "\n"
        "Cast on 14 sts.\n"
        "Rows 1–3 (RS): *p2, k4; rep from * to last 2 sts, p2 (14 sts)\n"
        "All WS rows: *k2, p4; rep from * to last 2 sts, k2 (14 sts)\n"
        "Row 5 (RS): p2, 2/2 LC, p2, 2/2 RC, p2 (14 sts)\n"
        "Row 7 (RS): *p2, k4; rep from * to last 2 sts, p2 (14 sts)\n"
        "Rep Rows 1–8 for patt\n"
        "\n"
        "Special stitches\n"
        "2/2 LC: 2/2 left cross: slip 2 sts to cable needle and hold in front, k2, k2 from cable needle\n"
        "2/2 RC: 2/2 right cross: slip 2 sts to cable needle and hold in back, k2, k2 from cable needle\n"
        "\n"
        "Abbreviations\n"
        "cn: cable needle\n"
        "k: knit\n"
        "p: purl\n"
        "patt: pattern\n"
        "rep: repeat\n"
        "RS: right side\n"
        "st(s): stitch(es)\n"
        "WS: wrong side\n");
}

// In the round the gauge counts rounds, rows carry no side, a join line follows the cast-on, and
// single-colour rounds read "with MC, k24".
TEST(PatternText, TwoColorMotifInTheRound) {
    EXPECT_EQ(writtenInstructions(motifInTheRound()),
              "Written from the whole chart: rows 1–7 and columns 1–24.\n"
              "Gauge: 20 sts and 28 rnds = 4\" (10 cm).\n"
              "\n"
              "Cast on 24 sts (multiple of 8 sts).\n"
              "Join to work in the round, being careful not to twist; pm for beg of rnd.\n"
              "Rnd 1: with MC, k24 (24 sts)\n"
              "Rnd 2: *k4 MC, k1 CC1, k3 MC; rep from * to end (24 sts)\n"
              "Rnd 3: *k3 MC, k3 CC1, k2 MC; rep from * to end (24 sts)\n"
              "Rnd 4: *k2 MC, k2 CC1, k1 MC, k2 CC1, k1 MC; rep from * to end (24 sts)\n"
              "Rnd 5: *k3 MC, k3 CC1, k2 MC; rep from * to end (24 sts)\n"
              "Rnd 6: *k4 MC, k1 CC1, k3 MC; rep from * to end (24 sts)\n"
              "Rnd 7: with MC, k24 (24 sts)\n"
              "\n"
              "Abbreviations\n"
              "beg: beginning\n"
              "CC: contrast color\n"
              "k: knit\n"
              "MC: main color\n"
              "pm: place marker\n"
              "rep: repeat\n"
              "rnd(s): round(s)\n"
              "st(s): stitch(es)\n"
              "\n"
              "Colors\n"
              "MC: background\n"
              "CC1: Red (#FF0000)\n");
}

// Every stitch of the library, alone on a row of a document, is written in its
// right-side form on a right-side row and its wrong-side form on a wrong-side
// row, taking and making what the table says, across all its cells.
TEST(PatternText, EveryLibraryStitchOnBothSides) {
    // Entries with no stitch or with no key are skipped since they cannot be drawn on a row.
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        if (e->kind == StitchKind::NoStitch || e->key.empty())
            continue;
        SCOPED_TRACE(std::string(e->key));
        // The row is as wide as the stitch, so the only stitch on it is the one under test.
        Chart chart = document({std::string(static_cast<size_t>(e->cells), '.')});
        for (int k = 1; k <= e->cells; ++k)
            chart.cells(1, k).symbol =
                e->cells > 1 ? std::string(e->key) + "_cell" + std::to_string(k) : std::string(e->key);
        for (const bool ws : {false, true}) {
            InstructionOptions o;
            // With one row, firstRowWrongSide alone decides its side, so one chart covers both
            // forms.
            o.firstRowWrongSide = ws;
            const Instructions in = writeInstructions(chart, o);
            ASSERT_EQ(in.rows.size(), 1u);
            const InstructionRow& row = in.rows[0];
            // A stitch across several cells must still be written as one entry.
            ASSERT_EQ(row.stitches.size(), 1u);
            EXPECT_EQ(row.stitches[0].text, ws ? e->ws.text : e->rs.text);
            // Row counts come from the table's takes and makes, not from the number of cells.
            EXPECT_EQ(row.stitchesIn, e->takes);
            EXPECT_EQ(row.stitchesOut, e->makes);
            EXPECT_TRUE(row.warnings.empty());
            // Explained once, in its section.
            const std::vector<KeyLine>& section = e->special ? in.special : in.abbreviations;
            EXPECT_NE(
                std::find_if(section.begin(), section.end(),
                             [&](const KeyLine& k) { return k.abbr == (ws ? e->ws.text : e->rs.text); }),
                section.end());
        }
    }
}

// The charts that misled knitters: on a sheet the drawn area is written and
// the first line says what was left out; a document is written whole, its
// background as the background stitch.
TEST(PatternText, PlainEdgesAreWrittenOrSaidToBeLeftOut) {
    // A 22-stitch rib with knit edge columns, drawn on a sheet with blank
    // rows and columns around it.
    std::vector<std::string> rows(12, std::string(30, '.'));
    // Cell rows 4–9 hold the rib; replace at offset 4 puts it in cell columns 5–26 of 30, leaving
    // four blank columns on each side.
    for (int r = 3; r <= 8; ++r)
        rows[static_cast<size_t>(r)].replace(4, 22, "...--..--..--..--..--.");
    const Chart onSheet = sheet(rows);
    // Default options write only the drawn area on a sheet.
    const Instructions drawnArea = writeInstructions(onSheet, {});
    ASSERT_FALSE(drawnArea.lines.empty());
    // Sheet columns count from the right, 31 − cell column: the drawn cells 8–25 become columns
    // 6–23. Left out are 7 columns on the left (4 + 3 blank rib stitches) and 5 on the right (4 +
    // 1).
    EXPECT_EQ(drawnArea.lines[0].text,
              "Written from the drawn area: sheet rows 4–9 and columns 6–23; Row 1 is sheet row 4. "
              "Left out: 3 blank rows below it and 3 above it, 5 blank columns on its right and 7 on its "
              "left.");
    // 22 − 3 − 1 = 18, since the rib's blank edge columns lie outside the drawn area.
    EXPECT_EQ(drawnArea.rows.front().stitchesIn, 18) << "the edges are blank, so outside the drawn area";

    InstructionOptions whole;
    whole.wholeSheet = true;
    // wholeSheet writes every row, blank ones too, and counts rows from the sheet's bottom.
    const Instructions all = writeInstructions(onSheet, whole);
    EXPECT_EQ(all.lines[0].text,
              "Written from the whole sheet: rows 1–12 and columns 1–30; Row 1 is sheet row 1.");
    EXPECT_EQ(all.rows.size(), 12u);

    InstructionOptions area;
    // Chart columns 5–26 and rows 4–9 map to cells 31 − 26 = 5 to 31 − 5 = 26 and rows 4 to 9,
    // since both ranges are symmetric about the middle of the 30 columns and 12 rows.
    ASSERT_TRUE(areaFromChartNumbers(onSheet, 5, 26, 4, 9, area));
    EXPECT_EQ((std::vector<int>{area.top, area.left, area.bottom, area.right}),
              (std::vector<int>{4, 5, 9, 26}));
    const Instructions part = writeInstructions(onSheet, area);
    EXPECT_EQ(part.lines[0].text,
              "Written from the selection: sheet rows 4–9 and columns 5–26; Row 1 is sheet row 4.");
    EXPECT_EQ(body(instructionsText(part)).at(0), "Cast on 22 sts.");
    // The selection holds the rib's own blank edge columns, so all 22 stitches are written.
    EXPECT_EQ(part.rows.front().line, "Row 1 (RS): k1, *p2, k2; rep from * to last 5 sts, p2, k3 (22 sts)");
    // Columns 31–40 lie past a 30-column sheet, so the call fails.
    EXPECT_FALSE(areaFromChartNumbers(onSheet, 31, 40, 1, 2, area)) << "columns past the sheet";

    // In a document every cell is written, its last plain row too.
    const Chart lace = lacePanel();
    const Instructions written = writeInstructions(lace, defaultInstructionOptions(lace));
    EXPECT_EQ(written.rows.size(), 4u);
    // The blank top row is still written, as row 4.
    EXPECT_EQ(written.rows.back().number, 4);
    EXPECT_EQ(written.rows.front().stitchesIn, 14) << "the edge stitches are written";

    // A motif on a blank ground: the ground is the main color, the background.
    Chart motif = motifInTheRound();
    // Rounds are turned off so the colour list is checked on flat rows.
    motif.document.inTheRound = false;
    const Instructions colors = writeInstructions(motif, defaultInstructionOptions(motif));
    ASSERT_EQ(colors.colours.size(), 2u);
    EXPECT_EQ(colors.colours[0].name, "MC");
    EXPECT_EQ(colors.colours[0].description, "background");
    // The CC entry keeps the cell's colour string as its value.
    EXPECT_EQ(colors.colours[1].value, "255");
}

// A document's rows carry the chart's own numbers, whatever part is written;
// a sheet's count from its area and say which sheet row is Row 1.
TEST(PatternText, RowNumbersFollowTheChart) {
    Chart chart = document(std::vector<std::string>(10, "..--.."));
    InstructionOptions selection;
    selection.top = 3; // chart rows 8..5
    selection.bottom = 6;
    selection.left = 1;
    selection.right = 6;
    // Cell rows 3–6 of 10 are chart rows 11 − 6 = 5 to 11 − 3 = 8.
    const Instructions part = writeInstructions(chart, selection);
    ASSERT_EQ(part.rows.size(), 4u);
    // The first written row is the lowest of the selection, and it keeps its chart number.
    EXPECT_EQ(part.rows[0].number, 5);
    EXPECT_EQ(part.rows[0].side, RowSide::RS) << "odd chart rows are right-side rows";
    EXPECT_EQ(part.rows[1].side, RowSide::WS);
    EXPECT_EQ(part.lines[0].text, "Written from the selection: chart rows 5–8 and columns 1–6.");
    // A part that does not start on Row 1 begins with "Begin on" rather than a cast-on.
    EXPECT_EQ(body(instructionsText(part)).at(0), "Begin on Row 5 (RS) with 6 sts.");

    // The same drawing on a sheet, two rows above its bottom: Row 1 is sheet row 3.
    std::vector<std::string> rows(6, std::string(6, '.'));
    // Cell rows 2–4 are drawn; the lowest, cell row 4, is sheet row 7 − 4 = 3 counted from the
    // bottom.
    rows[1] = rows[2] = rows[3] = "..--..";
    const Instructions onSheet = writeInstructions(sheet(rows), {});
    ASSERT_EQ(onSheet.rows.size(), 3u);
    EXPECT_EQ(onSheet.rows[0].number, 1);
    // sheetRow holds the cell row counted from the top, 4, while the first line counts sheet rows
    // from the bottom, 3.
    EXPECT_EQ(onSheet.rows[0].sheetRow, 4);
    EXPECT_NE(onSheet.lines[0].text.find("Row 1 is sheet row 3."), std::string::npos)
        << onSheet.lines[0].text;
    // On a sheet rows are renumbered from 1, so the second written row is WS whatever its sheet
    // row.
    EXPECT_EQ(onSheet.rows[1].side, RowSide::WS) << "sides follow the rows as written";
}

TEST(PatternText, RowsThatReadAlikeAreGrouped) {
    struct Case {
        const char* what;
        std::vector<std::string> rows; // top first
        bool round;
        std::vector<std::string> groups;
    };
    // Rows are given top first, so the last string of each case is Row 1.
    const std::vector<Case> cases = {
        {"garter: every row alike",
         {"------", "......", "------", "......", "------", "......"},
         false,
         {"Rows 1–6: k6 (6 sts)"}},
        {"the wrong-side rows alike, the right-side ones not",
         {"......", "..o/..", "......", ".o/...", "......", "o/...."},
         false,
         {"Row 1 (RS): k4, k2tog, yo (6 sts)", "All WS rows: p6 (6 sts)",
          "Row 3 (RS): k3, k2tog, yo, k1 (6 sts)", "Row 5 (RS): k2, k2tog, yo, k2 (6 sts)"}},
        {"rows of one side alike between others",
         {"-.....", "-.....", "......", ".o/...", "......", ".o/...", "......", ".o/..."},
         false,
         {"Rows 1–5 (RS): k3, k2tog, yo, k1 (6 sts)", "Rows 2–6 (WS): p6 (6 sts)",
          "Row 7 (RS): k5, p1 (6 sts)", "Row 8 (WS): k1, p5 (6 sts)"}},
        {"rounds in a run",
         {"-.....", "......", "......", "......", "-....."},
         true,
         {"Rnd 1: k5, p1 (6 sts)", "Rnds 2–4: k6 (6 sts)", "Rnd 5: k5, p1 (6 sts)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstructionOptions o;
        // The option, not the chart, decides rounds here; rounds carry no side, so only runs of
        // consecutive rounds are grouped.
        o.inTheRound = c.round;
        EXPECT_EQ(groupLines(writeInstructions(document(c.rows), o)), c.groups);
    }
    // A row with a warning is never folded into others, however alike.
    const Instructions warned = writeInstructions(document({"..//..", "......", "..//..", "......"}), {});
    const std::string bad = ": p2, [p2tog] 2 times, p2 [warning: takes 8 sts; the row below made 6]";
    EXPECT_EQ(groupLines(warned), (std::vector<std::string>{"Rows 1–3 (RS): k6 (6 sts)", "Row 2 (WS)" + bad,
                                                            "Row 4 (WS)" + bad}));
    EXPECT_TRUE(warned.groups[1].warning);
    EXPECT_TRUE(warned.groups[2].warning);
    EXPECT_FALSE(warned.groups[0].warning);
}

TEST(PatternText, GroupsStayInsideTheirRepeatBox) {
    // Garter: every row reads "k6".
    Chart chart = document({"------", "......", "------", "......", "------", "......"});
    // Cell rows 3–6 of 6 are chart rows 1–4.
    chart.document.repeats.push_back(rowsBox(3, 6, 2)); // chart rows 1..4
    const Instructions in = writeInstructions(chart, {});
    // Every row reads k6, but a group ends at the box's edge, so rows 5–6 start a new one.
    EXPECT_EQ(groupLines(in), (std::vector<std::string>{"Rows 1–4: k6 (6 sts)", "Rows 5–6: k6 (6 sts)"}));
    // The repeat line is placed right after the group that ends the box, before the rows above it.
    EXPECT_EQ(body(instructionsText(in)),
              (std::vector<std::string>{"Cast on 6 sts.", "Rows 1–4: k6 (6 sts)", "Rep Rows 1–4 once more",
                                        "Rows 5–6: k6 (6 sts)"}));
}

TEST(PatternText, RepeatsFollowTheBoxes) {
    struct Case {
        const char* what;
        std::string row;
        std::vector<RepeatBox> boxes;
        std::string line;
        std::string castOn;
    };
    // Column boxes are given in cell columns, counted from the left of the drawing.
    const std::vector<Case> cases = {
        {"the box's repeat, not the one that saves the most",
         "-.-.-.-.",
         {columns(1, 4)},
         "Row 1 (RS): *k1, p1, k1, p1; rep from * to end (8 sts)",
         "Cast on 8 sts (multiple of 4 sts)."},
        {"one copy drawn between edges",
         "..--..-",
         {columns(2, 5)},
         "Row 1 (RS): p1, k1, *k1, p2, k1; rep from * to last st, k1 (7 sts)",
         "Cast on 7 sts (multiple of 4 sts plus 3)."},
        {"only as far as the row repeats the box",
         "-..-..--..",
         {columns(2, 4)},
         "Row 1 (RS): k2, p1, *p1, k2; rep from * to last st, p1 (10 sts)",
         "Cast on 10 sts (multiple of 3 sts plus 4)."},
        {"a plain repeat is no repeat",
         "..........",
         {columns(3, 4)},
         "Row 1 (RS): k10 (10 sts)",
         "Cast on 10 sts."},
        {"two boxes: the second worked a fixed number of times",
         "-o/o/o/-..-..-",
         {columns(2, 3), columns(8, 10)},
         "Row 1 (RS): p1, *k2, p1; rep from * to last 7 sts, [k2tog, yo] 3 times, p1 (14 sts)",
         "Cast on 14 sts (multiple of 3 sts plus 8)."},
        {"a cable across the box's edge leaves the row whole",
         "-CCC---CCC",
         {columns(3, 5)},
         "Row 1 (RS): 2/1 LC, p3, 2/1 LC, p1 (10 sts)",
         "Cast on 10 sts."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chart chart = document({c.row});
        chart.document.repeats = c.boxes;
        const Instructions in = writeInstructions(chart, {});
        ASSERT_EQ(in.rows.size(), 1u);
        EXPECT_EQ(in.rows[0].line, c.line);
        EXPECT_EQ(body(instructionsText(in)).at(0), c.castOn);
    }
    // Where the chart has boxes, rows they do not cover are written in full.
    Chart chart = document({"-..-..-..-", "-..-..-..-"});
    RepeatBox top = columns(2, 4);
    // Cell row 1 is the top row, chart row 2, so Row 1 has no box and is written out.
    top.firstRow = top.lastRow = 1;
    chart.document.repeats.push_back(top);
    const Instructions in = writeInstructions(chart, {});
    EXPECT_EQ(in.rows[0].line, "Row 1 (RS): p1, k2, p1, k2, p1, k2, p1 (10 sts)");
    EXPECT_EQ(in.rows[1].line, "Row 2 (WS): k1, *p2, k1; rep from * to end (10 sts)");
}

TEST(PatternText, RowRepeats) {
    struct Case {
        int times;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {0, "Rep Rows 3–4 for patt"}, {2, "Rep Rows 3–4 once more"}, {5, "Rep Rows 3–4 4 times more"}}) {
        Chart chart = document(std::vector<std::string>(5, "...."));
        // Cell rows 2–3 of 5 are chart rows 4 and 3, so the line names Rows 3–4.
        chart.document.repeats.push_back(rowsBox(2, 3, c.times)); // chart rows 4 and 3
        const std::vector<std::string> lines = body(writtenInstructions(chart));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    }
    // Worked once, a box of rows says nothing.
    Chart once = document(std::vector<std::string>(3, "...."));
    // Times 1 is the box worked once, so no repeat line is written.
    once.document.repeats.push_back(rowsBox(1, 2, 1));
    EXPECT_EQ(writtenInstructions(once).find("Rep Rows"), std::string::npos);
    // Rows that do not start on what they end with cannot be repeated as they stand.
    Chart shaped = document({"x....x", ".x/\\x.", "......"});
    shaped.document.repeats.push_back(rowsBox(1, 3, 2));
    const Instructions in = writeInstructions(shaped, {});
    EXPECT_EQ(in.rows[1].line, "Row 2 (WS): p1, p2tog, ssp, p1 (2 sts dec'd)");
    bool warned = false;
    for (const TextLine& l : in.lines)
        if (l.text == "Rep Rows 1–3 once more [warning: Row 1 (RS) takes 6 sts; Row 3 (RS) makes 4]" &&
            l.warning)
            warned = true;
    EXPECT_TRUE(warned) << instructionsText(in);
}

TEST(PatternText, ShapingAndCountWarnings) {
    // On Row 2 the two no-stitch cells and two decreases give 2 sts dec'd; Row 3's two yarn overs
    // add them back.
    const Instructions in = writeInstructions(document({"..o..o..", "..x/\\x..", "........"}), {});
    ASSERT_EQ(in.rows.size(), 3u);
    EXPECT_EQ(in.rows[1].line, "Row 2 (WS): p2, p2tog, ssp, p2 (2 sts dec'd)");
    EXPECT_EQ(in.rows[2].line, "Row 3 (RS): *k2, yo; rep from * to last 2 sts, k2 (2 sts inc'd)");
    // Row 1 makes 8; Row 2's two yarn-over cells take none, so it takes 8 − 2 = 6 and the count is
    // replaced by a warning.
    const Instructions bad = writeInstructions(document({"..o..o..", "........"}), {});
    EXPECT_EQ(
        bad.rows[1].line,
        "Row 2 (WS): *p2, yo; rep from * to last 2 sts, p2 [warning: takes 6 sts; the row below made 8]")
        << "a row that does not add up gives no count";
}

TEST(PatternText, InTheRoundTheRepeatMustCloseTheRound) {
    Chart chart = document({"-...-...-..."});
    chart.document.inTheRound = true;
    // The box is 4 stitches wide; 12 = 3 × 4 closes the round.
    chart.document.repeats.push_back(columns(1, 4));
    const Instructions in = writeInstructions(chart, defaultInstructionOptions(chart));
    const std::vector<std::string> lines = body(instructionsText(in));
    EXPECT_EQ(lines.at(0), "Cast on 12 sts (multiple of 4 sts).");
    EXPECT_EQ(lines.at(1), "Join to work in the round, being careful not to twist; pm for beg of rnd.");
    EXPECT_EQ(lines.at(2), "Rnd 1: *k3, p1; rep from * to end (12 sts)");
    Chart longer = document({"-...-...-...-"});
    longer.document.inTheRound = true;
    longer.document.repeats = chart.document.repeats;
    const Instructions odd = writeInstructions(longer, defaultInstructionOptions(longer));
    const std::vector<std::string> oddLines = body(instructionsText(odd));
    ASSERT_GE(oddLines.size(), 3u);
    // 13 is not a multiple of 4, so a warning line follows the first round.
    EXPECT_EQ(oddLines[2], "[warning: 13 sts is not a multiple of the 4-st repeat, so the repeat does not "
                           "close around the round]");
}

TEST(PatternText, SpecialStitchesAndAbbreviations) {
    // Right-side rows read from the right: Row 3's last cell, a purl, is written first; Row 2, a
    // WS row, reads from the left and gives the cable its "(WS)" form.
    Chart chart = document({"b..TT.-", "..CCC-.", "......."});
    const Instructions in = writeInstructions(chart, {});
    std::vector<std::string> special, abbreviations;
    for (const KeyLine& k : in.special)
        special.push_back(k.abbr);
    for (const KeyLine& k : in.abbreviations)
        abbreviations.push_back(k.abbr);
    // Special stitches and abbreviations are each listed once; "cn" is added because a cable is
    // used.
    EXPECT_EQ(special, (std::vector<std::string>{"2/1 LC (WS)", "1/1 RT", "MB"}));
    EXPECT_EQ(abbreviations, (std::vector<std::string>{"cn", "k", "p", "RS", "st(s)", "WS"}))
        << "each word once, in order";
    EXPECT_EQ(in.rows[2].line, "Row 3 (RS): p1, k1, 1/1 RT, k2, MB (7 sts)");
    EXPECT_EQ(in.rows[1].line, "Row 2 (WS): p2, 2/1 LC (WS), k1, p1 (7 sts)");
}

TEST(PatternText, DocumentsOwnStitches) {
    Chart chart = document({"......", "......"});
    // The two last values are given in the special stitch as stitches in and out.
    chart.document.stitches.push_back({"user1", "N", "Nupp", "nupp", "nupp (WS)", 1, 1});
    chart.document.stitches.push_back({"user2", "3", "Three from one", "k1-yo-k1", "", 1, 3});
    // Cell row 2 is Row 1 (RS) and cell row 1 is Row 2 (WS) of two rows.
    chart.cells(2, 2).symbol = "user1";
    chart.cells(1, 2).symbol = "user1";
    chart.cells(1, 5).symbol = "user2";
    const Instructions in = writeInstructions(chart, {});
    EXPECT_EQ(in.rows[0].line, "Row 1 (RS): k4, nupp, k1 (6 sts)");
    // Without a wrong-side text a stitch is given as the chart draws it.
    EXPECT_EQ(in.rows[1].line, "Row 2 (WS): p1, nupp (WS), p2, k1-yo-k1 as drawn, p1 (2 sts inc'd)");
    // user2 takes 1 and makes 3, so 6 − 1 + 3 = 8.
    EXPECT_EQ(in.rows[1].stitchesOut, 8);
    std::vector<std::string> special;
    for (const KeyLine& k : in.special)
        special.push_back(k.abbr + ": " + k.meaning);
    // A stitch with no wrong-side text adds the "as drawn" entry, keyed to kAsDrawnMeaning.
    EXPECT_EQ(special,
              (std::vector<std::string>{"k1-yo-k1: Three from one: your own stitch (1 st in, 3 sts out)",
                                        "nupp: Nupp: your own stitch (1 st in, 1 st out)",
                                        "nupp (WS): Nupp from the wrong side (1 st in, 1 st out)",
                                        "as drawn: " + std::string(kAsDrawnMeaning)}));
}

TEST(PatternText, GaugeFromTheChart) {
    Chart chart = document({"...."});
    // The document's own gauge is used over the settings indices: 5.5 × 4 = 22 and 8 × 4 = 32.
    chart.document.stitchesPerInch = 5.5;
    chart.document.rowsPerInch = 8;
    EXPECT_EQ(writeInstructions(chart, {}).lines[1].text, "Gauge: 22 sts and 32 rows = 4\" (10 cm).");
    Chart onSheet = sheet({"-..."});
    onSheet.settings.stitchesIndex = 3; // 6 per inch
    onSheet.settings.rowsIndex = 5;     // 8 per inch
    EXPECT_EQ(writeInstructions(onSheet, {}).lines[1].text, "Gauge: 24 sts and 32 rows = 4\" (10 cm).");
    // An index of −1 is no choice, and the gauge line stays empty.
    onSheet.settings.rowsIndex = -1;
    EXPECT_TRUE(writeInstructions(onSheet, {}).lines[1].text.empty()) << "no gauge where none is chosen";
}

TEST(PatternText, JsonCarriesGroupsRepeatsAndSpecialStitches) {
    std::ostringstream out;
    // Columns in the JSON count from the right: cells 2–7 of 14 become 15 − 7 = 8 to 15 − 2 = 13,
    // with a multiple of 6 plus 2 and two copies.
    writeInstructionsJson(writeInstructions(lacePanel(), {}), out);
    const std::string json = out.str();
    for (const char* part :
         {"\"groups\": [\n    {\"label\": \"Row 1 (RS)\", \"rows\": [1], \"text\": ",
          "{\"label\": \"All WS rows\", \"rows\": [2, 4], \"text\": \"p14 (14 sts)\"}",
          "\"repeats\": [\n    {\"columns\": [8, 13], \"rows\": [1, 4], \"multiple\": 6, "
          "\"plus\": 2, \"times\": 2},\n    {\"rows\": [1, 4], \"times\": 3, \"text\": \"Rep "
          "Rows 1–4 2 times more\"}\n  ]",
          "\"special\": [\n    {\"abbr\": \"sk2p\", \"meaning\": "})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

} // namespace
} // namespace tess
