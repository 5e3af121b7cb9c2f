// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's one door: every user action is heard, once, and what the notice
// recorded puts the chart back exactly as it was.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChartActions.h"
#include "chart/ChartDoor.h"

namespace tess::test {
namespace {

// What an edit may change: the cells by colour and symbol (their place on the
// sheet follows the settings), everything else whole.
void expectSameContent(const Chart& a, const Chart& b, const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(a.cells.rows(), b.cells.rows());
    ASSERT_EQ(a.cells.cols(), b.cells.cols());
    for (int i = 0; i <= a.cells.rows(); ++i)
        for (int j = 0; j <= a.cells.cols(); ++j) {
            ASSERT_EQ(a.cells(i, j).color, b.cells(i, j).color) << i << "," << j;
            ASSERT_EQ(a.cells(i, j).symbol, b.cells(i, j).symbol) << i << "," << j;
        }
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.paletteColors, b.paletteColors);
    EXPECT_EQ(a.paletteSymbols, b.paletteSymbols);
    EXPECT_EQ(a.projectInfo, b.projectInfo);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(a.legendBox, b.legendBox);
}

// A 10 squares/in chart whose door notices are kept.
struct DoorFixture : ChartFixture {
    DoorFixture() {
        s.main.comboSquares.index = 7;
        app.lists().comboSquares_Click();
        listener = s.door.listen([this](const ChartChange& c) { heard.push_back(c); });
    }
    std::vector<ChartChange> heard;
    int listener = 0;
};

TEST(ChartDoor, WritesOutsideAnEditAreRefusedAndNestedEditsSendOneNotice) {
    Chart chart;
    chart.cells.allocate(3, 3);
    ChartDoor door(chart);
    std::vector<ChartChange> heard;
    const int id = door.listen([&](const ChartChange& c) { heard.push_back(c); });
    EXPECT_THROW(door.cell(1, 1), std::logic_error);
    EXPECT_THROW(door.lines(), std::logic_error);
    {
        ChartEdit outer(door, "Fill");
        door.cell(1, 1).color = "255";
        {
            ChartEdit inner(door, "Pen");
            door.cell(2, 3).color = "0";
            door.cell(1, 1).color = "65280"; // recorded once, as before the edit
        }
        EXPECT_TRUE(heard.empty());
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].action, "Fill");
    EXPECT_EQ(heard[0].parts, unsigned{kChartCells});
    EXPECT_EQ(heard[0].cells, (CellRange{1, 1, 2, 3}));
    EXPECT_EQ(heard[0].cellsBefore.at({1, 1}), CellContent{});
    restoreBefore(chart, heard[0]);
    EXPECT_EQ(chart.cells(1, 1).color, "");
    EXPECT_EQ(chart.cells(2, 3).color, "");

    { ChartEdit nothing(door, "Select"); } // an edit that wrote nothing is not news
    EXPECT_EQ(heard.size(), 1u);
    {
        ChartEdit same(door, "Pen"); // nor one that wrote back what was there
        door.cell(2, 2).color = "";
        door.lines();
        door.settings().gridShown = chart.settings.gridShown;
    }
    EXPECT_EQ(heard.size(), 1u);
    {
        ChartEdit some(door, "Pen"); // only what changed is reported
        door.cell(2, 2).color = "";
        door.cell(3, 1).color = "255";
        door.settings();
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].parts, unsigned{kChartCells});
    EXPECT_EQ(heard[1].cellsBefore.size(), 1u);
    door.unlisten(id);
    {
        ChartEdit e(door, "Pen");
        door.cell(3, 3).color = "1";
    }
    EXPECT_EQ(heard.size(), 2u) << "nothing heard after unlisten";
}

// A whole array put in place (an undo of Clear All on a large chart) is
// recorded as it was before the edit, single cells written earlier included.
TEST(ChartDoor, AReplacedArrayIsRecordedAsBeforeTheEdit) {
    Chart chart;
    chart.cells.allocate(3, 4);
    chart.cells(2, 2).color = "255";
    const Chart original = chart;
    ChartDoor door(chart);
    std::vector<ChartChange> heard;
    door.listen([&](const ChartChange& c) { heard.push_back(c); });
    EXPECT_THROW(door.replaceLayout(CellGrid{}), std::logic_error);
    {
        ChartEdit edit(door, "Undo Clear All");
        door.cell(2, 2).color = "0";
        CellGrid next;
        next.allocate(3, 4);
        next(1, 4).symbol = "dash";
        door.replaceLayout(std::move(next));
    }
    EXPECT_EQ(chart.cells(1, 4).symbol, "dash");
    EXPECT_TRUE(chart.cells(2, 2).color.empty());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].parts & (kChartCells | kChartLayout), unsigned{kChartCells | kChartLayout});
    ASSERT_TRUE(heard[0].layoutBefore.has_value());
    Chart restored = chart;
    restoreBefore(restored, heard[0]);
    expectSameContent(restored, original, "restored");
}

TEST(ChartDoor, NewOpenAndCloseAreAnnouncedAsReplacements) {
    DoorFixture f;
    f.prompter.expectAnyMessage("Do you wish to Save changes?", "Close", MsgAnswer::No);
    f.app.session().mnuFileClose_Click();
    ASSERT_FALSE(f.heard.empty());
    EXPECT_EQ(f.heard.back().parts, unsigned{kChartReplaced});
    EXPECT_EQ(f.heard.back().action, "Close");
}

// Random user actions of every kind on one chart. After each, the notices it
// sent must put the chart back to what it was before: a write that went
// around the door would be missing from them.
TEST(ChartDoor, EveryUserActionIsHeardAndItsRecordPutsTheChartBack) {
    DoorFixture f;
    std::mt19937 rng(20261213);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::vector<Action> actions = everyAction(f, rng);
    for (int step = 0; step < 150; ++step) {
        const auto& [name, act] = actions[static_cast<size_t>(pick(0, int(actions.size()) - 1))];
        const Chart before = f.s.chart;
        f.heard.clear();
        act();
        Chart restored = f.s.chart;
        for (auto it = f.heard.rbegin(); it != f.heard.rend(); ++it)
            restoreBefore(restored, *it);
        expectSameContent(restored, before, std::to_string(step) + ": " + name);
        if (HasFatalFailure())
            return;
    }
    EXPECT_TRUE(f.prompter.done());
}

} // namespace
} // namespace tess::test
