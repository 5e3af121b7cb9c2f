#pragma once
// The default printer as the margin check sees it.
#include <QFont>
#include <QPrinter>
#include <memory>

#include "print/PrinterInfo.h"

namespace tess::ui {

class QtPrinterInfo : public PrinterInfo {
  public:
    void setUp(bool landscape) override;
    std::string deviceName() override;
    double physicalOffsetX() override;
    double physicalOffsetY() override;
    void setFontSize(double points) override;
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;

    // The printer set up by the last setUp(), or nullptr.
    QPrinter* printer() { return printer_.get(); }

  private:
    QPrinter& ready();
    std::unique_ptr<QPrinter> printer_;
    QFont font_{"Arial", 8};
};

} // namespace tess::ui
