// The chart's one door: every user action is heard, once, and what the notice
// recorded puts the chart back exactly as it was.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ApplyLegend.h"
#include "app/ProjectProperties.h"
#include "chart/ChartDoor.h"

namespace tess::test {
namespace {

constexpr int L = SheetWindow::LeftButton;

// What an edit may change, compared as content: a cell's place on the sheet is
// compared only when the whole array was laid out again.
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
    EXPECT_EQ(a.settings.squaresIndex, b.settings.squaresIndex);
    EXPECT_EQ(a.settings.gridKind, b.settings.gridKind);
    EXPECT_EQ(a.settings.sheetOrientation, b.settings.sheetOrientation);
    EXPECT_EQ(a.settings.lineWidthPixels, b.settings.lineWidthPixels);
    EXPECT_EQ(a.settings.gridShown, b.settings.gridShown);
}

// A new 10 squares/in chart with 144-twip cells from (720, 1420); no copy or
// move questions.
struct DoorFixture : AppFixture {
    DoorFixture() {
        newProject();
        s.main.comboSquares.index = 7;
        app.lists().comboSquares_Click();
        s.confirmCopy = s.confirmMove = "F";
        s.main.mnuConfirmCopy = s.main.mnuConfirmMove = false;
        listener = s.door.listen([this](const ChartChange& c) { heard.push_back(c); });
    }
    GridSheet& sheet() { return *app.sheets().frmGrid(); }
    double cx(int c) const { return 720 + 144 * (c - 1) + 72; }
    double cy(int r) const { return 1420 + 144 * (r - 1) + 72; }
    void drag(int r1, int c1, int r2, int c2) {
        sheet().mouseDown(L, cx(c1), cy(r1));
        sheet().mouseMove(L, cx(c2), cy(r2));
        sheet().mouseUp(L, cx(c2), cy(r2));
    }
    void select(int r1, int c1, int r2, int c2) {
        app.tools().chkSelect_Click(true);
        drag(r1, c1, r2, c2);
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
    const std::vector<std::pair<std::string, std::function<void()>>> actions = {
        {"pen stroke",
         [&] {
             f.app.pen().wellClicked(pick(0, 9));
             f.app.tools().chkPen_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
         }},
        {"cable stamp",
         [&] {
             f.app.pen().pictureSymbolClicked(pick(8, 15));
             f.app.tools().chkPen_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.pen().cmdNoSymbol_Click();
         }},
        {"eraser stroke",
         [&] {
             f.app.tools().chkErase_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.tools().chkErase_Click(false);
         }},
        {"fill",
         [&] {
             f.select(pick(1, 10), pick(1, 10), pick(11, 25), pick(11, 25));
             f.app.pen().wellClicked(pick(0, 9));
             f.app.tools().chkFill_Click(true);
             f.sheet().mouseDown(L, f.cx(12), f.cy(12));
             f.sheet().mouseUp(L, f.cx(12), f.cy(12));
         }},
        {"copy or move",
         [&] {
             f.select(pick(1, 10), pick(1, 10), pick(11, 20), pick(11, 20));
             if (pick(0, 1))
                 f.app.tools().chkCopy_Click(true);
             else
                 f.app.tools().chkMove_Click(true);
             f.drag(12, 12, pick(1, 40), pick(1, 40));
         }},
        {"line",
         [&] {
             f.app.tools().chkDrawLine_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
         }},
        {"clear all lines", [&] { f.app.tools().mnuEditClearAllLines_Click(); }},
        {"clear all",
         [&] {
             f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
             f.app.tools().mnuEditClearAll_Click();
         }},
        {"density",
         [&] {
             f.s.main.comboSquares.index = pick(5, 9);
             if (f.s.main.comboSquares.index != f.s.chart.settings.squaresIndex && f.app.lists().has_data())
                 f.prompter.expectAnyMessage(
                     "Changing the number of squares per inch may cause data to be lost.",
                     "Change Squares per inch", MsgAnswer::Ok);
             f.app.lists().comboSquares_Click();
         }},
        {"line width",
         [&] {
             f.s.main.comboLineWidth.index = pick(0, 2);
             f.app.lists().comboLineWidth_Click();
         }},
        {"grid shown", [&] { f.app.menus().mnuShowGrid_Click(); }},
        {"palette",
         [&] {
             std::vector<LegendItem> colors = f.s.chart.paletteColors;
             colors[static_cast<size_t>(pick(0, 18))].color = pick(0, 0xffffff);
             colors[static_cast<size_t>(pick(0, 18))].inLegend = kTrue16;
             applyCustomizedLegend(f.app, colors, f.s.chart.paletteSymbols);
         }},
        {"properties",
         [&] { applyProjectProperties(f.app, "Vest " + std::to_string(pick(0, 9)), "Ann", "Front"); }},
    };
    for (int step = 0; step < 120; ++step) {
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
