// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CellTextMap.h"
#include "model/Records.h"

namespace tess {
namespace {

// A cell's text reads back as it was written, equal texts are one number and
// different texts are different numbers, whatever their length, and numbers
// stay put as the table grows.
TEST(CellText, EqualTextsShareANumberAndEveryTextReadsBack) {
    const CellText none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.id(), 0u);
    EXPECT_EQ(CellText("").id(), 0u);
    EXPECT_EQ(none.str(), "");

    // Short and long texts, texts that share their first or last eight
    // characters or differ only in length, and a text with a zero byte.
    const std::vector<std::string> texts = {"255",
                                            "0",
                                            "skip",
                                            "16777215",
                                            "cable3leftleft_cell1",
                                            "cable3leftleft_cell2",
                                            "cable3rightleft_cell1",
                                            "cable3leftleft_cell12",
                                            "cable3le",
                                            "ft_cell1",
                                            std::string("a\0b", 3),
                                            "a",
                                            "ab",
                                            "16777216"};
    std::vector<CellText> interned;
    for (const std::string& t : texts)
        interned.emplace_back(t);
    // Enough further texts to grow the table several times over.
    std::vector<CellText> many;
    for (int k = 0; k < 5000; ++k)
        many.emplace_back("colour " + std::to_string(k));

    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(interned[i].str(), texts[i]);
        EXPECT_EQ(CellText(texts[i]).id(), interned[i].id());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(interned[i].id(), interned[j].id()) << texts[j];
    }
    for (int k = 0; k < 5000; ++k) {
        ASSERT_EQ(many[k].str(), "colour " + std::to_string(k));
        ASSERT_EQ(CellText("colour " + std::to_string(k)), many[k]);
    }
}

TEST(CellText, ACellsTextsCompareAndCombineLikeStrings) {
    GridCell cell;
    cell.color = std::string("255");
    cell.symbol = "cable2leftleft";
    EXPECT_EQ(cell.color, "255");
    EXPECT_EQ(cell.color, std::string("255"));
    EXPECT_NE(cell.color, "25");
    EXPECT_EQ(cell.symbol + "_cell1", "cable2leftleft_cell1");
    const std::string& text = cell.symbol;
    cell.symbol.clear();
    EXPECT_TRUE(cell.symbol.empty());
    EXPECT_EQ(text, "cable2leftleft"); // the stored text itself is never changed

    GridCell same;
    same.color = "255";
    same.symbol = "";
    EXPECT_EQ(cell, same);
}

// A table keyed by cell texts finds every text it was given, and only those,
// keeps the order in which they were added, makes each value once, and
// survives growing, also while a value is being made.
TEST(CellTextMap, KeepsOneValuePerTextInTheOrderTheyTurnedUp) {
    CellTextMap<int> map;
    std::vector<CellText> texts;
    for (int k = 0; k < 3000; ++k)
        texts.emplace_back("map text " + std::to_string(k));
    int made = 0;
    // Every text three times, the later times out of order.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t k = 0; k < texts.size(); ++k) {
            const CellText& t = texts[pass == 0 ? k : (k * 7 + pass) % texts.size()];
            ++map.get(t, [&made](const CellText&) {
                ++made;
                return 0;
            });
        }
    EXPECT_EQ(made, 3000);
    ASSERT_EQ(map.size(), texts.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        ASSERT_EQ(map.entries()[k].first, texts[k]);
        ASSERT_EQ(map.entries()[k].second, 3);
        ASSERT_NE(map.find(texts[k]), nullptr);
        ASSERT_EQ(*map.find(texts[k]), 3);
    }
    EXPECT_EQ(map.find(CellText("map text 3000")), nullptr);
    EXPECT_EQ(map.find(CellText()), nullptr);

    // A value made from other entries of the same table, which then grows
    // while the new value is still being made.
    CellTextMap<std::string> nested;
    for (int k = 0; k < 40; ++k) {
        const CellText outer("outer " + std::to_string(k));
        const std::string& v = nested.get(outer, [&nested, k](const CellText& text) {
            for (int j = 0; j < 3; ++j)
                nested.get(CellText("inner " + std::to_string(k) + "." + std::to_string(j)));
            return text.str() + "!";
        });
        ASSERT_EQ(v, outer.str() + "!");
    }
    EXPECT_EQ(nested.size(), 160u);
    EXPECT_EQ(*nested.find(CellText("outer 39")), "outer 39!");
    EXPECT_EQ(*nested.find(CellText("inner 39.2")), "");
    EXPECT_EQ(nested.entries()[0].first, "inner 0.0");
}

} // namespace
} // namespace tess
