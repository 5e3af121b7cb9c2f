// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every chart symbol asks the knitter to do, keyed by the symbol the cell
// holds (never by its legend text). The chart shows the right side, so each
// stitch has a right-side form and a wrong-side form: the stitch to work from
// the wrong side so that the right side shows what the chart draws.
#include <string_view>

namespace tess {

enum class StitchKind {
    Plain,    // the blank cell, and the one-cell stitches
    Cable,    // two or three cells crossed as one
    Numbered, // "symbol1".."symbol9": the user's own, named by the legend
    NoStitch, // takes and makes nothing; the row skips it
};

// One way of working a stitch.
struct StitchForm {
    std::string_view id;      // the abbreviation programs read ("k1tbl"); empty: no sound form
    std::string_view text;    // the abbreviation as written rows show it ("k1 tbl")
    std::string_view meaning; // what the stitch key says about it
};

struct StitchEntry {
    std::string_view key; // the bare symbol key; "" for the blank cell
    StitchKind kind;
    int takes; // stitches taken from the left needle
    int makes; // stitches made on the right needle
    StitchForm rs;
    StitchForm ws;
    // The symbol that draws this stitch mirrored left to right (k2tog and ssk,
    // each cable and its mirror cable); the key itself when the stitch looks
    // the same both ways.
    std::string_view mirror;
    int rank; // place in the stitch key
};

// The entry of a bare symbol key ("" is the blank cell); nullptr for keys no
// chart symbol has.
const StitchEntry* findStitch(std::string_view bareKey);

// The blank cell: k on the right side, p on the wrong side.
const StitchEntry& blankStitch();

// The left-right mirror partner of a bare symbol key; unknown keys give
// themselves.
std::string_view mirrorSymbolKey(std::string_view bareKey);

// Every entry of the table, in stitch-key order.
const StitchEntry* stitchTableBegin();
const StitchEntry* stitchTableEnd();

// The stitch key's line for the numbered symbols worked on a wrong-side row.
inline constexpr std::string_view kAsDrawnText = "as drawn";
inline constexpr std::string_view kAsDrawnMeaning =
    "a numbered symbol on a wrong-side row is given as the chart draws it, for the right side; work it so "
    "that the right side shows it so";

} // namespace tess
