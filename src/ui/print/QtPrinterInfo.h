// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default printer: the margin check's view of it and the print job. A
// system without any printer gets Qt's PDF writer in its place ("PDF file",
// Letter, 600 dpi, no unprintable border), so New, Open and the margin check
// work there too and Print writes a PDF file.
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "print/PrintJob.h"
#include "print/PrinterInfo.h"
#include "ui/print/QPainterSurface.h"

namespace tess::ui {

class QtPrinterInfo : public PrinterInfo, public PrintJob {
  public:
    ~QtPrinterInfo() override;

    void setUp(bool landscape) override;
    std::string deviceName() override;
    double physicalOffsetX() override;
    double physicalOffsetY() override;
    void setFontSize(double points) override;
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;

    bool writesToFile() const override { return toFile_; }
    void setOutputFile(const std::string& path) override;
    void setCopies(int copies) override;
    DrawSurface& page() override;
    void newPage() override;
    void endDoc() override;

    // The printer set up by the last setUp(), or nullptr.
    QPrinter* printer() { return printer_.get(); }

    // The device name of the stand-in for a missing system printer.
    static constexpr const char* kPdfStandIn = "PDF file";

  private:
    QPrinter& ready();
    // Drops an unfinished file's temporary copy.
    void discardTemporaryFile();
    std::unique_ptr<QPrinter> printer_;
    bool toFile_ = false;
    // A file job writes beside its target and renames the file over it at
    // the end, so a stopped job never leaves a half-written file in its place.
    std::string outputFile_;
    std::string temporaryFile_;
    QFont font_{"Arial", 8};
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPainterSurface> surface_;
};

} // namespace tess::ui
