// SPDX-License-Identifier: GPL-3.0-or-later
// Prompts raised from the sheet and the tool bar, driven through the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "UiFixture.h"

namespace tess::test {
namespace {

TEST(SheetPrompts, AddNoteAsksAndShowsTheLabel) {
    UiFixture f;
    f.newProject();
    f.prompter.expectInput("Enter Note text.", "Add Note", true, "Row 1: cast on");
    QTest::mouseClick(f.control<QPushButton>("cmdNote"), Qt::LeftButton);
    QLabel* label = f.sheetView()->noteLabel(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Row 1: cast on");
    EXPECT_TRUE(label->isVisible());

    // Cancel stores nothing.
    f.prompter.expectInput("Enter Note text.", "Add Note", false, "");
    QTest::mouseClick(f.control<QPushButton>("cmdNote"), Qt::LeftButton);
    EXPECT_EQ(f.sheetView()->noteLabel(2), nullptr);

    // The pop-up's Delete Note removes the note it was opened for.
    QMenu* popup = f.window.findChild<QMenu*>("mnuNotepopup");
    ASSERT_NE(popup, nullptr);
    popup->setProperty("tag", 1);
    f.window.action("mnuNotepopupDelete")->trigger();
    EXPECT_EQ(f.sheetView()->noteLabel(1), nullptr);
}

TEST(SheetPrompts, CopyDragAsksToConfirm) {
    UiFixture f;
    f.newProject();
    f.state.chart.cells(2, 2).color = "255";
    QTest::mouseClick(f.control<QToolButton>("chkSelect"), Qt::LeftButton);
    ui::SheetView* view = f.sheetView();
    QTest::mousePress(view, Qt::LeftButton, {}, f.cellCentre(2, 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, f.cellCentre(3, 3));
    QTest::mouseClick(f.control<QToolButton>("chkCopy"), Qt::LeftButton);
    ASSERT_EQ(f.state.toolMode, ToolMode::SelCopy);

    for (const auto answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
        f.prompter.expectMessage("Confirm COPY", "Copy Cells", answer, MsgButtons::OkCancel);
        QTest::mousePress(view, Qt::LeftButton, {}, f.cellCentre(2, 2));
        QMouseEvent move(QEvent::MouseMove, QPointF(f.cellCentre(6, 6)),
                         view->mapToGlobal(QPointF(f.cellCentre(6, 6))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, f.cellCentre(6, 6));
        EXPECT_EQ(f.state.chart.cells(6, 6).color, answer == MsgAnswer::Ok ? "255" : "");
    }
    EXPECT_EQ(f.state.chart.cells(2, 2).color, "255");
}

TEST(SheetPrompts, ClearAllFromTheEditMenu) {
    UiFixture f;
    f.newProject();
    f.state.chart.cells(4, 4).color = "255";
    f.prompter.expectMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok, MsgButtons::OkCancel);
    f.window.action("mnuEditClearAll")->trigger();
    EXPECT_EQ(f.paintedCells(), 0);
}

} // namespace
} // namespace tess::test
