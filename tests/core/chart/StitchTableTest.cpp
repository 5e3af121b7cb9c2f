// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RecordingSurface.h"
#include "chart/StitchTable.h"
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
// back, drawn either from a bottom corner or up to a top corner.
struct CableReading {
    bool rising = false;
    bool backFromBottom = false;
    int cells = 0;
};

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
    int backStrokes = 0;
    for (const test::DrawCall& l : lines) {
        if (r.rising ? onRising(l) : onFalling(l))
            continue;
        // The back stroke: which edge of the cable it reaches.
        ++backStrokes;
        r.backFromBottom = on(l.b, h) || on(l.d, h);
        EXPECT_NE(r.backFromBottom, on(l.b, 0) || on(l.d, 0)) << key << ": one end on an edge";
    }
    EXPECT_EQ(backStrokes, 1) << key;
    return r;
}

// Each cable means what its drawing shows: a right cross where the front stroke
// rises to the right, a left cross where it falls; a knit cross where the back
// stroke comes up from the bottom, a purl cross where it only reaches the top;
// one back stitch under the rest.
TEST(StitchTable, CablesMeanWhatTheirGlyphsDraw) {
    ASSERT_EQ(cables().size(), 8u);
    for (const StitchEntry* e : cables()) {
        const std::string key(e->key);
        SCOPED_TRACE(key);
        const CableReading r = readGlyph(key, e->takes);
        const std::string name(e->rs.text);
        const std::string cross = std::string(r.rising ? "R" : "L") + (r.backFromBottom ? "C" : "PC");
        EXPECT_EQ(name, std::to_string(r.cells - 1) + "/1 " + cross);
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
        EXPECT_EQ(static_cast<int>(rsFront.size()), e->takes - 1) << "all but one stitch cross in front";
        // A purl cross purls the stitch behind; the stitches in front stay knit.
        const bool purlCross = std::string(e->rs.text).find("PC") != std::string::npos;
        for (const auto& [stitch, knit] : rsTop)
            EXPECT_EQ(knit, !purlCross || rsFront.count(stitch) == 1) << "stitch " << stitch;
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
