// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every chart symbol asks the knitter to do, keyed by the symbol the cell
// holds (never by its legend text). The chart shows the right side, so each
// stitch has a right-side form and a wrong-side form: the stitch to work from
// the wrong side so that the right side shows what the chart draws.
//
// This is the one stitch library: its glyph, its name, its abbreviations and
// what they mean, the stitches it takes and makes and its mirror partner. The
// glyphs, the written instructions, Counts, Customize and the pen all read it,
// so a stitch has one name everywhere. The 25 symbols of a .kgd sheet are
// marked `onSheets`; the others belong to Tessarine documents.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tess {

enum class StitchKind {
    Plain,    // the blank cell, and the one-cell stitches
    Cable,    // stitches crossed with a cable needle, drawn across their cells
    Twist,    // two stitches crossed without a cable needle, drawn across both cells
    Numbered, // "symbol1".."symbol9": the user's own, named by the legend
    NoStitch, // takes and makes nothing; the row skips it
};

// One way of working a stitch.
struct StitchForm {
    std::string_view id;      // the abbreviation programs read ("k1tbl"); empty: no sound form
    std::string_view text;    // the abbreviation as written rows show it ("k1 tbl")
    std::string_view meaning; // what the stitch key says about it
};

// How the glyph is drawn. The sheet's own symbols keep their own drawing
// routines; the others are described here, in fractions of the cell.
enum class GlyphKind : uint8_t {
    Sheet,   // one of the 25 symbols of a sheet
    Strokes, // straight strokes inside the cell
    Disc,    // a filled disc (a bobble)
    Cross,   // a cable across its cells: one long stroke in front, a broken one behind
    Twist,   // one long stroke across both cells
};

// A stroke from (x1, y1) to (x2, y2), in fractions of the glyph's rectangle
// from its top-left corner.
struct GlyphStroke {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct StitchGlyph {
    GlyphKind kind = GlyphKind::Sheet;
    int strokeCount = 0;
    std::array<GlyphStroke, 4> strokes{};
};

// How the stitches of a cable or twist cross: `front` stitches pass in front
// of `back` ones, travelling to the right (a right cross, the long stroke
// rising to the right) or to the left; a purl cross purls the stitches behind.
struct Crossing {
    int front = 0;
    int back = 0;
    bool toRight = false;
    bool purl = false;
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
    // the same both ways, or has no partner in the library.
    std::string_view mirror;
    int rank; // place in the stitch key
    // The stitch's name in words ("1/1 left cross"); stitchLabel adds its
    // abbreviation.
    std::string_view name = {};
    // Cells the glyph covers; a stitch of more than one cell keeps its parts
    // as "<key>_cell1" .. "<key>_cellN" in the cells of one row.
    int cells = 1;
    bool onSheets = false; // one of the symbols a .kgd sheet can hold
    // Explained under "Special stitches" rather than among the abbreviations.
    bool special = false;
    bool cableNeedle = false;
    Crossing cross = {};
    StitchGlyph glyph = {};
};

// The most cells one stitch covers (a 3/3 cable).
inline constexpr int kMaxStitchCells = 6;

// The entry of a bare symbol key ("" is the blank cell); nullptr for keys no
// chart symbol has.
const StitchEntry* findStitch(std::string_view bareKey);

// The blank cell: k on the right side, p on the wrong side.
const StitchEntry& blankStitch();

// The left-right mirror partner of a bare symbol key; unknown keys give
// themselves.
std::string_view mirrorSymbolKey(std::string_view bareKey);

// Every entry of the table, in stitch-key order (the numbered symbols are
// not among them).
const StitchEntry* stitchTableBegin();
const StitchEntry* stitchTableEnd();

// The stitch's one name, as every window shows it: "1/1 left cross (1/1 LC)",
// "Purl (p)", "No stitch".
std::string stitchLabel(const StitchEntry& e);

// The stitch key's line for the numbered symbols worked on a wrong-side row.
inline constexpr std::string_view kAsDrawnText = "as drawn";
inline constexpr std::string_view kAsDrawnMeaning =
    "a numbered symbol on a wrong-side row is given as the chart draws it, for the right side; work it so "
    "that the right side shows it so";

} // namespace tess
