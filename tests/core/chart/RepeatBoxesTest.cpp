// SPDX-License-Identifier: GPL-3.0-or-later
// Repeat boxes drawn from a selection on a document, refused where they cannot
// be worked, taken away again, and undone like any other edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/History.h"
#include "chart/RepeatBoxes.h"

namespace tess {
namespace {

Chart documentOf(int rows, int cols) {
    Chart chart;
    chart.format = ChartFormat::Document;
    chart.settings.gridKind = GridKind::Knitting;
    chart.document.rows = rows;
    chart.document.cols = cols;
    chart.cells.allocate(rows, cols);
    return chart;
}

// Arguments go top, left, bottom, right, the order CellRange is built in.
CellRange range(int top, int left, int bottom, int right) {
    return CellRange{top, left, bottom, right};
}

TEST(RepeatBoxes, ASelectionMakesABoxOfColumnsRowsOrBoth) {
    const CellRange r = range(3, 4, 6, 9);
    // RepeatBox fields go firstRow, lastRow, firstCol, lastCol, times. Columns keeps the range's
    // columns only and drops times; Rows keeps rows and times; Both keeps both.
    EXPECT_EQ(repeatBoxFromRange(r, RepeatDirection::Columns, 5), (RepeatBox{0, 0, 4, 9, 0}))
        << "columns repeat across the row; times are for rows";
    EXPECT_EQ(repeatBoxFromRange(r, RepeatDirection::Rows, 5), (RepeatBox{3, 6, 0, 0, 5}));
    EXPECT_EQ(repeatBoxFromRange(r, RepeatDirection::Both, 0), (RepeatBox{3, 6, 4, 9, 0}));
    // An empty range gives an empty box whatever the direction.
    EXPECT_EQ(repeatBoxFromRange(CellRange{}, RepeatDirection::Both, 2), RepeatBox{});
    const Chart chart = documentOf(10, 20);
    // Rows 0 stand for the chart's full height, columns 0 for its full width.
    EXPECT_EQ(repeatBoxCells(chart, RepeatBox{0, 0, 4, 9, 0}), range(1, 4, 10, 9))
        << "the chart's full height";
    EXPECT_EQ(repeatBoxCells(chart, RepeatBox{3, 6, 0, 0, 2}), range(3, 1, 6, 20)) << "its full width";
}

TEST(RepeatBoxes, BoxesThatCannotBeWorkedAreRefusedWithTheirReason) {
    Chart chart = documentOf(10, 20);
    // One box takes columns 4–9 on every row, the other rows 2–5 worked 3 times; the cases are
    // checked against both.
    chart.document.repeats.push_back(RepeatBox{0, 0, 4, 9, 0});
    chart.document.repeats.push_back(RepeatBox{2, 5, 0, 0, 3});
    struct Case {
        RepeatBox box;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {RepeatBox{0, 0, 10, 13, 0}, ""},
        {RepeatBox{7, 8, 12, 13, 2}, ""},
        {RepeatBox{2, 5, 12, 13, 3}, ""}, // the same rows the same number of times
        {RepeatBox{}, "Select the cells of one repeat first."},
        {RepeatBox{0, 0, 18, 21, 0}, "The repeat box must lie inside the chart."},
        {RepeatBox{9, 11, 0, 0, 2}, "The repeat box must lie inside the chart."},
        {RepeatBox{0, 0, 1, 20, 0},
         "A repeat of every column repeats nothing; select the columns of one repeat."},
        {RepeatBox{0, 0, 4, 9, 0}, "That repeat box is already on the chart."},
        {RepeatBox{1, 1, 8, 12, 2},
         "The repeat box shares columns with another box on the same rows; remove that one first."},
        {RepeatBox{4, 7, 0, 0, 2}, "The repeat box shares some of its rows with another box; repeat the same "
                                   "rows the same number of times, "
                                   "or remove that box first."},
        {RepeatBox{2, 5, 12, 13, 4}, "The repeat box shares some of its rows with another box; repeat the "
                                     "same rows the same number of times, "
                                     "or remove that box first."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(repeatBoxProblem(chart, c.box), c.problem)
            << c.box.firstRow << "-" << c.box.lastRow << " x " << c.box.firstCol << "-" << c.box.lastCol;
    Chart sheet = chart;
    sheet.format = ChartFormat::Sheet;
    // Repeat boxes are refused on a sheet even where the same box fits a document.
    EXPECT_EQ(repeatBoxProblem(sheet, RepeatBox{0, 0, 10, 13, 0}),
              "Repeat boxes belong to charts of any size; a sheet chart cannot hold them.");
}

TEST(RepeatBoxes, AddedAndRemovedAsEditsThatUndo) {
    Chart chart = documentOf(10, 20);
    ChartDoor door(chart);
    ChartHistory history;
    std::vector<std::string> heard;
    // Each edit reaches the listener, which records it in history so undo and redo can be tested.
    door.listen([&](const ChartChange& c) {
        heard.push_back(c.action);
        EXPECT_EQ(c.parts, unsigned(kChartDocument));
        history.record(c);
    });
    EXPECT_TRUE(addRepeatBox(door, RepeatBox{0, 0, 4, 9, 0}));
    EXPECT_TRUE(addRepeatBox(door, RepeatBox{2, 3, 12, 15, 2}));
    // Columns 5–6 meet the first box, so the add fails and no change is heard.
    EXPECT_FALSE(addRepeatBox(door, RepeatBox{0, 0, 5, 6, 0})) << "overlaps the first";
    EXPECT_EQ(chart.document.repeats.size(), 2u);
    // Row 2, column 14 lies in the second box only (rows 2–3, columns 12–15).
    EXPECT_EQ(repeatBoxesMeeting(chart, range(2, 14, 2, 14)), std::vector<size_t>{1});
    EXPECT_EQ(repeatBoxesMeeting(chart, range(1, 1, 10, 20)), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(repeatBoxesMeeting(chart, range(5, 1, 6, 3)).empty());
    // Rows 9–10 of column 5 meet only the first box, and one removal is counted.
    EXPECT_EQ(removeRepeatBoxes(door, range(9, 5, 10, 5)), 1) << "any cell of the box's frame";
    EXPECT_EQ(chart.document.repeats, (std::vector<RepeatBox>{RepeatBox{2, 3, 12, 15, 2}}));
    // Where no box meets the range, nothing is removed and no change is heard: three actions in
    // all.
    EXPECT_EQ(removeRepeatBoxes(door, range(5, 1, 6, 3)), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Add Repeat Box", "Add Repeat Box", "Remove Repeat Box"}));
    // The first undo restores the removed box; two more take both additions away.
    history.undo(door);
    EXPECT_EQ(chart.document.repeats.size(), 2u);
    history.undo(door);
    history.undo(door);
    EXPECT_TRUE(chart.document.repeats.empty());
    history.redo(door);
    EXPECT_EQ(chart.document.repeats, (std::vector<RepeatBox>{RepeatBox{0, 0, 4, 9, 0}}));
}

TEST(RepeatBoxes, BoxesAChartNoLongerHoldsAreLeftOut) {
    Chart chart = documentOf(4, 6);
    // A 4 × 6 chart holds rows 1–4 and columns 1–6 but not row 5 or column 7.
    EXPECT_TRUE(repeatBoxFits(chart, RepeatBox{1, 4, 1, 6, 0}));
    EXPECT_FALSE(repeatBoxFits(chart, RepeatBox{1, 5, 1, 6, 0}));
    EXPECT_FALSE(repeatBoxFits(chart, RepeatBox{0, 0, 2, 7, 0}));
    EXPECT_FALSE(repeatBoxFits(chart, RepeatBox{}));
}

} // namespace
} // namespace tess
