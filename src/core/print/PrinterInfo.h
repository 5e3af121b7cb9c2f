// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the margin check asks of the default printer.
#include <string>

namespace tess {

class PrinterInfo {
  public:
    virtual ~PrinterInfo() = default;
    // Follows the system's default printer and sets it up: Letter, 600 dots per
    // inch, Arial 8 points, the given orientation. Throws tess::ProcessError
    // when there is no default printer.
    virtual void setUp(bool landscape) = 0;
    virtual std::string deviceName() = 0;
    // The printable area's offsets from the paper's edge, in device units.
    virtual double physicalOffsetX() = 0;
    virtual double physicalOffsetY() = 0;
    virtual void setFontSize(double points) = 0;
    // Text extent in twips in the printer's current font.
    virtual double textWidth(const std::string& text) = 0;
    virtual double textHeight(const std::string& text) = 0;
};

} // namespace tess
