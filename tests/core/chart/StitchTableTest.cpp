// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "chart/StitchTable.h"
#include "chart/SymbolTable.h"
#include "render/Glyphs.h"

namespace tess {
namespace {

std::vector<const StitchEntry*> cables() {
    std::vector<const StitchEntry*> out;
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e)
        if (e->kind == StitchKind::Cable)
            out.push_back(e);
    return out;
}

// What a cable glyph shows, read from the strokes it draws: the stroke that runs
// unbroken from corner to corner of the whole cable is the front; whether it
// rises or falls to the right gives the direction; the other stroke is the
// back, drawn either from a bottom corner or up to a top corner, and as wide
// as the stitches that go behind.
struct CableReading {
    bool rising = false;
    bool backFromBottom = false;
    int cells = 0;
    int back = 0; // cells the back stroke spans
};

// "2/1 LC" is 2 stitches in front of 1.
int frontOf(const std::string& name) {
    return name[0] - '0';
}
int backOf(const std::string& name) {
    return name[2] - '0';
}

CableReading readGlyph(const std::string& key, int cells) {
    const double w = 300.0 * cells, h = 300.0;
    test::RecordingSurface surface;
    EXPECT_TRUE(drawWholeCable(surface, key,
                               GlyphRect{0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)}, 2, 0));
    auto on = [](double y, double expected) { return std::abs(y - expected) < 1e-6; };
    CableReading r;
    r.cells = cells;
    const std::vector<test::DrawCall> lines = surface.only({test::Op::Line});
    auto onRising = [&](const test::DrawCall& l) {
        return on(l.b, h - l.a * h / w) && on(l.d, h - l.c * h / w);
    };
    auto onFalling = [&](const test::DrawCall& l) { return on(l.b, l.a * h / w) && on(l.d, l.c * h / w); };
    double rising = 0, falling = 0;
    for (const test::DrawCall& l : lines) {
        rising += onRising(l) ? std::abs(l.c - l.a) : 0;
        falling += onFalling(l) ? std::abs(l.c - l.a) : 0;
    }
    // Exactly one diagonal is drawn whole.
    EXPECT_NE(std::abs(rising - w) < 1e-6, std::abs(falling - w) < 1e-6) << key;
    r.rising = std::abs(rising - w) < 1e-6;
    // The back stroke, drawn a piece in each cell it crosses: the pieces join
    // end to end into one straight stroke.
    std::vector<test::DrawCall> back;
    for (const test::DrawCall& l : lines)
        if (!(r.rising ? onRising(l) : onFalling(l)))
            back.push_back(l);
    EXPECT_FALSE(back.empty()) << key;
    if (back.empty())
        return r;
    auto leftEnd = [](const test::DrawCall& l) {
        return l.a < l.c ? std::make_pair(l.a, l.b) : std::make_pair(l.c, l.d);
    };
    auto rightEnd = [](const test::DrawCall& l) {
        return l.a < l.c ? std::make_pair(l.c, l.d) : std::make_pair(l.a, l.b);
    };
    std::sort(back.begin(), back.end(),
              [&](const auto& x, const auto& y) { return leftEnd(x).first < leftEnd(y).first; });
    const auto from = leftEnd(back.front()), to = rightEnd(back.back());
    const double slope = (to.second - from.second) / (to.first - from.first);
    for (size_t k = 0; k < back.size(); ++k) {
        const auto a = leftEnd(back[k]), b = rightEnd(back[k]);
        EXPECT_NEAR(a.second, from.second + slope * (a.first - from.first), 1e-6)
            << key << ": one straight stroke";
        EXPECT_NEAR(b.second, from.second + slope * (b.first - from.first), 1e-6)
            << key << ": one straight stroke";
        if (k > 0) {
            EXPECT_NEAR(a.first, rightEnd(back[k - 1]).first, 1e-6) << key << ": pieces join";
        }
    }
    // Which edge of the cable it reaches, and how many cells it spans.
    r.backFromBottom = on(from.second, h) || on(to.second, h);
    EXPECT_NE(r.backFromBottom, on(from.second, 0) || on(to.second, 0)) << key << ": one end on an edge";
    r.back = static_cast<int>(std::lround((to.first - from.first) / 300.0));
    EXPECT_EQ(back.size(), static_cast<size_t>(r.back)) << key << ": a piece in each cell it crosses";
    return r;
}

// Each cable means what its drawing shows: a right cross where the front stroke
// rises to the right, a left cross where it falls; a knit cross where the back
// stroke comes up from the bottom, a purl cross where it only reaches the top;
// one back stitch under the rest.
TEST(StitchTable, CablesMeanWhatTheirGlyphsDraw) {
    std::set<std::string> names;
    for (const StitchEntry* e : cables())
        names.insert(std::string(e->rs.text));
    EXPECT_EQ(names, (std::set<std::string>{"1/1 LC", "1/1 RC", "1/1 LPC", "1/1 RPC", "2/1 LC", "2/1 RC",
                                            "2/1 LPC", "2/1 RPC", "1/2 LC", "1/2 RC", "2/2 LC", "2/2 RC",
                                            "2/2 LPC", "2/2 RPC", "3/3 LC", "3/3 RC"}));
    for (const StitchEntry* e : cables()) {
        const std::string key(e->key);
        SCOPED_TRACE(key);
        ASSERT_EQ(e->cells, e->takes);
        const CableReading r = readGlyph(key, e->takes);
        const std::string name(e->rs.text);
        const std::string cross = std::string(r.rising ? "R" : "L") + (r.backFromBottom ? "C" : "PC");
        EXPECT_EQ(name, std::to_string(r.cells - r.back) + "/" + std::to_string(r.back) + " " + cross);
        EXPECT_EQ(e->cross.front, frontOf(name));
        EXPECT_EQ(e->cross.back, backOf(name));
        EXPECT_EQ(e->cross.toRight, r.rising);
        EXPECT_EQ(e->cross.purl, !r.backFromBottom);
        EXPECT_EQ(e->ws.text, name + " (WS)");
        EXPECT_EQ(e->takes, e->makes);
        EXPECT_NE(std::string(e->rs.meaning).find(r.rising ? "hold in back" : "hold in front"),
                  std::string::npos);
        // From the wrong side the cable needle goes to the other side of the work.
        EXPECT_NE(std::string(e->ws.meaning).find(r.rising ? "hold in back" : "hold in front"),
                  std::string::npos)
            << "held towards the right side, which faces away";
    }
}

// Worked step by step, every cable's right-side and wrong-side steps put the
// same stitches in the same places and show each as knit or purl on the right
// side alike.
TEST(StitchTable, WrongSideStepsGiveTheRightSideCross) {
    // (position at the bottom, left to right) -> (position at the top, shown as knit?)
    auto work = [](const std::string& steps, int cells, bool ws) {
        // "slip N st(s) to cable needle and hold in X, aN, bM from cable needle"
        int slipped = 0;
        char first = 0, second = 0;
        int firstCount = 0, secondCount = 0;
        const size_t slip = steps.find("slip ");
        slipped = steps[slip + 5] - '0';
        const size_t comma = steps.find(", ", slip);
        first = steps[comma + 2];
        firstCount = steps[comma + 3] - '0';
        const size_t comma2 = steps.find(", ", comma + 2);
        second = steps[comma2 + 2];
        secondCount = steps[comma2 + 3] - '0';
        EXPECT_EQ(firstCount + slipped, cells);
        EXPECT_EQ(secondCount, slipped);
        const bool heldFront = steps.find("hold in front") != std::string::npos;
        // Stitches in the order the needle meets them: right to left on the
        // right side, left to right on the wrong side, as chart positions.
        std::vector<int> order;
        for (int k = 0; k < cells; ++k)
            order.push_back(ws ? k : cells - 1 - k);
        std::vector<int> worked; // chart positions in the order they are worked
        for (int k = slipped; k < cells; ++k)
            worked.push_back(order[static_cast<size_t>(k)]);
        for (int k = 0; k < slipped; ++k)
            worked.push_back(order[static_cast<size_t>(k)]);
        std::vector<std::pair<int, bool>> top(static_cast<size_t>(cells));
        for (int k = 0; k < cells; ++k) {
            const char how = k < firstCount ? first : second;
            const bool knitOnRightSide = ws ? how == 'p' : how == 'k';
            const int place = ws ? k : cells - 1 - k;
            top[static_cast<size_t>(place)] = {worked[static_cast<size_t>(k)], knitOnRightSide};
        }
        // The stitches that cross on the right side's face: the cable needle's
        // when it is held on that side (in front from the right side, in back
        // from the wrong side), else the others.
        const bool slippedOnRightSideFace = ws ? !heldFront : heldFront;
        std::set<int> front;
        for (int k = 0; k < cells; ++k)
            if ((k < slipped) == slippedOnRightSideFace)
                front.insert(order[static_cast<size_t>(k)]);
        return std::make_pair(top, front);
    };
    for (const StitchEntry* e : cables()) {
        SCOPED_TRACE(std::string(e->key));
        const auto [rsTop, rsFront] = work(std::string(e->rs.meaning), e->takes, false);
        const auto [wsTop, wsFront] = work(std::string(e->ws.meaning), e->takes, true);
        EXPECT_EQ(rsTop, wsTop) << "the same stitches in the same places, knit and purl alike";
        EXPECT_EQ(rsFront, wsFront) << "the same stitches in front";
        EXPECT_EQ(static_cast<int>(rsFront.size()), frontOf(std::string(e->rs.text)))
            << "as many stitches cross in front as the name says";
        // A purl cross purls the stitch behind; the stitches in front stay knit.
        const bool purlCross = std::string(e->rs.text).find("PC") != std::string::npos;
        for (const auto& [stitch, knit] : rsTop)
            EXPECT_EQ(knit, !purlCross || rsFront.count(stitch) == 1) << "stitch " << stitch;
    }
}

// A sheet holds its 25 symbols and the blank cell; the library's other stitches
// are for documents and draw themselves from the table.
TEST(StitchTable, SheetsKeepTheirOwnSymbols) {
    std::set<std::string> palette{""};
    for (const PaletteSymbol& p : kPaletteSymbols)
        palette.insert(std::string(p.key));
    std::set<std::string> onSheets;
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        SCOPED_TRACE(std::string(e->key));
        if (e->onSheets)
            onSheets.insert(std::string(e->key));
        EXPECT_EQ(e->glyph.kind == GlyphKind::Sheet, e->onSheets)
            << "a sheet's symbols keep their own drawing";
        EXPECT_EQ(e->cells > 1, e->kind == StitchKind::Cable || e->kind == StitchKind::Twist);
        EXPECT_LE(e->cells, kMaxStitchCells);
        EXPECT_FALSE(e->name.empty());
    }
    // The numbered symbols stand beside the table, and are sheet symbols too.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_TRUE(findStitch("symbol" + std::to_string(k))->onSheets);
        palette.erase("symbol" + std::to_string(k));
    }
    EXPECT_EQ(onSheets, palette);
}

// Each stitch has one name everywhere: its words and its abbreviation.
TEST(StitchTable, LabelsNameTheStitchAndItsAbbreviation) {
    const struct {
        const char* key;
        const char* label;
    } cases[] = {
        {"dash", "Purl (p)"},
        {"cable2leftleft", "1/1 left cross (1/1 LC)"},
        {"cross2over2rightpurl", "2/2 right purl cross (2/2 RPC)"},
        {"bobble", "Make bobble (MB)"},
        {"nostitch", "No stitch"},
        {"symbol4", "Symbol 4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stitchLabel(*findStitch(c.key)), c.label);
}

// The one-cell stitches of documents: what each side writes, the stitches
// taken and made, and the partner a left-right mirror gives.
TEST(StitchTable, OneCellStitchesOfDocuments) {
    const struct {
        const char* key;
        const char* rs;
        const char* ws;
        int takes, makes;
        const char* mirror;
    } cases[] = {
        {"bobble", "MB", "MB (WS)", 1, 1, "bobble"},
        {"slipwyib", "sl1 wyib", "sl1 wyif", 1, 1, "slipwyib"},
        {"slipwyif", "sl1 wyif", "sl1 wyib", 1, 1, "slipwyif"},
        {"kfb", "kfb", "pfb", 1, 2, "kfb"},
        {"pfb", "pfb", "kfb", 1, 2, "pfb"},
        {"make1left", "M1L", "M1LP", 0, 1, "make1right"},
        {"make1right", "M1R", "M1RP", 0, 1, "make1left"},
        {"make1leftpurl", "M1LP", "M1L", 0, 1, "make1rightpurl"},
        {"make1rightpurl", "M1RP", "M1R", 0, 1, "make1leftpurl"},
        {"k3tog", "k3tog", "p3tog", 3, 1, "sssk"},
        {"sssk", "sssk", "sssp", 3, 1, "k3tog"},
        {"p3tog", "p3tog", "k3tog", 3, 1, "sssp"},
        {"sssp", "sssp", "sssk", 3, 1, "p3tog"},
        {"sk2p", "sk2p", "sssp", 3, 1, "sk2p"},
        {"caret", "cdd", "cddp", 3, 1, "caret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const StitchEntry* e = findStitch(c.key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->rs.text, c.rs);
        EXPECT_EQ(e->ws.text, c.ws);
        EXPECT_EQ(e->takes, c.takes);
        EXPECT_EQ(e->makes, c.makes);
        EXPECT_EQ(e->mirror, c.mirror);
        EXPECT_EQ(e->cells, 1);
    }
    // A wrong-side form written like another stitch's right-side form is that
    // stitch: the key explains it once.
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e)
        for (const StitchEntry* o = stitchTableBegin(); o != stitchTableEnd(); ++o)
            if (!e->ws.id.empty() && e->ws.id == o->rs.id) {
                SCOPED_TRACE(std::string(e->key) + " / " + std::string(o->key));
                EXPECT_EQ(e->ws.meaning, o->rs.meaning);
            }
}

// A twist crosses two stitches without a cable needle: one stroke across both
// cells, rising for a right twist, and each side's steps say which stitch the
// needle reaches past.
TEST(StitchTable, TwistsCrossWithoutACableNeedle) {
    for (const char* key : {"twistleft", "twistright"}) {
        SCOPED_TRACE(key);
        const StitchEntry* e = findStitch(key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, StitchKind::Twist);
        EXPECT_EQ(e->cells, 2);
        EXPECT_EQ(e->takes, 2);
        EXPECT_FALSE(e->cableNeedle);
        test::RecordingSurface surface;
        ASSERT_TRUE(drawWholeCable(surface, key, GlyphRect{0, 0, 600, 300}, 2, 0));
        const std::vector<test::DrawCall> lines = surface.only({test::Op::Line});
        ASSERT_EQ(lines.size(), 2u) << "one stroke, a piece in each cell";
        const bool right = std::string(key) == "twistright";
        EXPECT_EQ(lines[0].a, 0);
        EXPECT_EQ(lines[0].b, right ? 300 : 0);
        EXPECT_EQ(lines[1].c, 600);
        EXPECT_EQ(lines[1].d, right ? 0 : 300);
        EXPECT_EQ(std::string(e->rs.text), right ? "1/1 RT" : "1/1 LT");
        EXPECT_NE(std::string(e->rs.meaning).find("no cable needle"), std::string::npos);
        // The left twist's stitch passes behind from the right side, so the
        // needle goes behind the work on both sides.
        EXPECT_EQ(std::string(e->ws.meaning).find("behind the work") != std::string::npos, !right);
        EXPECT_EQ(std::string(e->rs.meaning).find("behind the work") != std::string::npos, !right);
    }
}

TEST(StitchTable, NamesAreDistinctAndMirrorsPair) {
    std::set<std::string_view> names;
    for (const StitchEntry* e : cables()) {
        EXPECT_TRUE(names.insert(e->rs.text).second) << e->rs.text;
        EXPECT_TRUE(names.insert(e->ws.text).second) << e->ws.text;
    }
    for (const StitchEntry* e = stitchTableBegin(); e != stitchTableEnd(); ++e) {
        SCOPED_TRACE(std::string(e->key));
        const StitchEntry* m = findStitch(e->mirror);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->mirror, e->key) << "mirroring twice gives the stitch back";
        EXPECT_EQ(m->takes, e->takes);
        EXPECT_EQ(m->makes, e->makes);
        if (e->kind == StitchKind::Cable) {
            // The same cross the other way: LC and RC, LPC and RPC.
            std::string name(e->rs.text), mirrored(m->rs.text);
            const size_t side = name.find_first_of("LR", 3);
            ASSERT_NE(side, std::string::npos);
            name[side] = name[side] == 'L' ? 'R' : 'L';
            EXPECT_EQ(name, mirrored);
        }
    }
    EXPECT_EQ(mirrorSymbolKey("forwardslash"), "backwardslash");
    EXPECT_EQ(mirrorSymbolKey("backwardslash"), "forwardslash");
    EXPECT_EQ(mirrorSymbolKey("cable3leftleft"), "cable3rightright");
    EXPECT_EQ(mirrorSymbolKey("cable2leftright"), "cable2rightleft");
    EXPECT_EQ(mirrorSymbolKey("caret"), "caret");
    EXPECT_EQ(mirrorSymbolKey("symbol3"), "symbol3");
    EXPECT_EQ(mirrorSymbolKey(""), "");
    EXPECT_EQ(mirrorSymbolKey("unheard"), "unheard");
}

} // namespace
} // namespace tess
