// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/StitchTable.h"

#include <array>

namespace tess {
namespace {

// The cables are read from their glyphs. Every cable glyph is one unbroken
// long diagonal across all its cells and one short stroke that stops where it
// meets the long one. The unbroken stroke is the stitches that pass in front;
// the broken one goes behind. A long stroke rising to the right (bottom-left to
// top-right) carries the front stitches to the right: a right cross, held in
// back. Falling to the right it carries them to the left: a left cross, held in
// front. The short stroke covers one cell, so it is one stitch: a three-cell
// cable crosses 2 over 1, a two-cell cable 1 over 1.
//
// The two glyphs of each direction and width differ only in which end of the
// back stroke is drawn. Drawn from its own bottom corner ("leftleft",
// "rightright") the stitches behind come up out of their column and go on as
// knit stitches: a plain cross, LC or RC. Drawn only from the crossing to a top
// corner ("leftright", "rightleft") they have no column below to come out of:
// they sink into the ground and are purled, a purl cross, LPC or RPC, where the
// knit stitches in front travel over purls. The pairs that are each other's
// mirror image ("leftleft" and "rightright", "leftright" and "rightleft") thus
// mean the same cross in the other direction.
//
// Worked from the wrong side a cable keeps its look on the right side when the
// cable needle goes to the other side of the work and every stitch takes its
// wrong-side form; the stitches to slip first are the other group, as the row
// meets them from the other end.
constexpr std::array<StitchEntry, 17> kTable{{
    {"", StitchKind::Plain, 1, 1, {"k", "k", "knit"}, {"p", "p", "purl"}, "", 0},
    {"dash", StitchKind::Plain, 1, 1, {"p", "p", "purl"}, {"k", "k", "knit"}, "dash", 1},
    {"circle",
     StitchKind::Plain,
     0,
     1,
     {"yo", "yo", "yarn over (1 st made)"},
     {"yo", "yo", "yarn over (1 st made)"},
     "circle",
     2},
    {"forwardslash",
     StitchKind::Plain,
     2,
     1,
     {"k2tog", "k2tog", "knit 2 sts together (right-leaning decrease)"},
     {"p2tog", "p2tog", "purl 2 sts together (on the right side: k2tog)"},
     "backwardslash",
     3},
    {"backwardslash",
     StitchKind::Plain,
     2,
     1,
     {"ssk", "ssk",
      "slip, slip, knit: slip 2 sts one at a time knitwise, knit them together through the back loops "
      "(left-leaning decrease)"},
     {"ssp", "ssp",
      "slip, slip, purl: slip 2 sts one at a time knitwise, return them to the left needle, purl them "
      "together through the back loops (on the right side: ssk)"},
     "forwardslash",
     4},
    {"caret",
     StitchKind::Plain,
     3,
     1,
     {"cdd", "cdd",
      "centred double decrease: slip 2 sts together knitwise, k1, pass the 2 slipped sts over (2 sts "
      "decreased)"},
     {"cddp", "cddp",
      "centred double decrease from the wrong side: slip 2 sts one at a time knitwise, return them together "
      "to the left needle, p3tog (2 sts decreased; on the right side: cdd)"},
     "caret",
     5},
    {"knitoneback",
     StitchKind::Plain,
     1,
     1,
     {"k1tbl", "k1 tbl", "knit 1 st through the back loop"},
     {"p1tbl", "p1 tbl", "purl 1 st through the back loop (on the right side: k1 tbl)"},
     "knitoneback",
     6},
    {"make1",
     StitchKind::Plain,
     0,
     1,
     {"m1", "m1",
      "make 1: lift the strand between the needles onto the left needle from front to back and knit it "
      "through the back loop (1 st made)"},
     {"m1p", "m1p",
      "make 1 purlwise: lift the strand between the needles onto the left needle from front to back and "
      "purl it through the back loop (1 st made)"},
     "make1",
     7},
    {"nostitch", StitchKind::NoStitch, 0, 0, {}, {}, "nostitch", 8},
    {"cable2leftleft",
     StitchKind::Cable,
     2,
     2,
     {"1/1 LC", "1/1 LC",
      "1/1 left cross: slip 1 st to cable needle and hold in front, k1, k1 from cable needle"},
     {"1/1 LC (WS)", "1/1 LC (WS)",
      "1/1 left cross from the wrong side: slip 1 st to cable needle and hold in front, p1, p1 from cable "
      "needle"},
     "cable2rightright",
     9},
    {"cable2rightright",
     StitchKind::Cable,
     2,
     2,
     {"1/1 RC", "1/1 RC",
      "1/1 right cross: slip 1 st to cable needle and hold in back, k1, k1 from cable needle"},
     {"1/1 RC (WS)", "1/1 RC (WS)",
      "1/1 right cross from the wrong side: slip 1 st to cable needle and hold in back, p1, p1 from cable "
      "needle"},
     "cable2leftleft",
     10},
    {"cable2leftright",
     StitchKind::Cable,
     2,
     2,
     {"1/1 LPC", "1/1 LPC",
      "1/1 left purl cross: slip 1 st to cable needle and hold in front, p1, k1 from cable needle"},
     {"1/1 LPC (WS)", "1/1 LPC (WS)",
      "1/1 left purl cross from the wrong side: slip 1 st to cable needle and hold in front, p1, k1 from "
      "cable needle"},
     "cable2rightleft",
     11},
    {"cable2rightleft",
     StitchKind::Cable,
     2,
     2,
     {"1/1 RPC", "1/1 RPC",
      "1/1 right purl cross: slip 1 st to cable needle and hold in back, k1, p1 from cable needle"},
     {"1/1 RPC (WS)", "1/1 RPC (WS)",
      "1/1 right purl cross from the wrong side: slip 1 st to cable needle and hold in back, k1, p1 from "
      "cable needle"},
     "cable2leftright",
     12},
    {"cable3leftleft",
     StitchKind::Cable,
     3,
     3,
     {"2/1 LC", "2/1 LC",
      "2/1 left cross: slip 2 sts to cable needle and hold in front, k1, k2 from cable needle"},
     {"2/1 LC (WS)", "2/1 LC (WS)",
      "2/1 left cross from the wrong side: slip 1 st to cable needle and hold in front, p2, p1 from cable "
      "needle"},
     "cable3rightright",
     13},
    {"cable3rightright",
     StitchKind::Cable,
     3,
     3,
     {"2/1 RC", "2/1 RC",
      "2/1 right cross: slip 1 st to cable needle and hold in back, k2, k1 from cable needle"},
     {"2/1 RC (WS)", "2/1 RC (WS)",
      "2/1 right cross from the wrong side: slip 2 sts to cable needle and hold in back, p1, p2 from cable "
      "needle"},
     "cable3leftleft",
     14},
    {"cable3leftright",
     StitchKind::Cable,
     3,
     3,
     {"2/1 LPC", "2/1 LPC",
      "2/1 left purl cross: slip 2 sts to cable needle and hold in front, p1, k2 from cable needle"},
     {"2/1 LPC (WS)", "2/1 LPC (WS)",
      "2/1 left purl cross from the wrong side: slip 1 st to cable needle and hold in front, p2, k1 from "
      "cable needle"},
     "cable3rightleft",
     15},
    {"cable3rightleft",
     StitchKind::Cable,
     3,
     3,
     {"2/1 RPC", "2/1 RPC",
      "2/1 right purl cross: slip 1 st to cable needle and hold in back, k2, p1 from cable needle"},
     {"2/1 RPC (WS)", "2/1 RPC (WS)",
      "2/1 right purl cross from the wrong side: slip 2 sts to cable needle and hold in back, k1, p2 from "
      "cable needle"},
     "cable3leftright",
     16},
}};

// The numbered symbols print their legend text; the table gives their count
// and place only.
constexpr std::array<StitchEntry, 9> kNumbered{{
    {"symbol1", StitchKind::Numbered, 1, 1, {}, {}, "symbol1", 17},
    {"symbol2", StitchKind::Numbered, 1, 1, {}, {}, "symbol2", 18},
    {"symbol3", StitchKind::Numbered, 1, 1, {}, {}, "symbol3", 19},
    {"symbol4", StitchKind::Numbered, 1, 1, {}, {}, "symbol4", 20},
    {"symbol5", StitchKind::Numbered, 1, 1, {}, {}, "symbol5", 21},
    {"symbol6", StitchKind::Numbered, 1, 1, {}, {}, "symbol6", 22},
    {"symbol7", StitchKind::Numbered, 1, 1, {}, {}, "symbol7", 23},
    {"symbol8", StitchKind::Numbered, 1, 1, {}, {}, "symbol8", 24},
    {"symbol9", StitchKind::Numbered, 1, 1, {}, {}, "symbol9", 25},
}};

} // namespace

const StitchEntry* findStitch(std::string_view bareKey) {
    for (const StitchEntry& e : kTable)
        if (e.key == bareKey)
            return &e;
    for (const StitchEntry& e : kNumbered)
        if (e.key == bareKey)
            return &e;
    return nullptr;
}

const StitchEntry& blankStitch() {
    return kTable[0];
}

std::string_view mirrorSymbolKey(std::string_view bareKey) {
    const StitchEntry* e = findStitch(bareKey);
    return e ? e->mirror : bareKey;
}

const StitchEntry* stitchTableBegin() {
    return kTable.data();
}

const StitchEntry* stitchTableEnd() {
    return kTable.data() + kTable.size();
}

} // namespace tess
