// SPDX-License-Identifier: GPL-3.0-or-later
// The main window feeds the recovery copy: a finished stroke on the sheet and
// a command count as changes, and a one-minute timer gives the copy its turn.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "UiFixture.h"
#include "ui/app/ToolPanel.h"
#include "ui/sheet/SheetView.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

TEST(RecoveryTimer, StrokesAndCommandsReachTheCopyOnTheMinuteTimer) {
    UiFixture f;
    auto* timer = f.window.findChild<QTimer*>("recoveryTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60 * 1000);

    f.controller.recovery().setRecoveryInterval(std::chrono::seconds(0));
    // The timer's own signal cannot be sent from outside: let it run fast.
    timer->setInterval(1);
    auto tick = [] { QTest::qWait(30); };
    f.newProject();
    const std::string copy = f.controller.recovery().recoveryStore().copyPath();
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(3, 3));
    // Mid-stroke the timer writes nothing.
    tick();
    EXPECT_FALSE(fs::exists(copy));
    QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, f.cellCentre(3, 3));
    ASSERT_EQ(f.state.chart.cells(3, 3).color, "255");
    tick();
    EXPECT_TRUE(fs::exists(copy));

    // Clear All through the menu is a command, and the copy follows it: back
    // at the new chart's state there is nothing left to recover.
    f.prompter.expectAnyMessage("Confirm CLEAR ALL", "Clear Sheet", MsgAnswer::Ok);
    f.window.action("mnuEditClearAll")->trigger();
    EXPECT_TRUE(fs::exists(copy));
    tick();
    EXPECT_FALSE(fs::exists(copy));
}

} // namespace
} // namespace tess::test
