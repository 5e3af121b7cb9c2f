// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/QtPrinterInfo.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <filesystem>
#include <system_error>

#include "model/ProcessError.h"

namespace tess::ui {

namespace {
constexpr int kDpi = 600;
// The printer error of the old printing interface.
constexpr int kPrinterError = 482;

[[noreturn]] void printerError() {
    throw ProcessError(kPrinterError, "Printer error");
}
} // namespace

QtPrinterInfo::~QtPrinterInfo() {
    surface_.reset();
    if (painter_ && painter_->isActive())
        painter_->end();
    discardTemporaryFile();
}

void QtPrinterInfo::discardTemporaryFile() {
    if (temporaryFile_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(temporaryFile_, ec);
    temporaryFile_.clear();
}

void QtPrinterInfo::setUp(bool landscape) {
    // A set-up in the middle of a document would lose it.
    if (painter_ && painter_->isActive())
        return;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        toFile_ = true;
    } else {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        toFile_ = false;
        // A printer that exists but cannot be driven is the classic error.
        if (!printer_->isValid())
            printerError();
    }
    printer_->setResolution(kDpi);
    printer_->setPageSize(QPageSize(QPageSize::Letter));
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The painter's origin is the printable area's top-left: margins no wider
    // than the unprintable border.
    QPageLayout layout = printer_->pageLayout();
    printer_->setPageMargins(layout.minimumMargins(), layout.units());
    font_ = QFont("Arial");
    font_.setPointSizeF(8);
}

QPrinter& QtPrinterInfo::ready() {
    if (!printer_)
        printerError();
    return *printer_;
}

std::string QtPrinterInfo::deviceName() {
    QPrinter& p = ready();
    return toFile_ ? std::string(kPdfStandIn) : p.printerName().toStdString();
}

double QtPrinterInfo::physicalOffsetX() {
    // The unprintable border is the page layout's minimum margins.
    QPageLayout layout = ready().pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins().left() * kDpi / 72.0;
}

double QtPrinterInfo::physicalOffsetY() {
    QPageLayout layout = ready().pageLayout();
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins().top() * kDpi / 72.0;
}

void QtPrinterInfo::setFontSize(double points) {
    font_.setPointSizeF(points);
}

double QtPrinterInfo::textWidth(const std::string& text) {
    QFontMetricsF fm(font_, &ready());
    return fm.horizontalAdvance(QString::fromStdString(text)) * 1440.0 / kDpi;
}

double QtPrinterInfo::textHeight(const std::string& text) {
    (void)text;
    QFontMetricsF fm(font_, &ready());
    return fm.height() * 1440.0 / kDpi;
}

void QtPrinterInfo::setOutputFile(const std::string& path) {
    discardTemporaryFile();
    outputFile_ = path;
    temporaryFile_ = path + ".printing";
    ready().setOutputFileName(QString::fromStdString(temporaryFile_));
}

void QtPrinterInfo::setCopies(int copies) {
    ready().setCopyCount(copies);
}

DrawSurface& QtPrinterInfo::page() {
    if (!surface_) {
        QPrinter& p = ready();
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&p)) {
            painter_.reset();
            printerError();
        }
        surface_ = std::make_unique<QPainterSurface>(*painter_);
    }
    return *surface_;
}

void QtPrinterInfo::newPage() {
    page();
    if (!ready().newPage())
        printerError();
}

void QtPrinterInfo::endDoc() {
    surface_.reset();
    if (!painter_) {
        // No page was begun (each failure has been reported): no file.
        discardTemporaryFile();
        return;
    }
    const bool ended = painter_->end();
    painter_.reset();
    if (temporaryFile_.empty())
        return;
    std::error_code ec;
    if (ended && std::filesystem::exists(temporaryFile_, ec))
        std::filesystem::rename(temporaryFile_, outputFile_, ec);
    else
        ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        discardTemporaryFile();
        throw ProcessError(err::PathFileAccessError, "Path/File access error");
    }
    temporaryFile_.clear();
}

} // namespace tess::ui
