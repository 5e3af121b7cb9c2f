// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet view zoomed: one mapping from the view's pixels to sheet twips
// for every tool at every zoom, painting at the zoom's own resolution, the
// pointer's point kept by Ctrl+wheel, and the zoom kept in the settings, not
// in the project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "UiFixture.h"
#include "app/ProjectFiles.h"
#include "codec/ProjectFile.h"
#include "ui/app/ToolPanel.h"
#include "ui/sheet/SheetView.h"

namespace tess::test {
namespace {

const QColor kRed(255, 0, 0);

// The centre of a cell in the view's pixels at the view's zoom.
QPoint zoomedCentre(const ui::SheetView& view, const GridCell& c) {
    const ViewMapping& m = view.mapping();
    return QPoint(static_cast<int>(m.toLogical((c.left + c.right) / 2)),
                  static_cast<int>(m.toLogical((c.top + c.bottom) / 2)));
}

TEST(SheetZoom, ThePenPaintsTheCellUnderThePointerAtEveryZoom) {
    UiFixture f;
    f.newProject();
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton); // red
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    ui::SheetView* view = f.sheetView();
    struct Case {
        double zoom;
        int row, col;
    };
    const Case cases[] = {{0.25, 2, 2}, {0.5, 3, 5}, {1, 4, 6}, {2, 5, 7}, {4, 6, 3}, {8, 2, 9}};
    int painted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        view->setZoom(c.zoom, QPointF(0, 0));
        ASSERT_DOUBLE_EQ(view->zoom(), c.zoom);
        // The page is zoom times its size at 100 %.
        EXPECT_NEAR(view->width(), ui::px(view->model().width()) * c.zoom, 1);
        const GridCell& cell = f.state.chart.cells(c.row, c.col);
        const QPoint at = zoomedCentre(*view, cell);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(cell.color, "255");
        EXPECT_EQ(f.paintedCells(), ++painted) << "exactly the cell under the pointer";
        // What shows is painted from the chart at this zoom: the cell is red
        // round its centre, its neighbour is not. (At 25 % a cell is less than
        // two pixels, mostly grid line.)
        if (c.zoom < 0.5)
            continue;
        const QImage shown = view->grab(QRect(at - QPoint(2, 2), QSize(5, 5))).toImage();
        EXPECT_EQ(shown.pixelColor(2, 2), kRed);
        const GridCell& next = f.state.chart.cells(c.row, c.col + 1);
        const QImage beside = view->grab(QRect(zoomedCentre(*view, next), QSize(1, 1))).toImage();
        EXPECT_NE(beside.pixelColor(0, 0), kRed);
    }
}

TEST(SheetZoom, SelectionDragsCoverTheSameCellsAtEveryZoom) {
    for (const double zoom : {0.5, 3.0}) {
        UiFixture f;
        f.newProject();
        QTest::mouseClick(f.window.toolPanel()->chkSelect, Qt::LeftButton);
        ui::SheetView* view = f.sheetView();
        view->setZoom(zoom, QPointF(0, 0));
        const QPoint from = zoomedCentre(*view, f.state.chart.cells(3, 4));
        const QPoint to = zoomedCentre(*view, f.state.chart.cells(6, 8));
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        const SheetWindow& m = view->model();
        EXPECT_EQ(m.selStartRow, 3) << zoom;
        EXPECT_EQ(m.selStartCol, 4) << zoom;
        EXPECT_EQ(m.selEndRow, 6) << zoom;
        EXPECT_EQ(m.selEndCol, 8) << zoom;
    }
}

TEST(SheetZoom, CtrlWheelZoomsAroundThePointerAndTheSettingsKeepTheZoom) {
    UiFixture f;
    f.newProject();
    ui::SheetView* view = f.sheetView();
    const std::vector<uint8_t> before =
        encodeProjectFile(f.controller.files().projectFileData(view->model()));
    const QPoint pointer(180, 260);
    auto sheetPointUnder = [&] { return view->toTwips(QPointF(pointer)); };
    const QPointF under = sheetPointUnder();
    const QPoint inParent = view->mapToParent(pointer);
    QWheelEvent e(QPointF(pointer), view->mapToGlobal(QPointF(pointer)), QPoint(), QPoint(0, 120),
                  Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &e);
    EXPECT_DOUBLE_EQ(view->zoom(), 1.25);
    // The same sheet point is under the same spot of the client area.
    const QPointF after = view->toTwips(QPointF(view->mapFromParent(inParent)));
    EXPECT_NEAR(after.x(), under.x(), 2 * view->mapping().toTwips(1));
    EXPECT_NEAR(after.y(), under.y(), 2 * view->mapping().toTwips(1));
    EXPECT_EQ(f.settings.get("view", "zoom", ""), "125");

    // The menu and its keys step on; the project file does not change.
    f.window.action("mnuViewZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(view->zoom(), 1.5);
    f.window.action("mnuViewActualSize")->trigger();
    EXPECT_DOUBLE_EQ(view->zoom(), 1);
    f.window.action("mnuViewFitWidth")->trigger();
    const double fit =
        fitWidthZoom(view->model().width(), f.window.clientArea()->width() - 16, ui::screenTwipsPerPixel());
    EXPECT_DOUBLE_EQ(view->zoom(), fit);
    EXPECT_EQ(view->pos(), QPoint(8, 8));
    EXPECT_EQ(encodeProjectFile(f.controller.files().projectFileData(view->model())), before);
    EXPECT_EQ(f.window.action("mnuViewZoomIn")->shortcuts().value(0), QKeySequence(Qt::CTRL | Qt::Key_Plus));

    // A new sheet starts at the stored zoom.
    f.settings.set("view", "zoom", "400");
    f.window.action("mnuFileClose")->trigger();
    f.newProject();
    EXPECT_DOUBLE_EQ(f.sheetView()->zoom(), 4);
}

} // namespace
} // namespace tess::test
