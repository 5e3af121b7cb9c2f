// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet view on screen: its place from the model, and the mouse going to
// the model in twips.
#include "ui/sheet/SheetView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "ui/app/ToolPanel.h"

namespace tess::test {
namespace {

using ui::px;

const QColor kRed(255, 0, 0);

// A project with the red pen (palette well 1) in hand.
void redPen(UiFixture& f) {
    f.newProject();
    QTest::mouseClick(f.control<QLabel>("lbl1"), Qt::LeftButton);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    ASSERT_EQ(f.state.toolMode, ToolMode::Pen);
    ASSERT_EQ(f.state.penColor, "255");
}

TEST(SheetView, StandsWhereTheModelPutsIt) {
    UiFixture f;
    f.newProject();
    ui::SheetView* view = f.sheetView();
    ASSERT_NE(view, nullptr);
    SheetWindow& model = view->model();
    EXPECT_EQ(view->objectName(), "frmGrid");
    EXPECT_EQ(view->parentWidget(), f.window.clientArea());
    EXPECT_EQ(view->pos(), QPoint(px(200), px(200)));
    // A portrait letter page.
    EXPECT_EQ(view->size(), QSize(px(12240), px(15840)));
    EXPECT_EQ(view->size(), QSize(px(model.width()), px(model.height())));

    auto* legend = view->findChild<QGroupBox*>("frameLegend");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->pos(), QPoint(px(920), px(720 + 600 + 250)));
    EXPECT_EQ(legend->width(), px(2000));

    // Hiding the legend through the Options menu hides the box on the sheet.
    f.window.action("mnuOptionsHideLegend")->trigger();
    EXPECT_FALSE(legend->isVisible());
    EXPECT_EQ(f.window.action("mnuOptionsHideLegend")->text().remove('&'), "Show Legend");
    f.window.action("mnuOptionsHideLegend")->trigger();
    EXPECT_TRUE(legend->isVisible());
}

TEST(SheetView, PenClickPaintsTheCellUnderThePointer) {
    UiFixture f;
    redPen(f);
    ui::SheetView* view = f.sheetView();
    ASSERT_NE(view, nullptr);
    const QPoint at = f.cellCentre(3, 4);
    ASSERT_NE(f.sheetImage().pixelColor(at), kRed);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(f.state.chart.cells(3, 4).color, "255");
    EXPECT_EQ(f.paintedCells(), 1);
    EXPECT_EQ(f.sheetImage().pixelColor(at), kRed);
    // The view shows the buffer.
    EXPECT_EQ(view->grab().toImage().pixelColor(at), kRed);
    // The neighbours keep the sheet's own colour.
    EXPECT_NE(f.sheetImage().pixelColor(f.cellCentre(3, 5)), kRed);
    EXPECT_NE(f.sheetImage().pixelColor(f.cellCentre(4, 4)), kRed);
    // The view was asked to repaint what the pen drew.
    EXPECT_TRUE(static_cast<QImageSurface&>(view->surface()).takeDirtyRect().isEmpty());
}

TEST(SheetView, PenStrokeFollowsTheDraggedPointer) {
    UiFixture f;
    redPen(f);
    ui::SheetView* view = f.sheetView();
    ASSERT_NE(view, nullptr);
    const std::vector<std::pair<int, int>> path = {{5, 2}, {5, 3}, {6, 3}, {7, 3}};
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, f.cellCentre(5, 2));
    for (size_t k = 1; k < path.size(); ++k)
        QTest::mouseMove(view, f.cellCentre(path[k].first, path[k].second));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, f.cellCentre(7, 3));
    EXPECT_EQ(f.paintedCells(), static_cast<int>(path.size()));
    for (const auto& [r, c] : path) {
        SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
        EXPECT_EQ(f.state.chart.cells(r, c).color, "255");
        EXPECT_EQ(f.sheetImage().pixelColor(f.cellCentre(r, c)), kRed);
    }
    // Moving after the release paints nothing more.
    QTest::mouseMove(view, f.cellCentre(9, 9));
    EXPECT_EQ(f.paintedCells(), static_cast<int>(path.size()));
}

TEST(SheetView, RightDragPansTheSheetWithoutPainting) {
    UiFixture f;
    redPen(f);
    ui::SheetView* view = f.sheetView();
    ASSERT_NE(view, nullptr);
    const QPoint start = view->pos();
    const double left = view->model().left, top = view->model().top;
    const QPoint grab = f.cellCentre(3, 4);
    const QPoint shift(30, 20);

    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, grab);
    QTest::mouseMove(view, grab + shift);
    EXPECT_EQ(view->pos(), start + shift);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    // The grabbed point is under the pointer again, so the release is where it began.
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, grab);

    EXPECT_EQ(view->pos(), start + shift);
    EXPECT_NEAR(view->model().left, left + ui::twips(shift.x()), 1);
    EXPECT_NEAR(view->model().top, top + ui::twips(shift.y()), 1);
    EXPECT_NE(view->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(f.paintedCells(), 0);
    EXPECT_NE(f.sheetImage().pixelColor(grab), kRed);
    EXPECT_EQ(f.state.toolMode, ToolMode::Pen);
    EXPECT_TRUE(f.window.toolPanel()->chkPen->isChecked());
}

} // namespace
} // namespace tess::test

namespace tess::test {
namespace {

TEST(SheetView, WheelSlidesTheSheet) {
    UiFixture f;
    f.newProject();
    ui::SheetView* view = f.sheetView();
    SheetWindow& model = view->model();
    const QPoint centre = view->rect().center();
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(centre), view->mapToGlobal(QPointF(centre)), QPoint(), angle, Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    };
    wheel(QPoint(0, -120), Qt::NoModifier); // one notch down: the page moves up
    EXPECT_DOUBLE_EQ(model.top, 200 - 480);
    EXPECT_EQ(view->pos().y(), px(200 - 480));
    wheel(QPoint(0, -240), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(model.left, 200 - 960);
    EXPECT_DOUBLE_EQ(model.top, 200 - 480);
    EXPECT_EQ(f.paintedCells(), 0);
}

} // namespace
} // namespace tess::test
