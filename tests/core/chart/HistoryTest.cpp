// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: every user action is one step, undoing them all gives back
// the very file the chart started as, and redoing them all the final one.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChartActions.h"
#include "app/ChangeTracker.h"
#include "chart/History.h"

namespace tess::test {
namespace {

TEST(History, UndoingEveryActionGivesBackTheFileAndRedoingGivesTheLastOne) {
    ChartFixture f;
    std::mt19937 rng(1213);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    f.startingChart();
    const std::vector<uint8_t> original = f.fileBytes();
    const size_t stepsBefore = f.app.undoRedo().history().steps();

    const std::vector<Action> actions = everyAction(f, rng);
    for (int step = 0; step < 150; ++step) {
        const auto& [name, act] = actions[static_cast<size_t>(pick(0, int(actions.size()) - 1))];
        act();
        ASSERT_TRUE(f.prompter.done()) << step << ": " << name;
        // The chart holds the notes and the legend box the sheet shows.
        ASSERT_EQ(f.s.chart.notes, f.sheet().gatherNotes()) << step << ": " << name;
        ASSERT_EQ(f.s.chart.legendBox, f.sheet().legendBoxRect()) << step << ": " << name;
    }
    const std::vector<uint8_t> last = f.fileBytes();
    const size_t steps = f.app.undoRedo().history().steps();
    ASSERT_GT(steps, stepsBefore + 60) << "most actions changed something";

    int undone = 0;
    while (f.s.main.mnuEditUndoEnabled && undone < static_cast<int>(steps - stepsBefore)) {
        f.app.undoRedo().mnuEditUndo_Click();
        ++undone;
        ASSERT_EQ(f.s.chart.notes, f.sheet().gatherNotes()) << "undo " << undone;
    }
    EXPECT_EQ(f.fileBytes(), original);
    int redone = 0;
    while (f.s.main.mnuEditRedoEnabled) {
        f.app.undoRedo().mnuEditRedo_Click();
        ++redone;
    }
    EXPECT_EQ(redone, undone);
    EXPECT_EQ(f.fileBytes(), last);
    EXPECT_TRUE(f.prompter.done()) << "undo and redo ask nothing";
}

// The steps whose undo restores more than cells: lists, menus, the kind of
// sheet and the legend come back with the chart.
TEST(History, StepsThatChangeMoreThanCellsComeBackWhole) {
    struct Case {
        const char* what;
        const char* undoCaption;
        std::function<void(ChartFixture&)> edit;
        std::function<void(ChartFixture&)> checkUndone;
    };
    const Case cases[] = {
        {"grid type switch to brick after its warning", "&Undo Change Grid Type",
         [](ChartFixture& f) {
             f.prompter.expectAnyMessage(kGridTypeQuestion, "Change Grid Type", MsgAnswer::Ok);
             f.app.menus().mnuGridBrick_Click();
             ASSERT_NE(f.app.sheets().frmGridBrick(), nullptr);
         },
         [](ChartFixture& f) {
             ASSERT_NE(f.app.sheets().frmGrid(), nullptr);
             EXPECT_EQ(f.app.sheets().frmGridBrick(), nullptr);
             EXPECT_TRUE(f.s.main.mnuGridSquare);
             EXPECT_FALSE(f.s.main.mnuGridBrick);
             EXPECT_EQ(f.s.gridType, "s");
             EXPECT_TRUE(f.s.main.panel.lineToolsVisible);
             EXPECT_EQ(f.s.chart.cells(3, 4).color, f.s.penColor);
         }},
        {"squares per inch", "&Undo Change Squares per inch",
         [](ChartFixture& f) {
             f.s.main.comboSquares.index = 2;
             f.prompter.expectAnyMessage("Changing the number of squares per inch may cause data to be lost.",
                                         "Change Squares per inch", MsgAnswer::Ok);
             f.app.lists().comboSquares_Click();
         },
         [](ChartFixture& f) {
             EXPECT_EQ(f.s.main.comboSquares.index, 7);
             EXPECT_EQ(f.s.main.comboSquares.tag, "7");
             EXPECT_EQ(f.s.chart.cells(3, 9).color, f.s.penColor);
         }},
        {"clear all", "&Undo Clear All",
         [](ChartFixture& f) {
             f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
             f.app.tools().mnuEditClearAll_Click();
             EXPECT_FALSE(f.app.lists().has_data());
         },
         [](ChartFixture& f) {
             EXPECT_EQ(f.s.chart.cells(3, 2).color, f.s.penColor);
             EXPECT_EQ(f.sheet().notes.labels.size(), 1u);
             EXPECT_TRUE(f.s.main.clearAllLinesEnabled);
         }},
        {"palette apply", "&Undo Customize Palette",
         [](ChartFixture& f) {
             std::vector<LegendItem> colors = f.s.chart.paletteColors;
             colors[4].inLegend = kTrue16;
             colors[5].inLegend = kTrue16;
             applyCustomizedLegend(f.app, colors, f.s.chart.paletteSymbols);
         },
         [](ChartFixture& f) { EXPECT_EQ(f.s.chart.paletteColors[4].inLegend, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartFixture f;
        f.s.main.comboSquares.index = 7;
        f.app.lists().comboSquares_Click();
        f.startingChart();
        const std::vector<uint8_t> before = f.fileBytes();
        const size_t legendEntries = f.sheet().legend.lblColor.size() + f.sheet().legend.imageSymbol.size();

        c.edit(f);
        const std::vector<uint8_t> after = f.fileBytes();
        ASSERT_NE(after, before);
        EXPECT_EQ(f.s.main.mnuEditUndoCaption, c.undoCaption);

        f.app.undoRedo().mnuEditUndo_Click();
        EXPECT_EQ(f.fileBytes(), before);
        c.checkUndone(f);
        EXPECT_EQ(f.s.chart.legendBox, f.sheet().legendBoxRect());
        EXPECT_EQ(f.sheet().legend.lblColor.size() + f.sheet().legend.imageSymbol.size(), legendEntries);
        EXPECT_EQ(f.s.main.mnuEditRedoCaption, std::string("&Redo") + (c.undoCaption + 5));

        f.app.undoRedo().mnuEditRedo_Click();
        EXPECT_EQ(f.fileBytes(), after);
        f.app.undoRedo().mnuEditUndo_Click();
        EXPECT_EQ(f.fileBytes(), before);
        EXPECT_TRUE(f.prompter.done());
    }
}

TEST(History, UndoBackToTheSavedStateLeavesNothingToSave) {
    ChartFixture f;
    save_mirror(f.s, f.sheet());
    EXPECT_FALSE(f.s.main.mnuEditUndoEnabled);
    EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo");

    f.paintRow(2, 2, 5, 3);
    f.addNote("Cast on");
    EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo Add Note");
    EXPECT_TRUE(has_change(f.s, f.sheet()));
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.s.main.mnuEditUndoCaption, "&Undo Pen");
    EXPECT_EQ(f.s.main.mnuEditRedoCaption, "&Redo Add Note");
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_FALSE(has_change(f.s, f.sheet())) << "back where it was saved: Close asks nothing";
    EXPECT_FALSE(f.s.main.mnuEditUndoEnabled);
    f.app.undoRedo().mnuEditUndo_Click(); // nothing left: nothing happens
    f.app.undoRedo().mnuEditRedo_Click();
    EXPECT_TRUE(has_change(f.s, f.sheet()));

    // A new action drops what could have been redone.
    EXPECT_TRUE(f.s.main.mnuEditRedoEnabled);
    f.paintRow(4, 2, 5, 3);
    EXPECT_FALSE(f.s.main.mnuEditRedoEnabled);
    EXPECT_EQ(f.s.main.mnuEditRedoCaption, "&Redo");

    // New, Open and Close start the history empty.
    f.prompter.expectAnyMessage("Do you wish to SAVE Current Project before Opening New?", "Open New Project",
                                MsgAnswer::No);
    f.app.session().mnuFileNew_Click();
    EXPECT_FALSE(f.s.main.mnuEditUndoEnabled);
    EXPECT_EQ(f.app.undoRedo().history().steps(), 0u);
    EXPECT_TRUE(f.prompter.done());
}

TEST(History, AStrokeUnderWayIsNotCutInTwo) {
    ChartFixture f;
    f.paintRow(2, 2, 5, 3);
    f.app.tools().chkPen_Click(true);
    f.sheet().mouseDown(L, f.x(6, 2), f.y(6, 2));
    f.app.undoRedo().mnuEditUndo_Click(); // ignored while the pen is down
    EXPECT_EQ(f.s.chart.cells(2, 3).color, f.s.penColor);
    f.sheet().mouseUp(L, f.x(6, 2), f.y(6, 2));
    f.app.undoRedo().mnuEditUndo_Click();
    EXPECT_EQ(f.s.chart.cells(6, 2).color, "");
    EXPECT_EQ(f.s.chart.cells(2, 3).color, f.s.penColor);
}

// The history alone, on a bare chart: the limit drops the oldest steps and a
// step's bytes are what it changed, not the chart.
TEST(History, MemoryIsBoundedByDroppingTheOldestSteps) {
    Chart chart;
    chart.cells.allocate(100, 100);
    ChartDoor door(chart);
    ChartHistory history(200 * 1024);
    door.listen([&history](const ChartChange& c) { history.record(c); });
    auto paint = [&](int row, const std::string& color) {
        ChartEdit edit(door, "Pen");
        for (int c = 1; c <= 100; ++c)
            door.cell(row, c).color = color;
    };
    for (int k = 0; k < 400; ++k)
        paint(k % 100 + 1, std::to_string(k));
    EXPECT_LE(history.bytes(), history.limit());
    EXPECT_LT(history.steps(), 400u);
    EXPECT_GT(history.steps(), 50u) << "a step of 100 cells is small";
    // Everything still held undoes exactly, to the oldest step kept.
    const size_t kept = history.steps();
    for (size_t k = 0; k < kept; ++k)
        history.undo(door);
    EXPECT_FALSE(history.canUndo());
    const int firstKept = 400 - static_cast<int>(kept);
    ASSERT_GE(firstKept, 100);
    // The row painted by the first kept step shows what the step before it left.
    const int row = firstKept % 100 + 1;
    EXPECT_EQ(chart.cells(row, 50).color, std::to_string(firstKept - 100));

    history.setLimit(1);
    EXPECT_EQ(history.steps(), 1u) << "the newest step always stays";
}

} // namespace
} // namespace tess::test
