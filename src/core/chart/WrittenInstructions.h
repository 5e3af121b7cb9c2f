// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A knitting chart as rows a knitter can follow: "Row 2 (WS): k1, p2tog, yo, p3 (6 sts)".
//
// Every stitch comes from the stitch table by the symbol its cell holds, in its
// right-side form on right-side rows and rounds and in its wrong-side form on
// wrong-side rows. Knitted flat, row 1 is a right-side row read right to left
// (or, asked for, a wrong-side row) and the sides alternate; in the round every
// row is read right to left. Each row must take as many stitches as the row
// below made; a row that does not carries a warning.
#include <ostream>
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess {

struct InstructionOptions {
    bool inTheRound = false;
    // Knitted flat: row 1 is a wrong-side row.
    bool firstRowWrongSide = false;
    // Every row and column of the sheet; otherwise the drawn area, the smallest
    // rectangle holding every cell with a colour or a symbol.
    bool wholeSheet = false;
    // Sheet rows and columns to write alone (a selection), both corners
    // inclusive; ignored while top is 0. Cut to the sheet.
    int top = 0, left = 0, bottom = 0, right = 0;
};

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
    int number = 0;   // 1 at the bottom of the written area
    int sheetRow = 0; // the sheet's own row (1 at the top of the sheet)
    RowSide side = RowSide::RS;
    std::vector<StitchRun> stitches;
    int stitchesIn = 0;
    int stitchesOut = 0;
    std::vector<std::string> warnings;
    std::string line; // the row as the text shows it, warnings included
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
    std::string description; // the legend's words for it
    long cells = 0;
};

struct Instructions {
    std::vector<InstructionRow> rows; // row 1 first
    std::vector<KeyLine> key;         // every abbreviation the rows use
    std::vector<ColourLine> colours;  // empty unless the area carries colours
};

Instructions writeInstructions(const Chart& chart, const InstructionOptions& options);

// "Cast on N sts.", one line per row, then the stitch key and the colours;
// nothing when there are no rows. Every line ends in '\n'.
std::string instructionsText(const Instructions& instructions);

// {"rows": [...], "key": [...], "colours": [...]}, runs without repeats.
void writeInstructionsJson(const Instructions& instructions, std::ostream& out);

// The text of writeInstructions.
std::string writtenInstructions(const Chart& chart, const InstructionOptions& options = {});

} // namespace tess
