// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/PatternExport.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "codec/PdfNavigation.h"
#include "model/ProcessError.h"
#include "pattern/PatternNavigation.h"
#include "pattern/PatternPainter.h"
#include "ui/print/FileBeside.h"
#include "ui/print/QPainterSurface.h"

namespace tess::ui {
namespace {

[[noreturn]] void fail(const std::string& why) {
    throw ProcessError(err::PathFileAccessError, why);
}

// The resolution pages are drawn at: the printer's, fine enough that grid
// lines of a tenth of a millimetre keep their width.
constexpr int kDpi = 600;

QPageLayout pageLayout(const PatternOptions& o) {
    // The pattern places everything itself inside its margins: the device
    // gets the whole sheet.
    return QPageLayout(QPageSize(o.page.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter),
                       o.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

std::vector<uint8_t> readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail("cannot read back " + path.toStdString());
    const QByteArray bytes = f.readAll();
    return {bytes.begin(), bytes.end()};
}

void writeFile(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()) ||
        !f.flush())
        fail("cannot write " + path.toStdString());
}

} // namespace

PatternLayout measurePattern(const Chart& chart, const PatternOptions& options, LibraryCatalogue* libraries) {
    // An image of one pixel at the PDF's resolution measures text as the PDF's pages do.
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(kDpi / 0.0254 + 0.5);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&device);
    QPainterSurface measure(painter);
    return layoutPattern(chart, options, {measure, libraries});
}

PatternLayout exportPatternPdf(const Chart& chart, const PatternOptions& options, LibraryCatalogue* libraries,
                               const std::string& path) {
    FileBeside file(path);
    PatternLayout layout;
    {
        QPdfWriter writer(file.path());
        writer.setResolution(kDpi);
        writer.setCreator("Tessarine");
        writer.setTitle(QString::fromStdString(chart.projectInfo.projectName));
        writer.setPageLayout(pageLayout(options));
        QPainter painter;
        if (!painter.begin(&writer))
            fail("cannot write " + path);
        {
            QPainterSurface page(painter);
            layout = layoutPattern(chart, options, {page, libraries});
            for (int k = 0; k < int(layout.pages.size()); ++k) {
                if (k > 0 && !writer.newPage())
                    fail("cannot write " + path);
                paintPatternPage(layout, k, page);
            }
        }
        if (!painter.end())
            fail("cannot write " + path);
    }
    // Qt's writer has no outline or page labels: they are added as an update
    // of the finished file.
    writeFile(file.path(),
              addPdfNavigation(readFile(file.path()), patternOutline(layout), patternPageLabels(layout)));
    file.commit();
    return layout;
}

void printPattern(const Chart& chart, const PatternOptions& options, LibraryCatalogue* libraries,
                  QPrinter& printer, int first, int last) {
    if (first < 1 || last < first)
        fail("pages are counted from 1, and the last comes after the first");
    printer.setResolution(kDpi);
    printer.setFullPage(true);
    if (!printer.setPageLayout(pageLayout(options)))
        fail("the printer does not take " +
             std::string(options.page.paper == PaperSize::A4 ? "A4" : "Letter") + " paper");
    QPainter painter;
    if (!painter.begin(&printer))
        fail("cannot print on " + printer.printerName().toStdString());
    QPainterSurface page(painter);
    const PatternLayout layout = layoutPattern(chart, options, {page, libraries});
    const int count = int(layout.pages.size());
    if (first > count) {
        printer.abort();
        fail("the pattern has pages 1 to " + std::to_string(count) + ", not " + std::to_string(first) +
             " to " + std::to_string(last));
    }
    last = std::min(last, count);
    for (int k = first - 1; k < last; ++k) {
        if (k > first - 1 && !printer.newPage())
            fail("cannot print on " + printer.printerName().toStdString());
        paintPatternPage(layout, k, page);
    }
    if (!painter.end())
        fail("cannot print on " + printer.printerName().toStdString());
}

} // namespace tess::ui
