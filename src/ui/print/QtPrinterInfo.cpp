#include "ui/print/QtPrinterInfo.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>

#include "model/ProcessError.h"

namespace tess::ui {

namespace {
constexpr int kDpi = 600;
// The printer error of the old printing interface.
constexpr int kPrinterError = 482;
} // namespace

void QtPrinterInfo::setUp(bool landscape) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ProcessError(kPrinterError, "Printer error");
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setResolution(kDpi);
    printer_->setPageSize(QPageSize(QPageSize::Letter));
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    font_ = QFont("Arial");
    font_.setPointSizeF(8);
}

QPrinter& QtPrinterInfo::ready() {
    if (!printer_)
        throw ProcessError(kPrinterError, "Printer error");
    return *printer_;
}

std::string QtPrinterInfo::deviceName() {
    return ready().printerName().toStdString();
}

double QtPrinterInfo::physicalOffsetX() {
    // The unprintable border is the page layout's minimum margins.
    return ready().pageLayout().minimumMargins().left() * kDpi / 72.0;
}

double QtPrinterInfo::physicalOffsetY() {
    return ready().pageLayout().minimumMargins().top() * kDpi / 72.0;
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

} // namespace tess::ui
