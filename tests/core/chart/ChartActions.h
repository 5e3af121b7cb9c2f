// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart open in the program with the copy and move questions off, and the
// user's actions of every kind as a table, each drawing its places from a
// seeded generator: what the chart's door and undo tests run at random.
#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "app/ApplyLegend.h"
#include "app/ProjectProperties.h"
#include "codec/ProjectFile.h"
#include "print/MarginsDialog.h"

namespace tess::test {

inline constexpr int L = SheetWindow::LeftButton;
// The names for comboGrid indexes 0 to 2, in index order. The density action compares the combo's
// current tag with the entry at the newly picked index, so it expects the data-loss question only
// when the bead size really changes.
inline const char* const kBeadSizes[] = {"Grid .12", "Grid .18", "Grid .25"};
// This question is queued only when the grid type crosses between brick and another type while the
// chart holds data. Squares to knitting asks nothing.
inline const char* const kGridTypeQuestion =
    "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?";

// Opens a new project and turns off both the copy and move confirmations, in the settings and in
// the menu checks. Copy and move drags then run without a prompt that no test has queued.
struct ChartFixture : AppFixture {
    ChartFixture() {
        newProject();
        s.confirmCopy = s.confirmMove = "F";
        s.main.mnuConfirmCopy = s.main.mnuConfirmMove = false;
    }
    // Dereferences the active sheet without a check, so every helper below needs a sheet open.
    SheetWindow& sheet() { return *app.sheets().activeSheet(); }
    // The bytes the active sheet's project would be encoded to, built from the same project file
    // data the files component produces.
    std::vector<uint8_t> fileBytes() { return encodeProjectFile(app.files().projectFileData(sheet())); }
    // Any grid that is not a square sheet counts as brick here; several actions return early on
    // it.
    bool brick() const { return !s.usesSquareSheet(); }
    // The centre of a cell, clamped to the grid.
    double x(int r, int c) const { return cellX(clampRow(r), clampCol(c)); }
    // Clamps the same way as x(), so the actions' picks of up to 30 or 40 land on edge cells of a
    // smaller chart rather than off the sheet.
    double y(int r, int c) const { return cellY(clampRow(r), clampCol(c)); }
    // Rows and columns are 1-based. On a 20-row chart, row 30 becomes 20 and row 0 becomes 1.
    // std::clamp needs lo ≤ hi, so the chart must have at least one row and one column.
    int clampRow(int r) const { return std::clamp(r, 1, s.chart.cells.rows()); }
    int clampCol(int c) const { return std::clamp(c, 1, s.chart.cells.cols()); }
    // Left button down at the start cell, a single move straight to the end cell, then up there.
    // No points between are sent.
    void drag(int r1, int c1, int r2, int c2) {
        sheet().mouseDown(L, x(r1, c1), y(r1, c1));
        sheet().mouseMove(L, x(r2, c2), y(r2, c2));
        sheet().mouseUp(L, x(r2, c2), y(r2, c2));
    }
    // Turns the select tool on before dragging, so the fill, erase, copy and move clicks that
    // follow act on this range.
    void select(int r1, int c1, int r2, int c2) {
        app.tools().chkSelect_Click(true);
        drag(r1, c1, r2, c2);
    }
    // Answers the data-loss question when the change would ask it.
    void expectLossQuestion(const std::string& text, const std::string& title) {
        // Queues the answer only when the lists report data. Otherwise nothing is asked, and a
        // queued expectation would be left unanswered.
        if (app.lists().has_data())
            prompter.expectAnyMessage(text, title, MsgAnswer::Ok);
    }
    void addNote(const std::string& text) {
        // The answer must be queued before the click, because the note command asks for its text
        // during the call.
        prompter.expectInput("Enter Note text.", "Add Note", true, text);
        app.tools().cmdNote_Click();
    }
    // A chart with a little of everything to start from: a painted row, a
    // note and an overlay line.
    void startingChart() {
        paintRow(3, 2, 9, 2);
        addNote("Cast on");
        // The line tool is switched off again afterwards, so later drags select or paint instead
        // of drawing more lines.
        app.tools().chkDrawLine_Click(true);
        drag(2, 2, 6, 8);
        app.tools().chkDrawLine_Click(false);
    }
    // A pen stroke of one colour over a row of cells.
    void paintRow(int row, int fromCol, int toCol, int well) {
        // The well picks a palette colour slot. The pen is switched off after the stroke, so the
        // next drag does not paint.
        app.pen().wellClicked(well);
        app.tools().chkPen_Click(true);
        drag(row, fromCol, row, toCol);
        app.tools().chkPen_Click(false);
    }
};

using Action = std::pair<std::string, std::function<void()>>;

// User actions of every kind, each drawing its places from the generator.
inline std::vector<Action> everyAction(ChartFixture& f, std::mt19937& rng) {
    // Both bounds are inclusive. Each call advances the one shared generator, so for a given seed
    // the sequence of chosen actions and places is fixed. The generator and the fixture are
    // captured by reference and must outlive the returned actions.
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Returns a note's key, not its position, and 0 when there are no notes. The note actions read
    // 0 as "nothing to act on".
    auto noteIndex = [&f, pick]() -> int {
        const auto& labels = f.sheet().notes.labels;
        if (labels.empty())
            return 0;
        auto it = labels.begin();
        // std::advance walks to the picked position whatever the container's iterator kind.
        std::advance(it, pick(0, static_cast<int>(labels.size()) - 1));
        return it->first;
    };
    return {
        {"pen stroke",
         [&f, pick] {
             // A random colour slot from 0 to 9. The stroke's corners are picked up to 30 and
             // clamped to the chart.
             f.app.pen().wellClicked(pick(0, 9));
             f.app.tools().chkPen_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
         }},
        {"cable stamp",
         [&f, pick] {
             // Cable stamps run only on square sheets. The symbol is picked from slots 8 to 15,
             // and the closing cmdNoSymbol clears it, so later pen strokes lay colour alone.
             if (f.brick())
                 return;
             f.app.pen().pictureSymbolClicked(pick(8, 15));
             f.app.tools().chkPen_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.pen().cmdNoSymbol_Click();
         }},
        {"eraser stroke",
         [&f, pick] {
             // Erase is switched off after the stroke so that it does not carry over into the next
             // action's drags.
             f.app.tools().chkErase_Click(true);
             f.drag(pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30));
             f.app.tools().chkErase_Click(false);
         }},
        {"fill or erase a range",
         [&f, pick] {
             // The first corner lies within 1..10 and the second within 11..25, so the range
             // always spans at least two rows and two columns.
             f.select(pick(1, 10), pick(1, 10), pick(11, 25), pick(11, 25));
             f.app.pen().wellClicked(pick(0, 9));
             // pick(0, 3) gives erase one time in four and fill three times in four.
             if (pick(0, 3) == 0)
                 f.app.tools().chkErase_Click(true);
             else
                 f.app.tools().chkFill_Click(true);
             // A single click inside the sheet applies the chosen tool to the selection made
             // above.
             f.sheet().mouseDown(L, f.x(12, 12), f.y(12, 12));
             f.sheet().mouseUp(L, f.x(12, 12), f.y(12, 12));
         }},
        {"copy or move",
         [&f, pick] {
             // Copy or move is chosen at even odds. The drag starts at cell (12,12) and ends up to
             // 40 away, clamped to the chart.
             f.select(pick(1, 10), pick(1, 10), pick(11, 20), pick(11, 20));
             if (pick(0, 1))
                 f.app.tools().chkCopy_Click(true);
             else
                 f.app.tools().chkMove_Click(true);
             f.drag(12, 12, pick(1, 40), pick(1, 40));
         }},
        {"line",
         [&f, pick] {
             // Overlay lines are drawn only on non-brick grids. The tool is switched off after the
             // drag.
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
             // Clear All always asks, so its confirmation is queued before the menu click.
             f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
             f.app.tools().mnuEditClearAll_Click();
         }},
        {"add note", [&f, pick] { f.addNote("note " + std::to_string(pick(0, 99))); }},
        {"edit note",
         [&f, pick, noteIndex] {
             // The replacement text is queued before editNote, since the edit asks for it during
             // the call.
             if (const int i = noteIndex()) {
                 f.prompter.expectInput("Enter Note text.", "Add Note", true,
                                        "edited " + std::to_string(pick(0, 9)));
                 f.sheet().editNote(i);
             }
         }},
        {"move note",
         [&f, pick, noteIndex] {
             if (const int i = noteIndex()) {
                 // The note is dragged from (20,20) by −300..300 across and 0..900 down.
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
             // The legend is dragged from (100,100) by up to 500 either way on each axis.
             f.sheet().legendMouseDown(L, 100, 100);
             f.sheet().legendMouseMove(L, 100 + pick(-500, 500), 100 + pick(-500, 500));
             f.sheet().legendMouseUp();
         }},
        {"density",
         [&f, pick] {
             MainWindowState& m = f.s.main;
             // The combo that sets density depends on the grid: bead size on brick, rows per inch
             // on knitting, squares per inch otherwise. Each path expects the loss question only
             // when the picked index differs from the stored setting.
             if (f.brick()) {
                 m.comboGrid.index = pick(0, 2);
                 if (m.comboGrid.tag != kBeadSizes[m.comboGrid.index])
                     f.expectLossQuestion("Changing the Grid cell size may cause data to be lost.",
                                          "Change Cell Size");
                 f.app.lists().comboGrid_Click();
             } else if (m.mnuGridknitting) {
                 // Indexes 5 to 9, the same range the squares branch uses.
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
             // Flips between the two orientations: index 0 becomes 1 and index 1 becomes 0.
             list.index = 1 - list.index;
             f.expectLossQuestion("Changing the Grid Orientation may cause data to be lost.",
                                  "Change Grid Orientation");
             f.app.lists().comboBrickOrientation_Click();
         }},
        {"sheet orientation",
         [&f] {
             // Picks the opposite of the stored orientation, so the click always changes it and
             // always may ask.
             f.s.main.comboOrientation.index = 1 - f.s.chart.settings.sheetOrientation;
             f.expectLossQuestion("Changing the Sheet Orientation may cause data to be lost.",
                                  "Change Sheet Orientation");
             f.app.lists().comboOrientation_Click();
         }},
        {"view scale",
         [&f] {
             // Sets the index to the one that differs from the stored viewScale: index 1 when
             // viewScale is 1, index 0 otherwise.
             f.s.main.comboScale.index = f.s.chart.settings.viewScale == 1 ? 1 : 0;
             f.app.lists().comboScale_Click();
         }},
        {"line width",
         [&f, pick] {
             if (f.brick())
                 return;
             // Line width applies only to square sheets, with three choices.
             f.s.main.comboLineWidth.index = pick(0, 2);
             f.app.lists().comboLineWidth_Click();
         }},
        {"grid colour",
         [&f, pick] {
             if (!f.brick())
                 return;
             // Grid colour applies only to brick, with eleven choices from 0 to 10.
             f.s.main.comboGridColor.index = pick(0, 10);
             f.app.lists().comboGridColor_Click();
         }},
        {"margins",
         [&f, pick] {
             // The dialog works on the active sheet. load() fills the fields from the current
             // settings, the two margins are then overwritten, and cmdOK applies them.
             MarginsDialog d(f.s, f.settings, f.printer, f.prompter, f.app.sheets().activeSheet());
             d.load();
             d.txtTopBottom = pick(0, 1) ? "0.5" : "0.75";
             d.txtLeftRight = pick(0, 1) ? "0.5" : "0.6";
             d.cmdOK();
         }},
        {"show or hide grid", [&f] { f.app.menus().mnuShowGrid_Click(); }},
        {"show or hide legend", [&f] { f.app.menus().mnuOptionsHideLegend_Click(); }},
        {"grid type",
         [&f, pick] {
             const int to = pick(0, 5); // brick now and then, squares and knitting often
             const std::string current = f.s.gridType;
             // A pick of 0 gives brick; 1, 3 or 5 give squares; 2 or 4 give knitting. That is one
             // time in six, three in six and two in six.
             const std::string next = to == 0 ? "b" : to % 2 ? "s" : "k";
             // The question is expected only for a real change into or out of brick on a chart
             // with data.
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
             // Both palettes are edited as copies and applied together in one
             // applyCustomizedLegend call. Indexes up to 18 and 24 require at least 19 colours and
             // 25 symbols.
             std::vector<LegendItem> colors = f.s.chart.paletteColors;
             std::vector<SymbolItem> symbols = f.s.chart.paletteSymbols;
             // A full 24-bit value. It uses separate picks from the next line, so the recoloured
             // slot and the slot put in the legend may differ.
             colors[static_cast<size_t>(pick(0, 18))].color = pick(0, 0xffffff);
             colors[static_cast<size_t>(pick(0, 18))].inLegend = kTrue16;
             symbols[static_cast<size_t>(pick(0, 24))].inLegend = kTrue16;
             applyCustomizedLegend(f.app, colors, symbols);
         }},
        {"properties",
         [&f, pick] { applyProjectProperties(f.app, "Vest " + std::to_string(pick(0, 9)), "Ann", "Front"); }},
    };
}

} // namespace tess::test
