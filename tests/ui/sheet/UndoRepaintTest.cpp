// SPDX-License-Identifier: GPL-3.0-or-later
// Undoing a stroke repaints only the cells it changed, yet the sheet must end
// up exactly as a full repaint draws it: no pixel of the undone strokes stays.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "UiFixture.h"
#include "ui/app/ToolPanel.h"

namespace tess::test {
namespace {

// Pixels where a and b differ, with the first one found.
int differences(const QImage& a, const QImage& b, QPoint& first) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (n++ == 0)
                    first = QPoint(x, y);
            }
    return n;
}

TEST(UndoRepaint, UndoingACableLeavesNothingOfItOnTheSheet) {
    struct Case {
        const char* name;
        bool gridShown;
        int row, col; // the cable's first cell; 0 counts from the right edge
        const char* cable;
        bool neighbours; // coloured and symbol cells around it
    };
    const Case cases[] = {
        {"three-cell cable between coloured cells", true, 6, 5, "cable3leftright", true},
        {"same without grid lines", false, 6, 5, "cable3leftright", true},
        {"on empty cells without grid lines", false, 4, 7, "cable3rightleft", false},
        {"at the left edge", true, 3, 1, "cable3leftleft", true},
        {"at the right edge, no grid lines", false, 2, 0, "cable2rightright", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        f.newProject();
        if (!c.gridShown)
            f.window.action("mnuShowGrid")->trigger();
        ASSERT_EQ(f.state.chart.settings.gridShown, c.gridShown);
        const int cols = f.state.chart.cells.cols();
        const std::string key = c.cable;
        const int span = key[5] - '0';
        const int col = c.col > 0 ? c.col : cols - span + 1;
        if (c.neighbours) {
            // Around the cable: a red cell on its left, a slash on its right,
            // a cable part above and a blue circle below.
            auto& cells = f.state.chart.cells;
            if (col > 1)
                cells(c.row, col - 1).color = "255";
            if (col + span <= cols)
                cells(c.row, col + span).symbol = "backwardslash";
            if (c.row > 1)
                cells(c.row - 1, col).symbol = "cable2leftleft_cell2";
            cells(c.row + 1, col + 1).color = "16711680";
            cells(c.row + 1, col + 1).symbol = "circle";
            std::string err;
            f.sheetView()->model().redraw(err);
            ASSERT_EQ(err, "");
        }
        f.state.penColor.clear();
        f.state.penSymbol = key;
        QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
        ASSERT_EQ(f.state.toolMode, ToolMode::Pen);
        const QPoint at = f.cellCentre(c.row, col);
        QTest::mousePress(f.sheetView(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(f.sheetView(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(f.state.chart.cells(c.row, col).symbol, key + "_cell1");

        f.window.action("mnuEditUndo")->trigger();
        ASSERT_EQ(f.state.chart.cells(c.row, col).symbol, "");
        const QImage afterUndo = f.sheetImage().copy();
        std::string err;
        f.sheetView()->model().redraw(err);
        ASSERT_EQ(err, "");
        QPoint first;
        EXPECT_EQ(differences(afterUndo, f.sheetImage(), first), 0)
            << "first at " << first.x() << ", " << first.y() << "; the cable's cell starts at "
            << f.cellCentre(c.row, col).x() << ", " << f.cellCentre(c.row, col).y();
        EXPECT_TRUE(f.prompter.done());
    }
}

} // namespace
} // namespace tess::test
