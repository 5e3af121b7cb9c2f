// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/ChartExport.h"

#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

#include "model/ProcessError.h"
#include "print/PagePrint.h"
#include "render/Color.h"
#include "render/PagePainter.h"
#include "sheet/GridGeometry.h"
#include "sheet/SheetWindow.h"
#include "ui/platform/QImageSurface.h"
#include "ui/print/FileBeside.h"
#include "ui/print/PaperImageSurface.h"
#include "ui/print/QPainterSurface.h"

namespace tess::ui {
namespace {

[[noreturn]] void fail(const std::string& why) {
    throw ProcessError(err::PathFileAccessError, why);
}

// The picture as a PNG that says its resolution, put in place whole.
void writePng(QImage image, int dpi, FileBeside& file, const std::string& path) {
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(file.path(), "png");
    if (!writer.write(image))
        fail("cannot write " + path + ": " + writer.errorString().toStdString());
    file.commit();
}

bool landscape(SheetWindow& sheet) {
    return sheet.state().chart.settings.sheetOrientation == 1;
}

// The chart page: the cells at 100 %, then the page stages.
void paintChart(SheetWindow& sheet, DrawSurface& page, double screenTpp) {
    PageContext ctx{sheet, page, 0, 0, screenTpp, {}};
    const CellGrid cells = makegrid(sheet.state(), {});
    printgrid(ctx, cells);
}

// A chart of any size on a page of its own size: the cells, the grid with its
// bolder lines, the numbers round it and the overlay lines, at 100 %. scale
// shrinks a chart too large for the page format.
void paintDocument(SheetWindow& sheet, DrawSurface& page, double screenTpp) {
    const PageSource source{.state = sheet.state(), .cells = sheet.state().chart.cells};
    PageOptions options;
    options.medium = PageMedium::Paper;
    options.parts = page_part::Cells | page_part::GridLines | page_part::Numbers | page_part::Lines;
    options.screenTwipsPerPixel = screenTpp;
    paintPage(source, page, options);
}

// A PDF page may be at most 200 inches a side; an image at most this many
// pixels a side and 30 megapixels in all (120 MB while it is drawn, and under
// the 128 MB an image reader such as Qt's takes by default). A larger chart is
// drawn at fewer dots per inch.
constexpr double kLargestPdfTwips = 200 * 1440;
constexpr int kLargestImageSide = 16384;
constexpr double kLargestImagePixels = 30.0 * 1024 * 1024;

void paintLegend(SheetWindow& sheet, DrawSurface& page, double screenTpp) {
    PageContext ctx{sheet, page, 0, 0, screenTpp, {}};
    printLegend(ctx);
}

} // namespace

void exportPdf(SheetWindow& sheet, const std::string& path, ExportSheets sheets, double screenTpp) {
    if (sheet.state().chart.isDocument()) {
        // One page the chart's own size: it has no sheet and no legend box.
        FileBeside file(path);
        {
            QPdfWriter writer(file.path());
            const double w = sheet.width(), h = sheet.height();
            const double shrink = std::min(1.0, kLargestPdfTwips / std::max(w, h));
            writer.setResolution(static_cast<int>(std::lround(600 * shrink)));
            writer.setCreator("Tessarine");
            writer.setTitle(QString::fromStdString(sheet.state().chart.projectInfo.projectName));
            writer.setPageLayout(
                QPageLayout(QPageSize(QSizeF(w * shrink / 20, h * shrink / 20), QPageSize::Point),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter;
            if (!painter.begin(&writer))
                fail("cannot write " + path);
            {
                QPainterSurface page(painter);
                paintDocument(sheet, page, screenTpp);
            }
            if (!painter.end())
                fail("cannot write " + path);
        }
        file.commit();
        return;
    }
    FileBeside file(path);
    {
        QPdfWriter writer(file.path());
        writer.setResolution(600);
        writer.setCreator("Tessarine");
        writer.setTitle(QString::fromStdString(sheet.state().chart.projectInfo.projectName));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                         landscape(sheet) ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            fail("cannot write " + path);
        {
            QPainterSurface page(painter);
            if (sheets != ExportSheets::Legend)
                paintChart(sheet, page, screenTpp);
            if (sheets == ExportSheets::Both)
                writer.newPage();
            if (sheets != ExportSheets::Chart)
                paintLegend(sheet, page, screenTpp);
        }
        if (!painter.end())
            fail("cannot write " + path);
    }
    file.commit();
}

void exportPng(SheetWindow& sheet, const std::string& path, ExportSheets which, int dpi, double screenTpp) {
    if (which == ExportSheets::Both)
        fail("a PNG holds one sheet: chart or legend");
    if (dpi < 10 || dpi > 1200)
        fail("the resolution must be 10 to 1200 dpi");
    if (sheet.state().chart.isDocument()) {
        if (which == ExportSheets::Legend)
            fail("a chart of any size shows its legend beside the view, not on a sheet");
        // The chart's own page; a chart too large for an image at this
        // resolution is drawn at the resolution that fits.
        const double w = sheet.width(), h = sheet.height();
        const double fitting = std::min(kLargestImageSide * 1440.0 / std::max(w, h),
                                        1440.0 * std::sqrt(kLargestImagePixels / (w * h)));
        dpi = std::max(1, std::min(dpi, static_cast<int>(std::floor(fitting))));
        FileBeside file(path);
        PaperImageSurface page(static_cast<int>(std::ceil(w * dpi / 1440)),
                               static_cast<int>(std::ceil(h * dpi / 1440)), dpi);
        if (page.image().isNull())
            fail("not enough memory for the image");
        paintDocument(sheet, page, screenTpp);
        writePng(page.image(), dpi, file, path);
        return;
    }
    FileBeside file(path);
    PaperImageSurface page(dpi, landscape(sheet));
    if (page.image().isNull())
        fail("not enough memory for the image");
    if (which == ExportSheets::Chart)
        paintChart(sheet, page, screenTpp);
    else
        paintLegend(sheet, page, screenTpp);
    writePng(page.image(), dpi, file, path);
}

void exportDocumentPng(const Chart& chart, const std::string& path, std::optional<int> longerSide,
                       double screenTpp) {
    const int rows = chart.document.rows, cols = chart.document.cols;
    if (rows < 1 || cols < 1 || chart.cells.rows() < rows || chart.cells.cols() < cols)
        fail("the chart has no cells to draw");
    if (longerSide && (*longerSide < kMinDocumentPictureSide || *longerSide > kMaxDocumentPictureSide))
        fail("the picture must be " + std::to_string(kMinDocumentPictureSide) + " to " +
             std::to_string(kMaxDocumentPictureSide) + " pixels a side");
    // A knitting cell is a stitch wide and a row high.
    const DocumentSetup& d = chart.document;
    const double aspect =
        chart.settings.gridKind == GridKind::Knitting && d.stitchesPerInch > 0 && d.rowsPerInch > 0
            ? d.stitchesPerInch / d.rowsPerInch
            : 1.0;
    const double widthInCells = std::max(double(cols), rows * aspect);
    const int side = longerSide.value_or(kDocumentPictureDefaultSide);
    int cellWidth = std::max(1, int(std::floor((side - 1) / widthInCells)));
    if (!longerSide)
        cellWidth = std::min(cellWidth, kDocumentPictureCell);
    const int cellHeight = std::max(1, int(std::lround(cellWidth * aspect)));
    // A cell narrower than a pixel would vanish: a side too small for that is
    // refused rather than quietly passed.
    const int longer = std::max(cols * cellWidth, rows * cellHeight) + 1;
    if (longerSide && longer > *longerSide)
        fail("a picture of this chart needs at least " + std::to_string(longer) +
             " pixels on its longer side, a pixel for each cell");

    // The cells laid out from the picture's corner, one more pixel each way
    // for the closing grid lines.
    constexpr double tpp = 15;
    EditorState state;
    state.chart = chart;
    layoutCells(state.chart.cells, rows, cols, 0, 0, cellWidth * tpp, cellHeight * tpp, 1, true);
    QImageSurface picture(cols * cellWidth + 1, rows * cellHeight + 1, tpp,
                          state.usesSquareSheet() ? "frmGrid" : "frmGridBrick", kWhite);
    if (picture.image().isNull())
        fail("not enough memory for the picture");
    picture.clear();
    PageOptions options;
    options.medium = PageMedium::Screen;
    options.parts = page_part::Cells | page_part::GridLines | page_part::Lines;
    options.screenTwipsPerPixel = screenTpp;
    paintPage(PageSource{state, state.chart.cells}, picture, options);

    FileBeside file(path);
    QImageWriter writer(file.path(), "png");
    if (!writer.write(picture.takeImage()))
        fail("cannot write " + path + ": " + writer.errorString().toStdString());
    file.commit();
}

} // namespace tess::ui
