// SPDX-License-Identifier: GPL-3.0-or-later
// The large-chart view in the real window: no back buffer, the cell under the
// pointer painted and shown, scroll bars and the zoom box for every sheet,
// the keyboard zoom keeping the middle of the window, and the legend panel
// where the pen takes a document's colours.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "UiFixture.h"
#include "render/ChangeSurface.h"
#include "ui/app/NewDocumentDialog.h"
#include "ui/app/ToolPanel.h"
#include "ui/legend/DocumentLegendPanel.h"
#include "ui/print/ChartExport.h"
#include "ui/sheet/LegendBoxView.h"
#include "ui/sheet/SheetScroller.h"

namespace tess::test {
namespace {

// A chart of any size opened in the window, the window a size a screen has.
struct DocumentWindow : UiFixture {
    explicit DocumentWindow(int cols = 1000, int rows = 1000, GridKind kind = GridKind::Squares) {
        window.setWindowState(Qt::WindowNoState);
        window.resize(1280, 900);
        NewDocumentRequest r;
        r.kind = kind;
        r.cols = cols;
        r.rows = rows;
        window.run([&] { controller.documents().newDocument(r); });
        QApplication::processEvents();
    }
    QPoint zoomed(int row, int col) {
        const ViewMapping& m = sheetView()->mapping();
        const GridCell& c = state.chart.cells(row, col);
        return QPoint(static_cast<int>(m.toLogical((c.left + c.right) / 2)),
                      static_cast<int>(m.toLogical((c.top + c.bottom) / 2)));
    }
    QScrollBar* bar(const char* name) { return window.findChild<QScrollBar*>(name); }
    ui::DocumentLegendPanel* legend() { return window.findChild<ui::DocumentLegendPanel*>("documentLegend"); }
};

TEST(DocumentView, ShowsTheChartWithoutABufferAndPaintsTheCellUnderThePointer) {
    DocumentWindow f;
    ui::SheetView* view = f.sheetView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->showsDocument());
    EXPECT_NE(dynamic_cast<ChangeSurface*>(&view->surface()), nullptr);
    EXPECT_FALSE(view->frameHeader()->isVisible());
    EXPECT_FALSE(view->legendBox()->isVisible());
    ASSERT_TRUE(f.legend()->isVisible());
    // The chart is far larger than the window: both bars show.
    EXPECT_TRUE(f.bar("sheetScrollHorizontal")->isVisible());
    EXPECT_TRUE(f.bar("sheetScrollVertical")->isVisible());

    f.legend()->colorTable()->setCurrentCell(1, 0);
    emit f.legend()->colorTable()->cellClicked(1, 0);
    QTest::mouseClick(f.window.toolPanel()->chkPen, Qt::LeftButton);
    ASSERT_EQ(f.state.penColor, std::to_string(f.state.chart.paletteColors[1].color));
    for (const double zoom : {1.0, 4.0}) {
        SCOPED_TRACE(zoom);
        view->setZoom(zoom, QPointF(0, 0));
        const QPoint at = f.zoomed(3, 4);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(f.state.chart.cells(3, 4).color, f.state.penColor);
        EXPECT_TRUE(f.state.chart.cells(3, 5).color.empty());
        const QImage shown = view->grab(QRect(at, QSize(1, 1))).toImage();
        const ColorValue v = f.state.chart.paletteColors[1].color;
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(v & 255, (v >> 8) & 255, (v >> 16) & 255));
        f.state.chart.cells(3, 4).color.clear();
    }
    // The counts follow the chart.
    f.window.syncFromState();
    EXPECT_EQ(f.legend()->colorTable()->item(1, 2)->text(), "1");
}

TEST(DocumentView, TheScrollBarsMoveTheSheetAndFollowIt) {
    for (const bool document : {true, false}) {
        SCOPED_TRACE(document);
        UiFixture f;
        f.window.setWindowState(Qt::WindowNoState);
        f.window.resize(800, 500);
        if (document) {
            NewDocumentRequest r;
            r.cols = r.rows = 400;
            f.window.run([&] { f.controller.documents().newDocument(r); });
        } else {
            f.newProject();
        }
        QApplication::processEvents();
        ui::SheetView* view = f.sheetView();
        auto* vertical = f.window.findChild<QScrollBar*>("sheetScrollVertical");
        ASSERT_TRUE(vertical->isVisible()) << "a letter page is taller than 500 pixels";
        vertical->setValue(vertical->maximum());
        // Scrolled to the end: the sheet's bottom edge a margin above the bar's end.
        EXPECT_EQ(view->geometry().bottom() + 1 + ui::SheetScroller::kMargin,
                  f.window.clientArea()->height() -
                      (f.window.findChild<QScrollBar*>("sheetScrollHorizontal")->isVisible()
                           ? f.window.findChild<QScrollBar*>("sheetScrollHorizontal")->height()
                           : 0));
        // Panning with the wheel moves the bar with the sheet.
        const int before = vertical->value();
        QWheelEvent e(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
        EXPECT_EQ(vertical->value(), before - view->mapping().toLogical(480));
    }
}

TEST(DocumentView, TheZoomBoxTakesATypedZoomAndTheKeysKeepTheMiddle) {
    DocumentWindow f(600, 600);
    ui::SheetView* view = f.sheetView();
    auto* box = f.window.findChild<QComboBox*>("zoomBox");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    box->lineEdit()->setText("250%");
    emit box->lineEdit()->editingFinished();
    EXPECT_DOUBLE_EQ(view->zoom(), 2.5);
    EXPECT_EQ(box->currentText(), "250%");
    EXPECT_EQ(f.window.focusWidget(), view) << "the keys go back to the sheet";
    // Past the limits: the nearest zoom there is, shown in the box.
    box->lineEdit()->setText("5000");
    emit box->lineEdit()->editingFinished();
    EXPECT_DOUBLE_EQ(view->zoom(), 8);
    EXPECT_EQ(box->currentText(), "800%");
    box->lineEdit()->setText("big");
    emit box->lineEdit()->editingFinished();
    EXPECT_DOUBLE_EQ(view->zoom(), 8);
    EXPECT_EQ(box->currentText(), "800%");

    // The sheet point in the middle of the window stays there through the keys' zoom.
    f.window.action("mnuViewActualSize")->trigger();
    auto* vertical = f.bar("sheetScrollVertical");
    vertical->setValue(vertical->maximum() / 2);
    auto* scroller = f.window.clientArea()->findChild<ui::SheetScroller*>();
    ASSERT_NE(scroller, nullptr);
    const QPoint middle = scroller->viewport().center();
    const QPointF before = view->toTwips(QPointF(view->mapFromParent(middle)));
    f.window.action("mnuViewZoomIn")->trigger();
    f.window.action("mnuViewZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(view->zoom(), 1.5);
    const QPointF after = view->toTwips(QPointF(view->mapFromParent(middle)));
    const double slack = 2 * view->mapping().toTwips(1);
    EXPECT_NEAR(after.x(), before.x(), slack);
    EXPECT_NEAR(after.y(), before.y(), slack);
}

TEST(DocumentView, TheLegendPanelListsEveryColorAndStitchWithItsCount) {
    DocumentWindow f(50, 40, GridKind::Knitting);
    {
        // Two cells of palette colour 3 and a purl, as a stroke writes them.
        ChartEdit edit(f.state.door, "Pen");
        const std::string color = std::to_string(f.state.chart.paletteColors[3].color);
        f.state.door.cell(2, 2).color = color;
        f.state.door.cell(2, 3).color = color;
        f.state.door.cell(5, 5).symbol = "dash";
    }
    // A library colour reads its code once: in the Code column, its name beside it.
    f.state.chart.paletteColors[1].library = "DMC";
    f.state.chart.paletteColors[1].code = "310";
    f.state.chart.paletteColors[1].description = "DMC 310 Black - Eyes";
    f.window.syncFromState();
    QTableWidget* colors = f.legend()->colorTable();
    ASSERT_EQ(colors->rowCount(), static_cast<int>(f.state.chart.paletteColors.size()));
    EXPECT_EQ(colors->item(1, 0)->text(), "DMC 310");
    EXPECT_EQ(colors->item(1, 1)->text(), "Black - Eyes");
    EXPECT_EQ(colors->item(3, 2)->text(), "2");
    EXPECT_EQ(colors->item(0, 2)->text(), "0");
    QTableWidget* stitches = f.legend()->stitchTable();
    int purl = -1;
    for (int r = 0; r < stitches->rowCount(); ++r)
        if (stitches->item(r, 0)->data(Qt::UserRole).toString() == "dash")
            purl = r;
    ASSERT_GE(purl, 0);
    EXPECT_EQ(stitches->item(purl, 1)->text(), "Purl (p)");
    EXPECT_EQ(stitches->item(purl, 2)->text(), "1");
    emit stitches->cellClicked(purl, 0);
    EXPECT_EQ(f.state.penSymbol, "dash");
}

TEST(DocumentView, ExportsOnePageTheChartsOwnSize) {
    for (const int side : {40, 300}) {
        SCOPED_TRACE(side);
        DocumentWindow f(side, side);
        UiScratchFolder folder;
        SheetWindow& sheet = *f.controller.sheets().activeSheet();
        const ColorValue v = f.state.chart.paletteColors[2].color;
        {
            ChartEdit edit(f.state.door, "Pen");
            f.state.door.cell(side / 2, side / 2).color = std::to_string(v);
        }
        const std::string png = (folder.path / "chart.png").string();
        ui::exportPng(sheet, png, ui::ExportSheets::Chart, 300, 15);
        QImage image(QString::fromStdString(png));
        ASSERT_FALSE(image.isNull());
        const double w = sheet.width(), h = sheet.height();
        if (side == 40) {
            // The chart's own size at the resolution asked for.
            EXPECT_EQ(image.width(), static_cast<int>(std::ceil(w * 300 / 1440)));
            EXPECT_EQ(image.height(), static_cast<int>(std::ceil(h * 300 / 1440)));
        } else {
            // Too large at 300 dpi (over 40 megapixels): at most 30, the chart's shape kept.
            EXPECT_LT(image.width(), static_cast<int>(w * 300 / 1440));
            EXPECT_LE(static_cast<double>(image.width()) * image.height(), 30.0 * 1024 * 1024);
            EXPECT_NEAR(image.width() / w, image.height() / h, 2 / h);
        }
        const double scale = image.width() / w;
        const GridCell& c = f.state.chart.cells(side / 2, side / 2);
        EXPECT_EQ(image.pixelColor(static_cast<int>((c.left + c.right) / 2 * scale),
                                   static_cast<int>((c.top + c.bottom) / 2 * scale)),
                  QColor(v & 255, (v >> 8) & 255, (v >> 16) & 255));
        EXPECT_THROW(ui::exportPng(sheet, png, ui::ExportSheets::Legend, 300, 15), std::exception);

        // The PDF: one page of the chart's size in points.
        const std::string pdf = (folder.path / "chart.pdf").string();
        ui::exportPdf(sheet, pdf, ui::ExportSheets::Both, 15);
        QFile file(QString::fromStdString(pdf));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
        const QRegularExpressionMatch m = box.match(text);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_NEAR(m.captured(1).toDouble(), w / 20, 1);
        EXPECT_NEAR(m.captured(2).toDouble(), h / 20, 1);
        EXPECT_EQ(text.count("/MediaBox"), 1);
    }
}

TEST(NewDocumentDialog, ShowsTheFinishedSizeAsTheUserTypes) {
    ui::NewDocumentDialog dialog;
    EXPECT_EQ(dialog.finishedText(), "Finished size: 7.14 x 7.14 in (18.1 x 18.1 cm)");
    dialog.findChild<QSpinBox*>("spinColumns")->setValue(280);
    EXPECT_EQ(dialog.finishedText(), "Finished size: 20.00 x 7.14 in (50.8 x 18.1 cm)");
    auto* fabric = dialog.findChild<QComboBox*>("comboFabric");
    fabric->setCurrentText("Evenweave 28");
    dialog.findChild<QComboBox*>("comboOver")->setCurrentIndex(1);
    EXPECT_EQ(dialog.finishedText(), "Finished size: 20.00 x 7.14 in (50.8 x 18.1 cm)");
    dialog.findChild<QComboBox*>("comboKind")->setCurrentIndex(1);
    EXPECT_EQ(dialog.finishedText(), "Finished size: 56.00 x 14.29 in (142.2 x 36.3 cm)");
    const NewDocumentRequest r = dialog.request();
    EXPECT_EQ(r.kind, GridKind::Knitting);
    EXPECT_EQ(r.cols, 280);
    EXPECT_EQ(r.fabric.count, 28);
    EXPECT_EQ(r.fabric.over, 2);
}

} // namespace
} // namespace tess::test
