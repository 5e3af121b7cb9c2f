// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/ChartExport.h"

#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>

#include "model/ProcessError.h"
#include "print/PagePrint.h"
#include "sheet/SheetWindow.h"
#include "ui/print/FileBeside.h"
#include "ui/print/PaperImageSurface.h"
#include "ui/print/QPainterSurface.h"

namespace tess::ui {
namespace {

[[noreturn]] void fail(const std::string& why) {
    throw ProcessError(err::PathFileAccessError, why);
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

void paintLegend(SheetWindow& sheet, DrawSurface& page, double screenTpp) {
    PageContext ctx{sheet, page, 0, 0, screenTpp, {}};
    printLegend(ctx);
}

} // namespace

void exportPdf(SheetWindow& sheet, const std::string& path, ExportSheets sheets, double screenTpp) {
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
    FileBeside file(path);
    PaperImageSurface page(dpi, landscape(sheet));
    if (page.image().isNull())
        fail("not enough memory for the image");
    if (which == ExportSheets::Chart)
        paintChart(sheet, page, screenTpp);
    else
        paintLegend(sheet, page, screenTpp);
    QImage image = page.image();
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(file.path(), "png");
    if (!writer.write(image))
        fail("cannot write " + path + ": " + writer.errorString().toStdString());
    file.commit();
}

} // namespace tess::ui
