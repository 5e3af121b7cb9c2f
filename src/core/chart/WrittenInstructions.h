// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A knitting chart written as a pattern: "Cast on 22 sts (multiple of 4 sts
// plus 2).", "Row 2 (WS): k1, p2tog, yo, p3 (6 sts)", "All WS rows: p11",
// "Rep Rows 1–8 3 times more", the special stitches, the abbreviations and the
// colors. The Written Instructions window, `tessarine-file instructions` and
// the pattern's pages all show this one text.
//
// Every stitch comes from the stitch table by the symbol its cell holds, in its
// right-side form on right-side rows and rounds and in its wrong-side form on
// wrong-side rows; a document's own stitches give their own texts. Knitted
// flat, odd rows are right-side rows read right to left (or, asked for,
// wrong-side rows) and the sides alternate; in the round every row is read
// right to left. Each row must take as many stitches as the row below made; a
// row that does not carries a warning and no stitch count.
//
// Which cells are written: a document is its own size, so all of it, its rows
// carrying the chart's own numbers (row 1 at the bottom). A sheet is written
// from its drawn area (the smallest rectangle holding every cell with a color
// or a symbol), the whole sheet, or a selection, numbered from 1 at the
// bottom of what is written; the first line says which sheet rows and columns
// those are and what was left out. Sheets and documents number their rows
// from the bottom and their columns from the right, as the chart shows them.
//
// Repeats follow the document's repeat boxes: a box of columns is worked as
// "*...; rep from * to last N sts, ..." as far along the row as the chart
// repeats it, a box of rows gives "Rep Rows X–Y N times more". Without boxes
// the longest repeat of each row is written once.
#include <ostream>
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess {

struct InstructionOptions {
    bool inTheRound = false;
    // Knitted flat: row 1 is a wrong-side row.
    bool firstRowWrongSide = false;
    // A sheet: every row and column of it; otherwise the drawn area. A
    // document is always written whole.
    bool wholeSheet = false;
    // Cell rows and columns to write alone (a selection), both corners
    // inclusive, cell indexes (row 1 at the top, column 1 at the left);
    // ignored while top is 0. Cut to the chart.
    int top = 0, left = 0, bottom = 0, right = 0;
};

// How a chart is written when nobody chose otherwise: a document knitted in
// the round is written in rounds.
InstructionOptions defaultInstructionOptions(const Chart& chart);

// The options' area from the numbers the chart shows (columns counted from the
// right, rows from the bottom, both ranges in any order): false when a range
// does not meet the chart.
bool areaFromChartNumbers(const Chart& chart, int colFrom, int colTo, int rowFrom, int rowTo,
                          InstructionOptions& options);

// One run of one stitch in one colour, in working order.
struct StitchRun {
    std::string abbr; // what programs read: "k", "k2tog", "1/1 RC", "\"Bobble\""
    std::string text; // what the rows show: "k", "k1 tbl", ...
    int count = 0;
    int colour = -1; // index into Instructions::colours; -1 without colourwork
    int takes = 0;   // stitches the whole run takes and makes
    int makes = 0;
};

enum class RowSide { RS, WS, Round };

struct InstructionRow {
    int number = 0;   // as written: the chart's own row number, or 1 at the bottom of a sheet's area
    int sheetRow = 0; // the cell row (1 at the top of the chart)
    RowSide side = RowSide::RS;
    std::vector<StitchRun> stitches;
    int stitchesIn = 0;
    int stitchesOut = 0;
    std::vector<std::string> warnings;
    std::string line; // the row alone as the text would show it, warnings included
    std::string body; // what follows the row's label: stitches, count, warnings
};

// A line of the row section: one row, or rows written once because they read
// alike ("Rows 2–8 (WS)", "All WS rows").
struct RowGroup {
    std::string label; // "Row 1 (RS)", "Rows 3–6", "Rows 2–8 (WS)", "All WS rows", "Rnd 4"
    std::vector<int> rows;
    std::string text; // the rows' body
    bool warning = false;
};

// A repeat box as the text works it.
struct RepeatLine {
    bool columns = false;
    int box = -1; // the box's place among the document's repeat boxes
    // Columns: the box's columns as the chart numbers them, how many stitches
    // one repeat takes on the first written row it covers and how many lie
    // outside the repeats there ("multiple of `stitches` sts plus `plus`"),
    // and how many times the written rows work it.
    int firstCol = 0, lastCol = 0;
    int stitches = 0, plus = 0, times = 0;
    // Rows: the rows as written, how often they are worked in all (0 for as
    // long as the pattern goes on), the line that says so and the row it
    // follows.
    int firstRow = 0, lastRow = 0;
    std::string line;
};

struct KeyLine {
    std::string abbr; // as the rows show it
    std::string id;   // as programs read it
    std::string meaning;
};

struct ColourLine {
    std::string name;        // "MC", "CC1", ...
    std::string value;       // the cells' colour text, "" for cells without one
    std::string hex;         // "#RRGGBB", "" for cells without a colour
    std::string description; // the legend's words for it; "background" for cells without one
    long cells = 0;
};

// One line of the text, and whether it carries a warning.
struct TextLine {
    std::string text;
    bool warning = false;
};

struct Instructions {
    std::vector<InstructionRow> rows;   // row 1 (the first written) first
    std::vector<RowGroup> groups;       // the row section as written
    std::vector<RepeatLine> repeats;    // the repeat boxes the text works
    std::vector<KeyLine> key;           // every stitch abbreviation the rows use
    std::vector<KeyLine> special;       // "Special stitches": each stitch that needs its steps
    std::vector<KeyLine> abbreviations; // "Abbreviations": the other stitches and the words
    std::vector<ColourLine> colours;    // empty unless the area carries colours
    std::vector<TextLine> lines;        // the whole text; empty when there are no rows
};

Instructions writeInstructions(const Chart& chart, const InstructionOptions& options);

// The text, every line ending in '\n'; nothing when there are no rows.
std::string instructionsText(const Instructions& instructions);

// {"rows": [...], "groups": [...], "repeats": [...], "key": [...],
// "special": [...], "colours": [...]}, runs without repeats.
void writeInstructionsJson(const Instructions& instructions, std::ostream& out);

// The text of writeInstructions.
std::string writtenInstructions(const Chart& chart, const InstructionOptions& options);

// A chart's pattern text as the pattern's pages print it: the whole chart
// with its default options.
std::string writtenInstructions(const Chart& chart);

} // namespace tess
