// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
} // namespace tess
