// SPDX-License-Identifier: GPL-3.0-or-later
// A document's grid as the page painter draws it: numbers on all four sides,
// counted as each kind of chart is read, and a bolder line every N cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RecordingSurface.h"
#include "ScriptedPrompter.h"
#include "render/ChangeSurface.h"
#include "render/PagePainter.h"
#include "sheet/DocumentSheet.h"

namespace tess::test {
namespace {

struct NumberedDoc {
    EditorState s;
    ChangeSurface surface{15, "frmGrid", kSheetBackColor};
    ScriptedPrompter prompter;
    DocumentSheet sheet{s, surface, prompter};

    NumberedDoc(GridKind kind, int rows, int cols, int boldEvery) {
        s.chart.format = ChartFormat::Document;
        s.chart.settings.gridKind = kind;
        s.chart.document.rows = rows;
        s.chart.document.cols = cols;
        s.chart.document.boldEvery = boldEvery;
        s.chart.lines.assign(1, ChartLine{});
        sheet.load();
        sheet.size_form();
        std::string errX;
        sheet.draw_grid(errX);
    }
    std::vector<DrawCall> paint(unsigned parts, PageMedium medium = PageMedium::Screen) {
        RecordingSurface page(15, "frmGrid", kSheetBackColor, medium == PageMedium::Paper);
        const PageSource source{.state = s, .cells = s.chart.cells};
        PageOptions options;
        options.medium = medium;
        options.parts = parts;
        paintPage(source, page, options);
        return page.only({Op::Text, Op::Line});
    }
    const CellGrid& cells() const { return s.chart.cells; }
};

TEST(DocumentNumbers, StandOnAllFourSidesCountedAsTheKindIsRead) {
    struct Case {
        GridKind kind;
        // The number row 1 and column 1 (the top row, the left column) carry.
        int topRowNumber, leftColNumber;
    };
    for (const Case k : {Case{GridKind::Squares, 1, 1}, Case{GridKind::Knitting, 12, 25}}) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        NumberedDoc d(k.kind, 12, 25, 10);
        const CellGrid& c = d.cells();
        std::map<std::string, std::vector<DrawCall>> texts;
        for (const DrawCall& call : d.paint(page_part::Numbers))
            if (call.op == Op::Text)
                texts[call.text].push_back(call);
        // 1 and every tenth: rows 1 and 10, columns 1, 10 and 20, each on two sides.
        std::vector<std::string> numbers;
        for (const auto& [text, calls] : texts) {
            numbers.push_back(text);
            EXPECT_EQ(calls.size(), text == "20" ? 2u : 4u) << text;
        }
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "10", "20"}));
        // Row numbers left and right of the grid, column numbers above and below.
        const auto& ones = texts["1"];
        const double top = (c(1, 1).top + c(1, 1).bottom) / 2, bottom = (c(12, 1).top + c(12, 1).bottom) / 2;
        const double leftCol = (c(1, 1).left + c(1, 1).right) / 2,
                     rightCol = (c(1, 25).left + c(1, 25).right) / 2;
        int left = 0, right = 0, above = 0, below = 0;
        for (const DrawCall& t : ones) {
            const bool beside = t.a < c(1, 1).left || t.a > c(1, 25).right;
            left += t.a < c(1, 1).left;
            right += t.a > c(1, 25).right;
            above += !beside && t.b < c(1, 1).top;
            below += !beside && t.b > c(12, 1).bottom;
            // Row 1's number beside its row, column 1's number over its column.
            if (beside) {
                const double mid = t.b + 24 * 7 * 0.5;
                EXPECT_NEAR(mid, k.topRowNumber == 1 ? top : bottom, 20);
            } else {
                const double mid = t.a + 7 * 12 * 0.5;
                EXPECT_NEAR(mid, k.leftColNumber == 1 ? leftCol : rightCol, 20);
            }
        }
        EXPECT_EQ(left, 1);
        EXPECT_EQ(right, 1);
        EXPECT_EQ(above, 1);
        EXPECT_EQ(below, 1);
    }
}

TEST(DocumentNumbers, ABolderLineEveryNCellsFromWhereTheNumbersStart) {
    struct Case {
        GridKind kind;
        int boldEvery;
        std::vector<int> columnsBefore; // bold lines stand left of these columns (26: after the last)
    };
    const Case cases[] = {
        {GridKind::Squares, 10, {1, 11, 21, 26}},
        {GridKind::Knitting, 10, {1, 6, 16, 26}},
        {GridKind::Squares, 5, {1, 6, 11, 16, 21, 26}},
        {GridKind::Squares, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.kind) << " every " << k.boldEvery);
        NumberedDoc d(k.kind, 12, 25, k.boldEvery);
        const CellGrid& c = d.cells();
        std::vector<int> bold;
        for (const DrawCall& call : d.paint(page_part::GridLines)) {
            if (call.op != Op::Line || call.a != call.c || call.n < 2)
                continue;
            for (int j = 1; j <= 26; ++j)
                if (call.a == (j <= 25 ? c(1, j).left : c(1, 25).right))
                    bold.push_back(j);
            EXPECT_EQ(call.color, kBoldLineColor);
        }
        EXPECT_EQ(bold, k.columnsBefore);
    }
}

TEST(DocumentNumbers, OnPaperTheBoldLinesAreBlack) {
    NumberedDoc d(GridKind::Squares, 12, 25, 10);
    int bold = 0;
    for (const DrawCall& call : d.paint(page_part::GridLines, PageMedium::Paper))
        if (call.op == Op::Line && call.n >= 2) {
            EXPECT_EQ(call.color, 0);
            ++bold;
        }
    // Round the grid (four), after columns 10 and 20, and after row 10.
    EXPECT_EQ(bold, 4 + 2 + 1);
}

} // namespace
} // namespace tess::test
