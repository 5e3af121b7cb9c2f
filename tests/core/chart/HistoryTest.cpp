// Undo and redo: every user action is one step, undoing them all gives back
// the very file the chart started as, and redoing them all the final one.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ApplyLegend.h"
#include "app/ProjectProperties.h"
#include "chart/History.h"
#include "model/ChangeTracker.h"
#include "model/ProjectFile.h"

namespace tess::test {
namespace {

constexpr int L = SheetWindow::LeftButton;
const char* const kBeadSizes[] = {"Grid .12", "Grid .18", "Grid .25"};
const char* const kGridTypeQuestion =
    "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?";

struct HistoryFixture : AppFixture {
    HistoryFixture() {
        newProject();
        s.confirmCopy = s.confirmMove = "F";
        s.main.mnuConfirmCopy = s.main.mnuConfirmMove = false;
    }
    SheetWindow& sheet() { return *app.sheets().activeSheet(); }
    std::vector<uint8_t> fileBytes() { return encodeProjectFile(app.files().projectFileData(sheet())); }
    bool brick() const { return !s.usesSquareSheet(); }
    // The centre of a cell, clamped to the grid.
    double x(int r, int c) const { return cellX(clampRow(r), clampCol(c)); }
    double y(int r, int c) const { return cellY(clampRow(r), clampCol(c)); }
    int clampRow(int r) const { return std::clamp(r, 1, s.chart.cells.rows()); }
    int clampCol(int c) const { return std::clamp(c, 1, s.chart.cells.cols()); }
    void drag(int r1, int c1, int r2, int c2) {
        sheet().mouseDown(L, x(r1, c1), y(r1, c1));
        sheet().mouseMove(L, x(r2, c2), y(r2, c2));
        sheet().mouseUp(L, x(r2, c2), y(r2, c2));
    }
    void select(int r1, int c1, int r2, int c2) {
        app.tools().chkSelect_Click(true);
        drag(r1, c1, r2, c2);
    }
    // Answers the data-loss question when the change would ask it.
    void expectLossQuestion(const std::string& text, const std::string& title) {
        if (app.lists().has_data())
            prompter.expectAnyMessage(text, title, MsgAnswer::Ok);
    }
    void addNote(const std::string& text) {
        prompter.expectInput("Enter Note text.", "Add Note", true, text);
        app.tools().cmdNote_Click();
    }
    // A pen stroke of one colour over a row of cells.
    void paintRow(int row, int fromCol, int toCol, int well) {
        app.pen().wellClicked(well);
        app.tools().chkPen_Click(true);
        drag(row, fromCol, row, toCol);
        app.tools().chkPen_Click(false);
    }
};

using Action = std::pair<std::string, std::function<void()>>;

// User actions of every kind, each drawing its places from the generator.
std::vector<Action> everyAction(HistoryFixture& f, std::mt19937& rng) {
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto noteIndex = [&f, pick]() -> int {
        const auto& labels = f.sheet().notes.labels;
        if (labels.empty())
            return 0;
        auto it = labels.begin();
        std::advance(it, pick(0, static_cast<int>(labels.size()) - 1));
        return it->first;
    };
    return {
        {"pen stroke",
         [&f, pick] {
             f.app.pen().wellClicked(pick(0, 9));
             f.app.tools().chkPen_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
         }},
        {"cable stamp",
         [&f, pick] {
             if (f.brick())
                 return;
             f.app.pen().pictureSymbolClicked(pick(8, 15));
             f.app.tools().chkPen_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.pen().cmdNoSymbol_Click();
         }},
        {"eraser stroke",
         [&f, pick] {
             f.app.tools().chkErase_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.tools().chkErase_Click(false);
         }},
        {"fill or erase a range",
         [&f, pick] {
             f.select(pick(1, 10), pick(1, 10), pick(11, 25), pick(11, 25));
             f.app.pen().wellClicked(pick(0, 9));
             if (pick(0, 3) == 0)
                 f.app.tools().chkErase_Click(true);
             else
                 f.app.tools().chkFill_Click(true);
             f.sheet().mouseDown(L, f.x(12, 12), f.y(12, 12));
             f.sheet().mouseUp(L, f.x(12, 12), f.y(12, 12));
         }},
        {"copy or move",
         [&f, pick] {
             f.select(pick(1, 10), pick(1, 10), pick(11, 20), pick(11, 20));
             if (pick(0, 1))
                 f.app.tools().chkCopy_Click(true);
             else
                 f.app.tools().chkMove_Click(true);
             f.drag(12, 12, pick(1, 40), pick(1, 40));
         }},
        {"line",
         [&f, pick] {
             if (f.brick())
                 return;
             f.app.tools().chkDrawLine_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.tools().chkDrawLine_Click(false);
         }},
        {"clear all lines",
         [&f] {
             if (!f.brick())
                 f.app.tools().mnuEditClearAllLines_Click();
         }},
        {"clear all",
         [&f] {
             f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
             f.app.tools().mnuEditClearAll_Click();
         }},
        {"add note", [&f, pick] { f.addNote("note " + std::to_string(pick(0, 99))); }},
        {"edit note",
         [&f, pick, noteIndex] {
             if (const int i = noteIndex()) {
                 f.prompter.expectInput("Enter Note text.", "Add Note", true,
                                        "edited " + std::to_string(pick(0, 9)));
                 f.sheet().editNote(i);
             }
         }},
        {"move note",
         [&f, pick, noteIndex] {
             if (const int i = noteIndex()) {
                 f.sheet().noteMouseDown(i, L, 20, 20);
                 f.sheet().noteMouseMove(i, L, 20 + pick(-300, 300), 20 + pick(0, 900));
                 f.sheet().noteMouseUp(i);
             }
         }},
        {"delete note",
         [&f, noteIndex] {
             if (const int i = noteIndex())
                 f.sheet().deleteNote(i);
         }},
        {"clear all notes", [&f] { f.app.tools().mnuEditClearNotes_Click(); }},
        {"move legend",
         [&f, pick] {
             f.sheet().legendMouseDown(L, 100, 100);
             f.sheet().legendMouseMove(L, 100 + pick(-500, 500), 100 + pick(-500, 500));
             f.sheet().legendMouseUp();
         }},
        {"density",
         [&f, pick] {
             MainWindowState& m = f.s.main;
             if (f.brick()) {
                 m.comboGrid.index = pick(0, 2);
                 if (m.comboGrid.tag != kBeadSizes[m.comboGrid.index])
                     f.expectLossQuestion("Changing the Grid cell size may cause data to be lost.",
                                          "Change Cell Size");
                 f.app.lists().comboGrid_Click();
             } else if (m.mnuGridknitting) {
                 m.comboRows.index = pick(5, 9);
                 if (m.comboRows.index != f.s.chart.settings.rowsIndex)
                     f.expectLossQuestion("Changing the number of rows per inch may cause data to be lost.",
                                          "Change Rows per inch");
                 f.app.lists().comboRows_Click();
             } else {
                 m.comboSquares.index = pick(5, 9);
                 if (m.comboSquares.index != f.s.chart.settings.squaresIndex)
                     f.expectLossQuestion(
                         "Changing the number of squares per inch may cause data to be lost.",
                         "Change Squares per inch");
                 f.app.lists().comboSquares_Click();
             }
         }},
        {"brick orientation",
         [&f] {
             if (!f.brick())
                 return;
             ListState& list = f.s.main.comboBrickOrientation;
             list.index = 1 - list.index;
             f.expectLossQuestion("Changing the Grid Orientation may cause data to be lost.",
                                  "Change Grid Orientation");
             f.app.lists().comboBrickOrientation_Click();
         }},
        {"sheet orientation",
         [&f] {
             f.s.main.comboOrientation.index = 1 - f.s.chart.settings.sheetOrientation;
             f.expectLossQuestion("Changing the Sheet Orientation may cause data to be lost.",
                                  "Change Sheet Orientation");
             f.app.lists().comboOrientation_Click();
         }},
        {"view scale",
         [&f] {
             f.s.main.comboScale.index = f.s.chart.settings.viewScale == 1 ? 1 : 0;
             f.app.lists().comboScale_Click();
         }},
        {"line width",
         [&f, pick] {
             if (f.brick())
                 return;
             f.s.main.comboLineWidth.index = pick(0, 2);
             f.app.lists().comboLineWidth_Click();
         }},
        {"grid colour",
         [&f, pick] {
             if (!f.brick())
                 return;
             f.s.main.comboGridColor.index = pick(0, 10);
             f.app.lists().comboGridColor_Click();
         }},
        {"show or hide grid", [&f] { f.app.menus().mnuShowGrid_Click(); }},
        {"show or hide legend", [&f] { f.app.menus().mnuOptionsHideLegend_Click(); }},
        {"grid type",
         [&f, pick] {
             const int to = pick(0, 5); // brick now and then, squares and knitting often
             const std::string current = f.s.gridType;
             const std::string next = to == 0 ? "b" : to % 2 ? "s" : "k";
             if (next != current && (next == "b" || current == "b") && f.app.lists().has_data())
                 f.prompter.expectAnyMessage(kGridTypeQuestion, "Change Grid Type", MsgAnswer::Ok);
             if (next == "b")
                 f.app.menus().mnuGridBrick_Click();
             else if (next == "s")
                 f.app.menus().mnuGridSquare_Click();
             else
                 f.app.menus().mnuGridknitting_Click();
         }},
        {"palette",
         [&f, pick] {
             std::vector<LegendItem> colors = f.s.chart.paletteColors;
             std::vector<SymbolItem> symbols = f.s.chart.paletteSymbols;
             colors[static_cast<size_t>(pick(0, 18))].color = pick(0, 0xffffff);
             colors[static_cast<size_t>(pick(0, 18))].inLegend = kTrue16;
             symbols[static_cast<size_t>(pick(0, 24))].inLegend = kTrue16;
             applyCustomizedLegend(f.app, colors, symbols);
         }},
        {"properties",
         [&f, pick] { applyProjectProperties(f.app, "Vest " + std::to_string(pick(0, 9)), "Ann", "Front"); }},
    };
}

TEST(History, UndoingEveryActionGivesBackTheFileAndRedoingGivesTheLastOne) {
    HistoryFixture f;
    std::mt19937 rng(1213);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // A chart with a little of everything to start from.
    f.paintRow(3, 2, 9, 2);
    f.addNote("Cast on");
    f.app.tools().chkDrawLine_Click(true);
    f.drag(2, 2, 6, 8);
    f.app.tools().chkDrawLine_Click(false);
    const std::vector<uint8_t> original = f.fileBytes();
    const size_t stepsBefore = f.app.undoRedo().history().steps();

    const std::vector<Action> actions = everyAction(f, rng);
    std::vector<std::string> done;
    for (int step = 0; step < 150; ++step) {
        const auto& [name, act] = actions[static_cast<size_t>(pick(0, int(actions.size()) - 1))];
        act();
        done.push_back(name);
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
        std::function<void(HistoryFixture&)> edit;
        std::function<void(HistoryFixture&)> checkUndone;
    };
    const Case cases[] = {
        {"grid type switch to brick after its warning", "&Undo Change Grid Type",
         [](HistoryFixture& f) {
             f.prompter.expectAnyMessage(kGridTypeQuestion, "Change Grid Type", MsgAnswer::Ok);
             f.app.menus().mnuGridBrick_Click();
             ASSERT_NE(f.app.sheets().frmGridBrick(), nullptr);
         },
         [](HistoryFixture& f) {
             ASSERT_NE(f.app.sheets().frmGrid(), nullptr);
             EXPECT_EQ(f.app.sheets().frmGridBrick(), nullptr);
             EXPECT_TRUE(f.s.main.mnuGridSquare);
             EXPECT_FALSE(f.s.main.mnuGridBrick);
             EXPECT_EQ(f.s.gridType, "s");
             EXPECT_TRUE(f.s.main.panel.lineToolsVisible);
             EXPECT_EQ(f.s.chart.cells(3, 4).color, f.s.penColor);
         }},
        {"squares per inch", "&Undo Change Squares per inch",
         [](HistoryFixture& f) {
             f.s.main.comboSquares.index = 2;
             f.prompter.expectAnyMessage("Changing the number of squares per inch may cause data to be lost.",
                                         "Change Squares per inch", MsgAnswer::Ok);
             f.app.lists().comboSquares_Click();
         },
         [](HistoryFixture& f) {
             EXPECT_EQ(f.s.main.comboSquares.index, 7);
             EXPECT_EQ(f.s.main.comboSquares.tag, "7");
             EXPECT_EQ(f.s.chart.cells(3, 9).color, f.s.penColor);
         }},
        {"clear all", "&Undo Clear All",
         [](HistoryFixture& f) {
             f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
             f.app.tools().mnuEditClearAll_Click();
             EXPECT_FALSE(f.app.lists().has_data());
         },
         [](HistoryFixture& f) {
             EXPECT_EQ(f.s.chart.cells(3, 2).color, f.s.penColor);
             EXPECT_EQ(f.sheet().notes.labels.size(), 1u);
             EXPECT_TRUE(f.s.main.clearAllLinesEnabled);
         }},
        {"palette apply", "&Undo Customize Palette",
         [](HistoryFixture& f) {
             std::vector<LegendItem> colors = f.s.chart.paletteColors;
             colors[4].inLegend = kTrue16;
             colors[5].inLegend = kTrue16;
             applyCustomizedLegend(f.app, colors, f.s.chart.paletteSymbols);
         },
         [](HistoryFixture& f) { EXPECT_EQ(f.s.chart.paletteColors[4].inLegend, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryFixture f;
        f.s.main.comboSquares.index = 7;
        f.app.lists().comboSquares_Click();
        f.paintRow(3, 2, 9, 2);
        f.addNote("Cast on");
        f.app.tools().chkDrawLine_Click(true);
        f.drag(2, 2, 6, 8);
        f.app.tools().chkDrawLine_Click(false);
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
    HistoryFixture f;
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
    HistoryFixture f;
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
