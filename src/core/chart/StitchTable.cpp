// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/StitchTable.h"

#include <array>
#include <iterator>
#include <unordered_map>

namespace tess {
namespace {

// The cables are read from their glyphs. Every cable glyph is one unbroken
// long diagonal across all its cells and one short stroke that stops where it
// meets the long one. The unbroken stroke is the stitches that pass in front;
// the broken one goes behind. A long stroke rising to the right (bottom-left to
// top-right) carries the front stitches to the right: a right cross, held in
// back. Falling to the right it carries them to the left: a left cross, held in
// front. The short stroke covers as many cells as stitches go behind: a
// three-cell cable of the sheet crosses 2 over 1, a two-cell cable 1 over 1.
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
//
// The stitches only documents hold follow the same rules. A twist crosses two
// stitches without a cable needle: the needle reaches past the first stitch to
// work the second, on the side where the second is to pass. One-cell stitches
// keep their name on both sides with knit and purl swapped (kfb and pfb, M1L
// and M1LP, k3tog and p3tog), and a slipped stitch keeps its yarn on the wrong
// side: with the yarn in back from the right side is with the yarn in front
// from the wrong side.

constexpr GlyphStroke S(float x1, float y1, float x2, float y2) {
    return {x1, y1, x2, y2};
}
constexpr StitchGlyph strokes(GlyphStroke a, GlyphStroke b) {
    return {GlyphKind::Strokes, 2, {a, b, {}, {}}};
}
constexpr StitchGlyph strokes(GlyphStroke a, GlyphStroke b, GlyphStroke c) {
    return {GlyphKind::Strokes, 3, {a, b, c, {}}};
}
constexpr StitchGlyph strokes(GlyphStroke a, GlyphStroke b, GlyphStroke c, GlyphStroke d) {
    return {GlyphKind::Strokes, 4, {a, b, c, d}};
}
// The purl mark under a glyph drawn in the upper part of the cell.
constexpr GlyphStroke kPurlBar = S(0.25f, 0.86f, 0.75f, 0.86f);

constexpr StitchGlyph kCrossGlyph{GlyphKind::Cross, 0, {}};
constexpr StitchGlyph kTwistGlyph{GlyphKind::Twist, 0, {}};

// A plain array: its length is the entries written, never more.
constexpr StitchEntry kTable[] = {
    {.key = "",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 1,
     .rs = {"k", "k", "knit"},
     .ws = {"p", "p", "purl"},
     .mirror = "",
     .rank = 0,
     .name = "Knit",
     .onSheets = true},
    {.key = "dash",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 1,
     .rs = {"p", "p", "purl"},
     .ws = {"k", "k", "knit"},
     .mirror = "dash",
     .rank = 1,
     .name = "Purl",
     .onSheets = true},
    {.key = "circle",
     .kind = StitchKind::Plain,
     .takes = 0,
     .makes = 1,
     .rs = {"yo", "yo", "yarn over (1 st made)"},
     .ws = {"yo", "yo", "yarn over (1 st made)"},
     .mirror = "circle",
     .rank = 2,
     .name = "Yarn over",
     .onSheets = true},
    {.key = "forwardslash",
     .kind = StitchKind::Plain,
     .takes = 2,
     .makes = 1,
     .rs = {"k2tog", "k2tog", "knit 2 sts together (right-leaning decrease)"},
     .ws = {"p2tog", "p2tog", "purl 2 sts together (on the right side: k2tog)"},
     .mirror = "backwardslash",
     .rank = 3,
     .name = "Knit 2 together",
     .onSheets = true},
    {.key = "backwardslash",
     .kind = StitchKind::Plain,
     .takes = 2,
     .makes = 1,
     .rs = {"ssk", "ssk",
            "slip, slip, knit: slip 2 sts one at a time knitwise, knit them together through the back loops "
            "(left-leaning decrease)"},
     .ws = {"ssp", "ssp",
            "slip, slip, purl: slip 2 sts one at a time knitwise, return them to the left needle, purl them "
            "together through the back loops (on the right side: ssk)"},
     .mirror = "forwardslash",
     .rank = 4,
     .name = "Slip slip knit",
     .onSheets = true},
    {.key = "caret",
     .kind = StitchKind::Plain,
     .takes = 3,
     .makes = 1,
     .rs = {"cdd", "cdd",
            "centered double decrease: slip 2 sts together knitwise, k1, pass the 2 slipped sts over (2 sts "
            "decreased)"},
     .ws = {"cddp", "cddp",
            "centered double decrease from the wrong side: slip 2 sts one at a time knitwise, return them "
            "together to the left needle, p3tog (2 sts decreased; on the right side: cdd)"},
     .mirror = "caret",
     .rank = 5,
     .name = "Centered double decrease",
     .onSheets = true,
     .special = true},
    {.key = "knitoneback",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 1,
     .rs = {"k1tbl", "k1 tbl", "knit 1 st through the back loop"},
     .ws = {"p1tbl", "p1 tbl", "purl 1 st through the back loop (on the right side: k1 tbl)"},
     .mirror = "knitoneback",
     .rank = 6,
     .name = "Knit 1 through the back loop",
     .onSheets = true},
    {.key = "make1",
     .kind = StitchKind::Plain,
     .takes = 0,
     .makes = 1,
     .rs = {"m1", "m1",
            "make 1: lift the strand between the needles onto the left needle from front to back and knit "
            "it through the back loop (1 st made)"},
     .ws = {"m1p", "m1p",
            "make 1 purlwise: lift the strand between the needles onto the left needle from front to back "
            "and purl it through the back loop (1 st made)"},
     .mirror = "make1",
     .rank = 7,
     .name = "Make 1",
     .onSheets = true},
    {.key = "nostitch",
     .kind = StitchKind::NoStitch,
     .takes = 0,
     .makes = 0,
     .rs = {},
     .ws = {},
     .mirror = "nostitch",
     .rank = 8,
     .name = "No stitch",
     .onSheets = true},
    {.key = "cable2leftleft",
     .kind = StitchKind::Cable,
     .takes = 2,
     .makes = 2,
     .rs = {"1/1 LC", "1/1 LC",
            "1/1 left cross: slip 1 st to cable needle and hold in front, k1, k1 from cable needle"},
     .ws = {"1/1 LC (WS)", "1/1 LC (WS)",
            "1/1 left cross from the wrong side: slip 1 st to cable needle and hold in front, p1, p1 from "
            "cable needle"},
     .mirror = "cable2rightright",
     .rank = 9,
     .name = "1/1 left cross",
     .cells = 2,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {1, 1, false, false}},
    {.key = "cable2rightright",
     .kind = StitchKind::Cable,
     .takes = 2,
     .makes = 2,
     .rs = {"1/1 RC", "1/1 RC",
            "1/1 right cross: slip 1 st to cable needle and hold in back, k1, k1 from cable needle"},
     .ws = {"1/1 RC (WS)", "1/1 RC (WS)",
            "1/1 right cross from the wrong side: slip 1 st to cable needle and hold in back, p1, p1 from "
            "cable needle"},
     .mirror = "cable2leftleft",
     .rank = 10,
     .name = "1/1 right cross",
     .cells = 2,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {1, 1, true, false}},
    {.key = "cable2leftright",
     .kind = StitchKind::Cable,
     .takes = 2,
     .makes = 2,
     .rs = {"1/1 LPC", "1/1 LPC",
            "1/1 left purl cross: slip 1 st to cable needle and hold in front, p1, k1 from cable needle"},
     .ws = {"1/1 LPC (WS)", "1/1 LPC (WS)",
            "1/1 left purl cross from the wrong side: slip 1 st to cable needle and hold in front, p1, k1 "
            "from cable needle"},
     .mirror = "cable2rightleft",
     .rank = 11,
     .name = "1/1 left purl cross",
     .cells = 2,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {1, 1, false, true}},
    {.key = "cable2rightleft",
     .kind = StitchKind::Cable,
     .takes = 2,
     .makes = 2,
     .rs = {"1/1 RPC", "1/1 RPC",
            "1/1 right purl cross: slip 1 st to cable needle and hold in back, k1, p1 from cable needle"},
     .ws = {"1/1 RPC (WS)", "1/1 RPC (WS)",
            "1/1 right purl cross from the wrong side: slip 1 st to cable needle and hold in back, k1, p1 "
            "from cable needle"},
     .mirror = "cable2leftright",
     .rank = 12,
     .name = "1/1 right purl cross",
     .cells = 2,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {1, 1, true, true}},
    {.key = "cable3leftleft",
     .kind = StitchKind::Cable,
     .takes = 3,
     .makes = 3,
     .rs = {"2/1 LC", "2/1 LC",
            "2/1 left cross: slip 2 sts to cable needle and hold in front, k1, k2 from cable needle"},
     .ws = {"2/1 LC (WS)", "2/1 LC (WS)",
            "2/1 left cross from the wrong side: slip 1 st to cable needle and hold in front, p2, p1 from "
            "cable needle"},
     .mirror = "cable3rightright",
     .rank = 13,
     .name = "2/1 left cross",
     .cells = 3,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 1, false, false}},
    {.key = "cable3rightright",
     .kind = StitchKind::Cable,
     .takes = 3,
     .makes = 3,
     .rs = {"2/1 RC", "2/1 RC",
            "2/1 right cross: slip 1 st to cable needle and hold in back, k2, k1 from cable needle"},
     .ws = {"2/1 RC (WS)", "2/1 RC (WS)",
            "2/1 right cross from the wrong side: slip 2 sts to cable needle and hold in back, p1, p2 from "
            "cable needle"},
     .mirror = "cable3leftleft",
     .rank = 14,
     .name = "2/1 right cross",
     .cells = 3,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 1, true, false}},
    {.key = "cable3leftright",
     .kind = StitchKind::Cable,
     .takes = 3,
     .makes = 3,
     .rs = {"2/1 LPC", "2/1 LPC",
            "2/1 left purl cross: slip 2 sts to cable needle and hold in front, p1, k2 from cable needle"},
     .ws = {"2/1 LPC (WS)", "2/1 LPC (WS)",
            "2/1 left purl cross from the wrong side: slip 1 st to cable needle and hold in front, p2, k1 "
            "from cable needle"},
     .mirror = "cable3rightleft",
     .rank = 15,
     .name = "2/1 left purl cross",
     .cells = 3,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 1, false, true}},
    {.key = "cable3rightleft",
     .kind = StitchKind::Cable,
     .takes = 3,
     .makes = 3,
     .rs = {"2/1 RPC", "2/1 RPC",
            "2/1 right purl cross: slip 1 st to cable needle and hold in back, k2, p1 from cable needle"},
     .ws = {"2/1 RPC (WS)", "2/1 RPC (WS)",
            "2/1 right purl cross from the wrong side: slip 2 sts to cable needle and hold in back, k1, p2 "
            "from cable needle"},
     .mirror = "cable3leftright",
     .rank = 16,
     .name = "2/1 right purl cross",
     .cells = 3,
     .onSheets = true,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 1, true, true}},

    // ---- Twists and cables of documents -------------------------------------
    {.key = "twistleft",
     .kind = StitchKind::Twist,
     .takes = 2,
     .makes = 2,
     .rs = {"1/1 LT", "1/1 LT",
            "1/1 left twist: with the right needle behind the work, skip the first st and knit the second st "
            "through the back loop, then knit the first st and slip both sts off together (no cable needle)"},
     .ws = {"1/1 LT (WS)", "1/1 LT (WS)",
            "1/1 left twist from the wrong side: with the right needle behind the work, skip the first st "
            "and purl the second st through the back loop, then purl the first st and slip both sts off "
            "together"},
     .mirror = "twistright",
     .rank = 26,
     .name = "1/1 left twist",
     .cells = 2,
     .special = true,
     .cross = {1, 1, false, false},
     .glyph = kTwistGlyph},
    {.key = "twistright",
     .kind = StitchKind::Twist,
     .takes = 2,
     .makes = 2,
     .rs = {"1/1 RT", "1/1 RT",
            "1/1 right twist: k2tog without slipping the sts off the left needle, knit the first st again, "
            "then slip both sts off together (no cable needle)"},
     .ws = {"1/1 RT (WS)", "1/1 RT (WS)",
            "1/1 right twist from the wrong side: skip the first st and purl the second st in front of it, "
            "then purl the first st and slip both sts off together"},
     .mirror = "twistleft",
     .rank = 27,
     .name = "1/1 right twist",
     .cells = 2,
     .special = true,
     .cross = {1, 1, true, false},
     .glyph = kTwistGlyph},
    {.key = "cross1over2left",
     .kind = StitchKind::Cable,
     .takes = 3,
     .makes = 3,
     .rs = {"1/2 LC", "1/2 LC",
            "1/2 left cross: slip 1 st to cable needle and hold in front, k2, k1 from cable needle"},
     .ws = {"1/2 LC (WS)", "1/2 LC (WS)",
            "1/2 left cross from the wrong side: slip 2 sts to cable needle and hold in front, p1, p2 from "
            "cable needle"},
     .mirror = "cross1over2right",
     .rank = 28,
     .name = "1/2 left cross",
     .cells = 3,
     .special = true,
     .cableNeedle = true,
     .cross = {1, 2, false, false},
     .glyph = kCrossGlyph},
    {.key = "cross1over2right",
     .kind = StitchKind::Cable,
     .takes = 3,
     .makes = 3,
     .rs = {"1/2 RC", "1/2 RC",
            "1/2 right cross: slip 2 sts to cable needle and hold in back, k1, k2 from cable needle"},
     .ws = {"1/2 RC (WS)", "1/2 RC (WS)",
            "1/2 right cross from the wrong side: slip 1 st to cable needle and hold in back, p2, p1 from "
            "cable needle"},
     .mirror = "cross1over2left",
     .rank = 29,
     .name = "1/2 right cross",
     .cells = 3,
     .special = true,
     .cableNeedle = true,
     .cross = {1, 2, true, false},
     .glyph = kCrossGlyph},
    {.key = "cross2over2left",
     .kind = StitchKind::Cable,
     .takes = 4,
     .makes = 4,
     .rs = {"2/2 LC", "2/2 LC",
            "2/2 left cross: slip 2 sts to cable needle and hold in front, k2, k2 from cable needle"},
     .ws = {"2/2 LC (WS)", "2/2 LC (WS)",
            "2/2 left cross from the wrong side: slip 2 sts to cable needle and hold in front, p2, p2 from "
            "cable needle"},
     .mirror = "cross2over2right",
     .rank = 30,
     .name = "2/2 left cross",
     .cells = 4,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 2, false, false},
     .glyph = kCrossGlyph},
    {.key = "cross2over2right",
     .kind = StitchKind::Cable,
     .takes = 4,
     .makes = 4,
     .rs = {"2/2 RC", "2/2 RC",
            "2/2 right cross: slip 2 sts to cable needle and hold in back, k2, k2 from cable needle"},
     .ws = {"2/2 RC (WS)", "2/2 RC (WS)",
            "2/2 right cross from the wrong side: slip 2 sts to cable needle and hold in back, p2, p2 from "
            "cable needle"},
     .mirror = "cross2over2left",
     .rank = 31,
     .name = "2/2 right cross",
     .cells = 4,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 2, true, false},
     .glyph = kCrossGlyph},
    {.key = "cross2over2leftpurl",
     .kind = StitchKind::Cable,
     .takes = 4,
     .makes = 4,
     .rs = {"2/2 LPC", "2/2 LPC",
            "2/2 left purl cross: slip 2 sts to cable needle and hold in front, p2, k2 from cable needle"},
     .ws = {"2/2 LPC (WS)", "2/2 LPC (WS)",
            "2/2 left purl cross from the wrong side: slip 2 sts to cable needle and hold in front, p2, k2 "
            "from cable needle"},
     .mirror = "cross2over2rightpurl",
     .rank = 32,
     .name = "2/2 left purl cross",
     .cells = 4,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 2, false, true},
     .glyph = kCrossGlyph},
    {.key = "cross2over2rightpurl",
     .kind = StitchKind::Cable,
     .takes = 4,
     .makes = 4,
     .rs = {"2/2 RPC", "2/2 RPC",
            "2/2 right purl cross: slip 2 sts to cable needle and hold in back, k2, p2 from cable needle"},
     .ws = {"2/2 RPC (WS)", "2/2 RPC (WS)",
            "2/2 right purl cross from the wrong side: slip 2 sts to cable needle and hold in back, k2, p2 "
            "from cable needle"},
     .mirror = "cross2over2leftpurl",
     .rank = 33,
     .name = "2/2 right purl cross",
     .cells = 4,
     .special = true,
     .cableNeedle = true,
     .cross = {2, 2, true, true},
     .glyph = kCrossGlyph},
    {.key = "cross3over3left",
     .kind = StitchKind::Cable,
     .takes = 6,
     .makes = 6,
     .rs = {"3/3 LC", "3/3 LC",
            "3/3 left cross: slip 3 sts to cable needle and hold in front, k3, k3 from cable needle"},
     .ws = {"3/3 LC (WS)", "3/3 LC (WS)",
            "3/3 left cross from the wrong side: slip 3 sts to cable needle and hold in front, p3, p3 from "
            "cable needle"},
     .mirror = "cross3over3right",
     .rank = 34,
     .name = "3/3 left cross",
     .cells = 6,
     .special = true,
     .cableNeedle = true,
     .cross = {3, 3, false, false},
     .glyph = kCrossGlyph},
    {.key = "cross3over3right",
     .kind = StitchKind::Cable,
     .takes = 6,
     .makes = 6,
     .rs = {"3/3 RC", "3/3 RC",
            "3/3 right cross: slip 3 sts to cable needle and hold in back, k3, k3 from cable needle"},
     .ws = {"3/3 RC (WS)", "3/3 RC (WS)",
            "3/3 right cross from the wrong side: slip 3 sts to cable needle and hold in back, p3, p3 from "
            "cable needle"},
     .mirror = "cross3over3left",
     .rank = 35,
     .name = "3/3 right cross",
     .cells = 6,
     .special = true,
     .cableNeedle = true,
     .cross = {3, 3, true, false},
     .glyph = kCrossGlyph},

    // ---- One-cell stitches of documents -------------------------------------
    {.key = "bobble",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 1,
     .rs = {"MB", "MB",
            "make bobble: (k1, yo, k1, yo, k1) in the next st, turn, p5, turn, k5, turn, p5, turn, k5, then "
            "pass the 2nd, 3rd, 4th and 5th sts on the right needle over the first (1 st)"},
     .ws = {"MB (WS)", "MB (WS)",
            "make bobble from the wrong side: (p1, yo, p1, yo, p1) in the next st, turn, k5, turn, p5, turn, "
            "k5, turn, p5, then pass the 2nd, 3rd, 4th and 5th sts on the right needle over the first (1 "
            "st); push the bobble through to the right side"},
     .mirror = "bobble",
     .rank = 36,
     .name = "Make bobble",
     .special = true,
     .glyph = {GlyphKind::Disc, 0, {}}},
    {.key = "slipwyib",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 1,
     .rs = {"sl1 wyib", "sl1 wyib", "slip 1 st purlwise with the yarn in back"},
     .ws = {"sl1 wyif", "sl1 wyif", "slip 1 st purlwise with the yarn in front"},
     .mirror = "slipwyib",
     .rank = 37,
     .name = "Slip 1 with the yarn in back",
     .glyph = strokes(S(0.25f, 0.2f, 0.5f, 0.8f), S(0.5f, 0.8f, 0.75f, 0.2f))},
    {.key = "slipwyif",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 1,
     .rs = {"sl1 wyif", "sl1 wyif", "slip 1 st purlwise with the yarn in front"},
     .ws = {"sl1 wyib", "sl1 wyib", "slip 1 st purlwise with the yarn in back"},
     .mirror = "slipwyif",
     .rank = 38,
     .name = "Slip 1 with the yarn in front",
     .glyph =
         strokes(S(0.25f, 0.12f, 0.5f, 0.62f), S(0.5f, 0.62f, 0.75f, 0.12f), S(0.2f, 0.84f, 0.8f, 0.84f))},
    {.key = "kfb",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 2,
     .rs = {"kfb", "kfb", "knit into the front and then the back of the next st (1 st made)"},
     .ws = {"pfb", "pfb", "purl into the front and then the back of the next st (1 st made)"},
     .mirror = "kfb",
     .rank = 39,
     .name = "Knit front and back",
     .glyph = strokes(S(0.5f, 0.88f, 0.5f, 0.5f), S(0.5f, 0.5f, 0.2f, 0.12f), S(0.5f, 0.5f, 0.8f, 0.12f))},
    {.key = "pfb",
     .kind = StitchKind::Plain,
     .takes = 1,
     .makes = 2,
     .rs = {"pfb", "pfb", "purl into the front and then the back of the next st (1 st made)"},
     .ws = {"kfb", "kfb", "knit into the front and then the back of the next st (1 st made)"},
     .mirror = "pfb",
     .rank = 40,
     .name = "Purl front and back",
     .glyph = strokes(S(0.5f, 0.7f, 0.5f, 0.4f), S(0.5f, 0.4f, 0.22f, 0.1f), S(0.5f, 0.4f, 0.78f, 0.1f),
                      kPurlBar)},
    {.key = "make1left",
     .kind = StitchKind::Plain,
     .takes = 0,
     .makes = 1,
     .rs = {"M1L", "M1L",
            "make 1 left: lift the strand between the needles onto the left needle from front to back and "
            "knit it through the back loop (1 st made)"},
     .ws = {"M1LP", "M1LP",
            "make 1 left purlwise: lift the strand between the needles onto the left needle from front to "
            "back and purl it through the back loop (1 st made)"},
     .mirror = "make1right",
     .rank = 41,
     .name = "Make 1 left",
     .glyph = strokes(S(0.5f, 0.88f, 0.5f, 0.45f), S(0.5f, 0.45f, 0.2f, 0.12f))},
    {.key = "make1right",
     .kind = StitchKind::Plain,
     .takes = 0,
     .makes = 1,
     .rs = {"M1R", "M1R",
            "make 1 right: lift the strand between the needles onto the left needle from back to front and "
            "knit it through the front loop (1 st made)"},
     .ws = {"M1RP", "M1RP",
            "make 1 right purlwise: lift the strand between the needles onto the left needle from back to "
            "front and purl it through the front loop (1 st made)"},
     .mirror = "make1left",
     .rank = 42,
     .name = "Make 1 right",
     .glyph = strokes(S(0.5f, 0.88f, 0.5f, 0.45f), S(0.5f, 0.45f, 0.8f, 0.12f))},
    {.key = "make1leftpurl",
     .kind = StitchKind::Plain,
     .takes = 0,
     .makes = 1,
     .rs = {"M1LP", "M1LP",
            "make 1 left purlwise: lift the strand between the needles onto the left needle from front to "
            "back and purl it through the back loop (1 st made)"},
     .ws = {"M1L", "M1L",
            "make 1 left: lift the strand between the needles onto the left needle from front to back and "
            "knit it through the back loop (1 st made)"},
     .mirror = "make1rightpurl",
     .rank = 43,
     .name = "Make 1 left purlwise",
     .glyph = strokes(S(0.5f, 0.7f, 0.5f, 0.35f), S(0.5f, 0.35f, 0.22f, 0.1f), kPurlBar)},
    {.key = "make1rightpurl",
     .kind = StitchKind::Plain,
     .takes = 0,
     .makes = 1,
     .rs = {"M1RP", "M1RP",
            "make 1 right purlwise: lift the strand between the needles onto the left needle from back to "
            "front and purl it through the front loop (1 st made)"},
     .ws = {"M1R", "M1R",
            "make 1 right: lift the strand between the needles onto the left needle from back to front and "
            "knit it through the front loop (1 st made)"},
     .mirror = "make1leftpurl",
     .rank = 44,
     .name = "Make 1 right purlwise",
     .glyph = strokes(S(0.5f, 0.7f, 0.5f, 0.35f), S(0.5f, 0.35f, 0.78f, 0.1f), kPurlBar)},
    {.key = "k3tog",
     .kind = StitchKind::Plain,
     .takes = 3,
     .makes = 1,
     .rs = {"k3tog", "k3tog", "knit 3 sts together (right-leaning double decrease)"},
     .ws = {"p3tog", "p3tog", "purl 3 sts together"},
     .mirror = "sssk",
     .rank = 45,
     .name = "Knit 3 together",
     .glyph = strokes(S(0.1f, 0.9f, 0.9f, 0.1f), S(0.5f, 0.5f, 0.5f, 0.9f))},
    {.key = "sssk",
     .kind = StitchKind::Plain,
     .takes = 3,
     .makes = 1,
     .rs = {"sssk", "sssk",
            "slip, slip, slip, knit: slip 3 sts one at a time knitwise, knit them together through the back "
            "loops (left-leaning double decrease)"},
     .ws = {"sssp", "sssp",
            "slip, slip, slip, purl: slip 3 sts one at a time knitwise, return them to the left needle, purl "
            "them together through the back loops"},
     .mirror = "k3tog",
     .rank = 46,
     .name = "Slip slip slip knit",
     .special = true,
     .glyph = strokes(S(0.9f, 0.9f, 0.1f, 0.1f), S(0.5f, 0.5f, 0.5f, 0.9f))},
    {.key = "p3tog",
     .kind = StitchKind::Plain,
     .takes = 3,
     .makes = 1,
     .rs = {"p3tog", "p3tog", "purl 3 sts together"},
     .ws = {"k3tog", "k3tog", "knit 3 sts together (right-leaning double decrease)"},
     .mirror = "sssp",
     .rank = 47,
     .name = "Purl 3 together",
     .glyph = strokes(S(0.15f, 0.7f, 0.85f, 0.1f), S(0.5f, 0.4f, 0.5f, 0.7f), kPurlBar)},
    {.key = "sssp",
     .kind = StitchKind::Plain,
     .takes = 3,
     .makes = 1,
     .rs = {"sssp", "sssp",
            "slip, slip, slip, purl: slip 3 sts one at a time knitwise, return them to the left needle, purl "
            "them together through the back loops"},
     .ws = {"sssk", "sssk",
            "slip, slip, slip, knit: slip 3 sts one at a time knitwise, knit them together through the back "
            "loops (left-leaning double decrease)"},
     .mirror = "p3tog",
     .rank = 48,
     .name = "Slip slip slip purl",
     .special = true,
     .glyph = strokes(S(0.85f, 0.7f, 0.15f, 0.1f), S(0.5f, 0.4f, 0.5f, 0.7f), kPurlBar)},
    // No right-leaning partner in the library mirrors it back: k3tog's is sssk.
    {.key = "sk2p",
     .kind = StitchKind::Plain,
     .takes = 3,
     .makes = 1,
     .rs = {"sk2p", "sk2p",
            "slip 1, knit 2 together, pass over: slip 1 st knitwise, k2tog, pass the slipped st over (2 sts "
            "decreased, leaning left)"},
     .ws = {"sssp", "sssp",
            "slip, slip, slip, purl: slip 3 sts one at a time knitwise, return them to the left needle, purl "
            "them together through the back loops"},
     .mirror = "sk2p",
     .rank = 49,
     .name = "Slip 1 knit 2 together pass over",
     .special = true,
     .glyph = strokes(S(0.1f, 0.1f, 0.9f, 0.9f), S(0.5f, 0.5f, 0.1f, 0.9f))},
};

// The numbered symbols print their legend text; the table gives their count
// and place only.
constexpr std::array<StitchEntry, 9> kNumbered{{
    {"symbol1", StitchKind::Numbered, 1, 1, {}, {}, "symbol1", 17, "Symbol 1", 1, true, true},
    {"symbol2", StitchKind::Numbered, 1, 1, {}, {}, "symbol2", 18, "Symbol 2", 1, true, true},
    {"symbol3", StitchKind::Numbered, 1, 1, {}, {}, "symbol3", 19, "Symbol 3", 1, true, true},
    {"symbol4", StitchKind::Numbered, 1, 1, {}, {}, "symbol4", 20, "Symbol 4", 1, true, true},
    {"symbol5", StitchKind::Numbered, 1, 1, {}, {}, "symbol5", 21, "Symbol 5", 1, true, true},
    {"symbol6", StitchKind::Numbered, 1, 1, {}, {}, "symbol6", 22, "Symbol 6", 1, true, true},
    {"symbol7", StitchKind::Numbered, 1, 1, {}, {}, "symbol7", 23, "Symbol 7", 1, true, true},
    {"symbol8", StitchKind::Numbered, 1, 1, {}, {}, "symbol8", 24, "Symbol 8", 1, true, true},
    {"symbol9", StitchKind::Numbered, 1, 1, {}, {}, "symbol9", 25, "Symbol 9", 1, true, true},
}};

const std::unordered_map<std::string_view, const StitchEntry*>& index() {
    static const auto table = [] {
        std::unordered_map<std::string_view, const StitchEntry*> t;
        for (const StitchEntry& e : kTable)
            t.emplace(e.key, &e);
        for (const StitchEntry& e : kNumbered)
            t.emplace(e.key, &e);
        return t;
    }();
    return table;
}

} // namespace

const StitchEntry* findStitch(std::string_view bareKey) {
    const auto& t = index();
    const auto it = t.find(bareKey);
    return it == t.end() ? nullptr : it->second;
}

const StitchEntry& blankStitch() {
    return kTable[0];
}

std::string_view mirrorSymbolKey(std::string_view bareKey) {
    const StitchEntry* e = findStitch(bareKey);
    return e ? e->mirror : bareKey;
}

const StitchEntry* stitchTableBegin() {
    return std::begin(kTable);
}

const StitchEntry* stitchTableEnd() {
    return std::end(kTable);
}

std::string stitchLabel(const StitchEntry& e) {
    std::string label(e.name);
    if (!e.rs.text.empty())
        label += " (" + std::string(e.rs.text) + ')';
    return label;
}

} // namespace tess
