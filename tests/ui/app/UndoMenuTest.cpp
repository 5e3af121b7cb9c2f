// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Redo on screen: their captions name the step, they are greyed
// out with nothing to do, the keys run them, and what an undo repaints is
// exactly what a full repaint of the sheet shows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "UiFixture.h"
#include "ui/app/ToolPanel.h"

namespace tess::test {
namespace {

void activate(UiFixture& f) {
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
}

void stroke(UiFixture& f, std::initializer_list<std::pair<int, int>> cells) {
    ui::SheetView* view = f.sheetView();
    auto it = cells.begin();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, f.cellCentre(it->first, it->second));
    for (++it; it != cells.end(); ++it)
        QTest::mouseMove(view, f.cellCentre(it->first, it->second));
    const auto& last = *(cells.end() - 1);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, f.cellCentre(last.first, last.second));
}

// The sheet's pixels after a full repaint from the chart.
QImage repainted(UiFixture& f) {
    std::string errX;
    f.controller.sheets().activeSheet()->redraw(errX);
    return f.sheetImage().copy();
}

TEST(UndoMenu, EntriesStandAtTheTopOfEditNamedAfterTheStepAndGreyedWhenEmpty) {
    UiFixture f;
    f.newProject();
    QMenu* menu = nullptr;
    for (QAction* a : f.window.menuBar()->actions())
        if (a->objectName() == "mnuEdit")
            menu = a->menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 8);
    EXPECT_EQ(entries[0]->objectName(), "mnuEditUndo");
    EXPECT_EQ(entries[1]->objectName(), "mnuEditRedo");
    EXPECT_TRUE(entries[2]->isSeparator());
    // The rest of the menu keeps its entries and captions.
    EXPECT_EQ(entries[3]->text(), "&Clear All Lines");
    EXPECT_EQ(entries[4]->text(), "Clear &Selected Line");
    EXPECT_EQ(entries[6]->text(), "Clear All &Notes");
    EXPECT_EQ(entries[8]->text(), "Clear &All");

    QAction* undo = f.window.action("mnuEditUndo");
    QAction* redo = f.window.action("mnuEditRedo");
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "&Redo");
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));

    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    stroke(f, {{3, 3}, {3, 4}, {3, 5}});
    EXPECT_EQ(undo->text(), "&Undo Pen");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    undo->trigger();
    EXPECT_EQ(undo->text(), "&Undo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "&Redo Pen");
    EXPECT_TRUE(redo->isEnabled());
}

TEST(UndoMenu, KeysUndoAndRedoAndTheSheetShowsWhatAFullRepaintShows) {
    UiFixture f;
    f.newProject();
    activate(f);
    const QColor red(255, 0, 0);
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    stroke(f, {{4, 2}, {4, 3}, {5, 3}});
    // An overlay line across the painted cells, then a second stroke under it.
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    f.controller.tools().chkDrawLine_Click(true);
    stroke(f, {{2, 2}, {8, 6}});
    f.controller.tools().chkDrawLine_Click(false);
    f.controller.tools().chkPen_Click(true);
    stroke(f, {{6, 4}, {6, 5}, {7, 5}});
    f.window.syncFromState();
    const QImage painted = f.sheetImage().copy();
    ASSERT_EQ(f.state.chart.cells(6, 4).color, "255");

    activate(f);
    QTest::keySequence(&f.window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(f.state.chart.cells(6, 4).color, "");
    EXPECT_EQ(f.state.chart.cells(4, 2).color, "255");
    EXPECT_NE(f.sheetImage().pixelColor(f.cellCentre(6, 4)), red);
    const QImage undone = f.sheetImage().copy();
    EXPECT_EQ(undone, repainted(f)) << "the undo repainted its cells as a full repaint would";

    QTest::keySequence(&f.window, QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(f.state.chart.cells(6, 4).color, "255");
    EXPECT_EQ(f.sheetImage(), painted);

    QTest::keySequence(&f.window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTest::keySequence(&f.window, QKeySequence(Qt::CTRL | Qt::Key_Z)); // the line
    EXPECT_EQ(f.state.chart.lines.size(), 1u);
    QTest::keySequence(&f.window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(f.state.chart.lines.size(), 2u);
    QTest::keySequence(&f.window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(f.sheetImage(), painted);
    EXPECT_FALSE(f.window.action("mnuEditRedo")->isEnabled());
    EXPECT_TRUE(f.prompter.done());
}

TEST(UndoMenu, UndoingAGridTypeSwitchBringsBackTheSheetAndItsLists) {
    UiFixture f;
    f.newProject();
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    stroke(f, {{3, 3}, {3, 4}});
    const QImage before = f.sheetImage().copy();
    f.prompter.expectAnyMessage(
        "Changing the Grid Type will cause you to lose existing data. Do you wish to continue?",
        "Change Grid Type", MsgAnswer::Ok);
    f.window.action("mnuGridBrick")->trigger();
    ASSERT_NE(f.controller.sheets().frmGridBrick(), nullptr);
    EXPECT_TRUE(f.window.action("mnuGridBrick")->isChecked());
    EXPECT_EQ(f.window.action("mnuEditUndo")->text(), "&Undo Change Grid Type");

    f.window.action("mnuEditUndo")->trigger();
    ASSERT_NE(f.controller.sheets().frmGrid(), nullptr);
    EXPECT_TRUE(f.window.action("mnuGridSquare")->isChecked());
    EXPECT_FALSE(f.window.action("mnuGridBrick")->isChecked());
    EXPECT_TRUE(f.window.toolPanel()->comboSquares->isVisibleTo(&f.window));
    EXPECT_EQ(f.window.toolPanel()->comboSquares->currentIndex(), f.state.chart.settings.squaresIndex);
    EXPECT_EQ(f.state.chart.cells(3, 4).color, "255");
    EXPECT_EQ(f.sheetImage(), before);
    EXPECT_TRUE(f.prompter.done());
}

} // namespace
} // namespace tess::test
