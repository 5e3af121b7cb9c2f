// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many cells of each colour and how many of each symbol a chart uses, with
// the legend's words for them: the shopping list for beads and yarn.
#include <ostream>
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace tess {

inline constexpr const char* kNoDescription = "(no description)";

struct CountLine {
    enum class Kind { Colour, Symbol };
    Kind kind = Kind::Colour;
    // Colour: the cell's colour text ("255"); symbol: the bare symbol key
    // ("cable2leftleft" for every part of that cable).
    std::string key;
    // Colour: "#RRGGBB" (or the text as the cell holds it when it is no colour
    // number); symbol: the stitch's name from the stitch table ("1/1 left
    // cross (1/1 LC)"), or the name a document gave its own stitch.
    std::string item;
    // The legend's description with line breaks and tabs flattened, or
    // kNoDescription (also for a description that is only a hex code).
    std::string description;
    long count = 0;
    bool operator==(const CountLine&) const = default;
};

struct ChartCounts {
    // Colours in palette order, then colours the palette no longer holds.
    std::vector<CountLine> colours;
    // Symbols in palette order, then the other stitches of the stitch table,
    // the document's own stitches and keys nobody knows.
    std::vector<CountLine> symbols;
    long colourTotal = 0;
    long symbolTotal = 0;
};

// Colours count every cell that holds one ("skip" positions of a brick chart
// never); symbols count every cell, except that the cells of one cable count
// as one.
ChartCounts countChart(const Chart& chart);

// A header line, one line per colour and symbol, and a total line for each of
// the two, tab-separated for a spreadsheet, each line ending in '\n'.
std::string countsText(const ChartCounts& counts);

// The same as one JSON object.
void writeCountsJson(const ChartCounts& counts, std::ostream& out);

} // namespace tess
